// Thirty townspeople with behaviour machines (standing, seeking the pet as it circles the
// square, patrolling, ducking, the game's same-layer trigger) walked by a straight-line walker:
// one frame, the machines looking at their triggers every frame or every 0.1 s, against the
// same square without machines (goal: the machines add <= 0.1 ms a frame).
#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/legacy_animation.h"
#include "engine/behaviour/behaviour_machine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "game/register_types.h"
#include "straight_mover.h"

namespace {

// Element i is parsed from text i. The first text refused throws with the parser's reason, so a
// bad spec ends the setup before any frame is timed.
template <class T>
std::vector<T> parse_all(const std::vector<std::string>& texts) {
    std::vector<T> out(texts.size());
    std::string error;
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (!T::parse(texts[i], out[i], error)) throw std::runtime_error(error);
    return out;
}

constexpr int kFigures = 30;

// The engine's world owns the pet; the pointer here only borrows it and is good while the engine
// lives. Returning a Square by value is fine, since moving the unique_ptr leaves the engine where
// it is.
struct Square {
    std::unique_ptr<engine::Engine> engine;
    engine::Object* pet = nullptr;
};

Square make_square(bool machines, float interval) {
    engine::Log::set_echo(false);
    // Types are registered before the engine is built and before any component is added. This
    // function runs again for each benchmark run in the process, so the registrations must bear
    // being repeated.
    engine::register_engine_types();
    game::register_types();
    testkit::register_straight_mover();
    engine::EngineOptions o;
    o.memory_profile = true;
    o.data_dir = BH_DATA_DIR;
    Square sq;
    sq.engine = std::make_unique<engine::Engine>(o);
    engine::World& w = sq.engine->world();
    sq.pet = w.create_object("Pet");
    // The seek and duck states and the Near and Far triggers look for this tag.
    sq.pet->set_tag("Player");
    for (int i = 0; i < kFigures; ++i) {
        // The figures stand in six columns and five rows, 4 apart, with x from -10 to 10 and z
        // from -8 to 8. Figure 7 is in column 1, row 1, at x = -6, z = -4.
        const float x = float(i % 6) * 4.0f - 10.0f, z = float(i / 6) * 4.0f - 8.0f;
        engine::Object* route = w.create_object("Route" + std::to_string(i));
        // The patrol points are offset from (x, z) by (0, 0), (2, 0), (0, 2) and (2, 2), in that
        // order.
        for (int p = 0; p < 4; ++p)
            w.create_object("P", route)
                ->set_position({x + (p % 2 ? 2.0f : 0.0f), 0.0f, z + (p / 2 ? 2.0f : 0.0f)});
        engine::Object* post = w.create_object("Post" + std::to_string(i));
        post->set_position({x, 0.0f, z});
        engine::Object* fig = w.create_object("Figure", post);
        fig->set_tag("male");
        fig->add_component<testkit::StraightMover>();
        auto* anim = fig->add_component<engine::LegacyAnimation>();
        anim->set_clips(parse_all<engine::AnimClip>(
            {"Idle1 loop", "MOVE loop", "Duck clamp", "Cheer loop"}));
        // Figures without machines still have their mover, clips and route, so the difference
        // between the runs is the machines' cost alone.
        if (!machines) continue;
        auto* m = fig->add_component<engine::BehaviourMachine>();
        m->interval = interval;
        m->set_states(parse_all<engine::BehaviourStateSpec>(
            {"Idle idle clip=Idle1", "Seek seek tags=Player clip=MOVE",
             "Duck duck clip=Duck away=1 tags=Player seconds=1 then=Idle",
             "Cheer cheer clip=Cheer seconds=1 then=Idle", "Patrol patrol clip=MOVE"}));
        // Seeking starts at distance 4 and ends at 6, so a figure 5 away keeps the state it is in
        // instead of flickering between the two. No object made here is tagged Ghost, so that
        // trigger is there for the cost of its check.
        m->set_transitions(parse_all<engine::BehaviourTransitionSpec>(
            {"Idle -> Seek when Near tags=Player distance=4",
             "Seek -> Idle when Far tags=Player distance=6",
             "Idle -> Patrol when Timer seconds=3", "Patrol -> Cheer when Chance per_second=0.1",
             "Patrol -> Duck when In Same Layer tags=Ghost", "Seek -> Duck when Arrived"}));
        m->set_patrol_points(route);
    }
    sq.engine->frame(1.0 / 60);
    return sq;
}

void run_square(benchmark::State& state, bool machines, float interval) {
    Square sq = make_square(machines, interval);
    double t = 0.0;
    for (auto _ : state) {
        t += 1.0 / 60;
        // The pet moves before the frame, so the triggers see its new place. Its ellipse, 10 by 8,
        // reaches the edges of the grid, and a lap takes 2π / 0.3, about 20.9 s of game time or
        // some 1257 frames.
        sq.pet->set_position({10.0f * float(std::cos(t * 0.3)), 0.0f, 8.0f * float(std::sin(t * 0.3))});
        sq.engine->frame(1.0 / 60);
    }
    state.counters["figures"] = kFigures;
}

void BM_TownspeopleFrame(benchmark::State& state) {
    // The second argument is in milliseconds: 100 becomes an interval of 0.1 s, and 0 has the
    // triggers looked at every frame.
    run_square(state, state.range(0) != 0, float(state.range(1)) / 1000.0f);
}
// Args: machines (0: walkers and clips only), interval in milliseconds.
BENCHMARK(BM_TownspeopleFrame)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 100})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
