// What the scripted players' walk planning costs: from where the pet starts, a route to each of
// a level's quest things with a planner new to the level, as a player's first walks are (the
// sweeps it makes then are most of what it ever makes there).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/run_bench.h"
#include "engine/physics/physics_world.h"
#include "scripted_player.h"
#include "walk_planner.h"

namespace {

glm::vec3 vec(const nlohmann::json& p) {
    return p.is_array() ? glm::vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>())
                        : glm::vec3(0.0f);
}

void BM_WalkPlannerRoutes(benchmark::State& state, const std::string& scene,
                          const std::vector<std::string>& queries) {
    bench::LevelRun run(bench::game_options());
    play::ScriptedPlayer reads(run.runner(), run.out(), run.err());
    if (!reads.ok("load " + scene + "\nrun 0.5")) {
        state.SkipWithError(reads.failure().c_str());
        return;
    }
    const glm::vec3 from = vec(reads.get("#Player.position"));
    std::vector<glm::vec3> goals;
    for (const std::string& q : queries)
        for (const std::string& t : reads.targets(q))
            goals.push_back(vec(reads.get(t + ".position")));
    double routes = 0, points = 0;
    for (auto _ : state) {
        play::WalkPlanner planner(run.engine().physics());
        for (const glm::vec3 at : goals) {
            const auto route =
                planner.route(from, [&](glm::vec3 p) { return play::flat(p, at) < 0.9f; }, at);
            routes += !route.empty();
            points += double(route.size());
        }
    }
    state.counters["goals"] = double(goals.size());
    state.counters["routes_found"] = routes / double(state.iterations());
    state.counters["route_points"] = points / double(state.iterations());
}
BENCHMARK_CAPTURE(BM_WalkPlannerRoutes, market, std::string("market"),
                  std::vector<std::string>{"tagged trashCan", "tagged tyce", "tagged Pokladna"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WalkPlannerRoutes, largest_house, std::string("_dum9"),
                  std::vector<std::string>{"find carpet", "find arm", "find Vase_"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
