// Navigation: baking a level's mesh as its first step after a load does (goal <= 200 ms: the
// first house, the garden, a 40 x 30 m market of 30 shelves built by code, the supermarket
// level "market" with its shoppers), and one crowd step
// of 30 people walking the market's aisles (goal <= 0.5 ms).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/game_options.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"

namespace {

using engine::Object;

void box(engine::Engine& e, glm::vec3 at, glm::vec3 size) {
    Object* o = e.world().create_object("Block");
    o->set_position(at);
    o->add_component<engine::BoxCollider>()->set_size(size);
}

// The market: a floor, four outer walls and 30 shelves (5 m x 0.8 m x 2 m) in six rows of
// five, aisles of 3 m and 4.2 m between them.
void build_market(engine::Engine& e) {
    box(e, {0, -0.5f, 0}, {40, 1, 30});
    box(e, {0, 1.5f, -15}, {40, 3, 0.2f});
    box(e, {0, 1.5f, 15}, {40, 3, 0.2f});
    box(e, {-20, 1.5f, 0}, {0.2f, 3, 30});
    box(e, {20, 1.5f, 0}, {0.2f, 3, 30});
    for (int col = 0; col < 5; ++col)
        for (int row = 0; row < 6; ++row)
            box(e, {-16.0f + 8.0f * float(col), 1.0f, -12.5f + 5.0f * float(row)}, {5, 2, 0.8f});
}

// A point in an aisle of the market.
glm::vec3 aisle_point(std::mt19937& rng) {
    static constexpr float kAisles[] = {-14, -10, -5, 0, 5, 10, 14};
    std::uniform_int_distribution<int> row(0, 6);
    std::uniform_real_distribution<float> x(-18.0f, 18.0f);
    const float along = x(rng);
    return {along, 0.0f, kAisles[row(rng)]};
}

void BM_NavBake(benchmark::State& state) {
    engine::Engine e(bench::game_options());
    e.prefs().set_int("single", 1);
    const int which = int(state.range(0));
    const char* const scenes[] = {"dum1", "dum1MPZahrada", nullptr, "market", "kancelare"};
    if (which == 2) {
        build_market(e);
    } else if (!e.scenes().load(scenes[which])) {
        state.SkipWithError("the level did not load");
        return;
    }
    // 2 is the market built by code, 3 the supermarket level itself, 4 the offices.
    state.SetLabel(which == 2 ? "market" : which == 3 ? "market level" : scenes[which]);
    for (auto _ : state) {
        engine::NavMeshBuilder::forget_bakes();  // a real bake each time, not a kept copy
        if (!e.navigation().bake()) {
            state.SkipWithError(e.navigation().error().c_str());
            return;
        }
    }
    const engine::NavGeometry g = engine::NavGeometry::gather(e.world());
    state.counters["colliders"] = g.collider_count();
    state.counters["triangles"] = double(g.triangle_count());
    state.counters["polygons"] = e.navigation().mesh()->polygon_count();
    state.counters["width_m"] = g.hi().x - g.lo().x;
    state.counters["depth_m"] = g.hi().z - g.lo().z;
}
BENCHMARK(BM_NavBake)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_NavCrowdStep(benchmark::State& state) {
    engine::Engine e(bench::game_options());
    build_market(e);
    std::mt19937 rng(11);
    std::vector<engine::NavAgent*> people;
    for (int i = 0; i < int(state.range(0)); ++i) {
        Object* o = e.world().create_object("Shopper");
        o->set_position(aisle_point(rng));
        auto* a = o->add_component<engine::NavAgent>();
        a->set_stopping_distance(0.3f);
        people.push_back(a);
    }
    for (engine::NavAgent* a : people)
        a->set_destination(aisle_point(rng));
    engine::Navigation& nav = e.navigation();
    for (int i = 0; i < 50; ++i)
        nav.step(0.02f);  // under way before the clock starts
    for (auto _ : state) {
        nav.step(0.02f);
        for (engine::NavAgent* a : people)
            if (a->arrived()) a->set_destination(aisle_point(rng));
    }
    state.counters["agents"] = double(people.size());
}
BENCHMARK(BM_NavCrowdStep)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
