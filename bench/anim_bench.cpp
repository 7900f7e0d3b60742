// Animation, sound and input per frame: 100 pets with the pet's animator and a six-part pose
// (goal <= 0.3 ms), a parameter set by name (<= 50 ns), a silent one-shot (<= 1 µs), a frame's
// input with 10 key events (<= 1 µs).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/procedural_pose.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"

namespace {

// The vector is sized first because T::parse fills an existing element, so results keep the order
// of the texts. The first text refused throws with its reason, which stops a mistyped rule from
// quietly leaving a smaller set to measure.
template <class T>
std::vector<T> parse_all(const std::vector<std::string>& texts) {
    std::vector<T> out(texts.size());
    std::string error;
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (!T::parse(texts[i], out[i], error)) throw std::runtime_error(error);
    return out;
}

// Echo goes off before the engine is built, so the lines logged during construction are not echoed
// either.
std::unique_ptr<engine::Engine> quiet_engine() {
    engine::Log::set_echo(false);
    engine::EngineOptions o;
    o.memory_profile = true;
    o.data_dir = BH_DATA_DIR;
    return std::make_unique<engine::Engine>(o);
}

// The pet's model: its animator states, parameters and transitions, and legs, body, head, tail.
engine::Animator* add_pet(engine::World& w, int i) {
    engine::Object* model = w.create_object("Pet" + std::to_string(i));
    // The pose rules below find these children by name, so a part renamed here must be renamed
    // there too.
    for (const char* part : {"Body", "Head", "Tail", "FrontLeft", "FrontRight", "BackLeft"})
        w.create_object(part, model);
    auto* a = model->add_component<engine::Animator>();
    a->set_parameters(
        parse_all<engine::AnimParameter>({"bool skok", "bool JumpDown", "bool pohyb"}));
    a->set_states(parse_all<engine::AnimState>({"A_idle loop length=2", "A_run loop length=0.8",
                                                "A_jump_start length=0.3", "A_jump_idle loop",
                                                "A_eat loop"}));
    // The conditions use the parameter names declared above, and both ends of each arrow are names
    // from the state list. No benchmark here sets skok; pohyb alone is used to choose between
    // idling and running.
    a->set_transitions(parse_all<engine::AnimTransition>(
        {"A_idle -> A_run when pohyb", "A_run -> A_idle when !pohyb",
         "A_idle -> A_jump_start when skok", "A_run -> A_jump_start when skok",
         "A_jump_start -> A_jump_idle on end", "A_jump_idle -> A_idle when JumpDown and !skok"}));
    auto* pose = model->add_component<engine::ProceduralPose>();
    // Five rules belong to A_run and one to A_idle, so a running pet costs more to pose than an
    // idle one.
    pose->set_rules(parse_all<engine::PoseRule>(
        {"A_run FrontLeft rotate x 35 cycles=2", "A_run FrontRight rotate x 35 cycles=2 phase=0.5",
         "A_run BackLeft rotate x 35 cycles=2 phase=0.5", "A_run Body move y 0.03 cycles=4",
         "A_run Head rotate x 5 cycles=4", "A_idle Tail rotate y 20"}));
    // Pets with an even index run and the others idle. Of 100 pets 50 run, which makes 50 x 5 + 50
    // x 1 = 300 rules for the states they settle in. The call follows set_parameters because that
    // is where pohyb is declared.
    a->set_bool("pohyb", i % 2 == 0);
    return a;
}

void BM_FrameHundredPosedPets(benchmark::State& state) {
    auto e = quiet_engine();
    for (int i = 0; i < 100; ++i)
        add_pet(e->world(), i);
    // One frame before the loop keeps the first-frame work of the new components out of the
    // timing.
    e->frame(1.0 / 60);
    for (auto _ : state)
        e->frame(1.0 / 60);
    // This is a plain count, and the reported time covers all the pets together: the goal of 0.3
    // ms reads as 300 µs, or 3 µs a pet.
    state.counters["pets"] = 100;
}
BENCHMARK(BM_FrameHundredPosedPets)->Unit(benchmark::kMicrosecond);

void BM_AnimatorSetBoolByName(benchmark::State& state) {
    auto e = quiet_engine();
    engine::Animator* a = add_pet(e->world(), 0);
    bool on = false;
    // The value flips on each call, so what is timed is a real change and not the same value set
    // again.
    for (auto _ : state)
        benchmark::DoNotOptimize(a->set_bool("JumpDown", on = !on));
}
BENCHMARK(BM_AnimatorSetBoolByName);

void BM_OneShotWithoutDevice(benchmark::State& state) {
    auto e = quiet_engine();
    auto* source = e->world().create_object("Pup")->add_component<engine::AudioSource>();
    e->frame(1.0 / 60);
    int64_t n = 0;
    for (auto _ : state) {
        source->play_one_shot("pop");
        // This frame is inside the timed loop, so each iteration also carries about 1/64 of its
        // cost.
        if (++n % 64 == 0) e->frame(0.2);  // let the finished ones go, as frames would
    }
}
BENCHMARK(BM_OneShotWithoutDevice);

void BM_InputFrameTenKeyEvents(benchmark::State& state) {
    engine::Input in;
    for (auto _ : state) {
        // Five keys, each pressed and released, give the ten events. The cast relies on the four
        // enum values after Key::A being keys as well. All ten are queued before begin_frame, so a
        // press and its release fall in the same frame.
        for (int k = 0; k < 5; ++k) {
            in.queue_key(engine::Key(int(engine::Key::A) + k), true);
            in.queue_key(engine::Key(int(engine::Key::A) + k), false);
        }
        in.begin_frame();
        benchmark::DoNotOptimize(in.get_axis("Vertical"));
    }
}
BENCHMARK(BM_InputFrameTenKeyEvents);

}  // namespace
