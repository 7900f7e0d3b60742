// Particle emitters: counts by rate, lifetime, bursts and the cap; size and colour at given
// ages; runs that repeat under a seed and differ under another; stop and play; the cone and
// gravity; presets under fields written in any order; the emitter's own frame; bad fields
// refused at load; and the same particles with and without a window.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/particles/particle_simulation.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene_manager.h"
#include "test_options.h"

namespace {

using engine::EmitterPose;
using engine::ParticleSettings;
using engine::ParticleSimulation;

const std::filesystem::path kDir = std::filesystem::path(BH_FIXTURE_DIR) / "scenes/particles";
constexpr float kStep = 0.125f;  // exact in binary: counts come out whole

// With no speed of their own the particles stay where they are born unless a test adds a force. A
// rate of 0 leaves the bursts as the one source of particles, which lets a test count them
// exactly.
ParticleSimulation still_emitter(float rate, float lifetime, uint64_t seed = 1) {
    ParticleSimulation sim(seed);
    sim.settings.rate = rate;
    sim.settings.lifetime = lifetime;
    sim.settings.speed = 0;
    return sim;
}

// Eight of these steps make one second.
void steps(ParticleSimulation& sim, int n, const EmitterPose& at = {}) {
    for (int i = 0; i < n; ++i)
        sim.step(kStep, at);
}

// ---- The simulation on its own -------------------------------------------------------------

TEST(ParticleSimulation, RateAndLifetimeSetHowManyLive) {
    // At 8 a second each step of 0.125 s bears one particle. After 16 steps 16 have been born, and
    // a life of 1 s, or 8 steps, leaves the last 8 alive; a life of 0.5 s leaves 4. At 2 a second
    // a step earns a quarter of a particle, so the fractions must carry over from step to step to
    // give 4 in 16 steps.
    struct Case {
        float rate, lifetime;
        int steps;
        std::size_t alive;
        uint64_t emitted;
    } cases[] = {
        {8, 1, 1, 1, 1},      {8, 1, 4, 4, 4},
        {8, 1, 8, 8, 8},      {8, 1, 16, 8, 16},  // steady: as many die as are born
        {8, 0.5f, 16, 4, 16}, {2, 10, 16, 4, 4},  // one every fourth step
    };
    for (const Case& c : cases) {
        ParticleSimulation sim = still_emitter(c.rate, c.lifetime);
        sim.play();
        steps(sim, c.steps);
        EXPECT_EQ(sim.count(), c.alive) << c.rate << "/s, life " << c.lifetime << ", " << c.steps;
        EXPECT_EQ(sim.emitted(), c.emitted) << c.rate << "/s, " << c.steps << " steps";
    }
}

// The life of 10 s outlasts every run here, so nothing dies and the counts show births alone. No
// cycle length is set: the expected times rest on the default cycle being one second.
TEST(ParticleSimulation, BurstsFireOncePerCycleAndTheCapHolds) {
    ParticleSimulation once = still_emitter(0, 10);
    once.settings.bursts = {{0.0f, 10}, {0.5f, 5}};
    once.settings.looping = false;
    once.play();
    steps(once, 1);
    EXPECT_EQ(once.count(), 10u) << "the burst at 0 with the first step";
    // The fourth step ends exactly at 0.5 s, and a burst due at the very end of a step belongs to
    // that step.
    steps(once, 3);  // 0.5 s
    EXPECT_EQ(once.count(), 15u);
    steps(once, 20);
    EXPECT_EQ(once.emitted(), 15u) << "one cycle only";
    EXPECT_FALSE(once.emitting());

    ParticleSimulation looping = still_emitter(0, 10);
    looping.settings.bursts = once.settings.bursts;
    looping.play();
    // That is 10 + 5 + 10 + 5 = 30.
    steps(looping, 12);  // 1.5 s: bursts at 0, 0.5, 1.0 and 1.5
    EXPECT_EQ(looping.emitted(), 30u);
    // From 1.5 s to 3.5 s the bursts at 2.0, 2.5, 3.0 and 3.5 fall due, another 30. A step must
    // therefore go through each cycle it crosses and not fire a burst just once.
    looping.step(2.0f, {});  // one long step crosses two cycle ends
    EXPECT_EQ(looping.emitted(), 60u);

    // Half a second at 1000 a second asks for 500 particles; the cap lets 50 live, and none dies
    // in that time to make room.
    ParticleSimulation capped = still_emitter(1000, 10);
    capped.settings.max_particles = 50;
    capped.play();
    steps(capped, 4);
    EXPECT_EQ(capped.count(), 50u);
}

// Size and colour run in a straight line from start to end over the life of 2 s. At 0.5 s a
// quarter of it is gone: the size is 0.2 + 0.25 * 0.8 = 0.4, red has dropped to 0.75 and blue has
// risen to 0.25.
TEST(ParticleSimulation, SizeAndColourFollowTheLife) {
    ParticleSimulation sim = still_emitter(0, 2);
    sim.settings.bursts = {{0.0f, 1}};
    sim.settings.looping = false;
    sim.settings.size_start = 0.2f;
    sim.settings.size_end = 1.0f;
    sim.settings.color_start = {1, 0, 0, 1};
    sim.settings.color_end = {0, 0, 1, 0};
    sim.play();
    // A tiny step fires the burst while leaving the particle's age practically 0; the error of at
    // most 0.0001 s vanishes in the 1e-3 tolerance.
    sim.step(0.0001f, {});
    struct Case {
        float age;  // seconds after birth
        float size;
        engine::Color color;
    } cases[] = {
        {0.0f, 0.2f, {1, 0, 0, 1}},
        {0.5f, 0.4f, {0.75f, 0, 0.25f, 0.75f}},
        {1.0f, 0.6f, {0.5f, 0, 0.5f, 0.5f}},
        {1.5f, 0.8f, {0.25f, 0, 0.75f, 0.25f}},
    };
    float at = 0;
    for (const Case& c : cases) {
        // Steps by the difference between ages, so the same particle is followed through all the
        // cases.
        sim.step(c.age - at, {});
        at = c.age;
        ASSERT_EQ(sim.count(), 1u);
        const engine::Particle& p = sim.particles()[0];
        EXPECT_NEAR(sim.size_of(p), c.size, 1e-3) << "age " << c.age;
        const engine::Color col = sim.color_of(p);
        EXPECT_NEAR(col.r, c.color.r, 1e-3) << "age " << c.age;
        EXPECT_NEAR(col.b, c.color.b, 1e-3) << "age " << c.age;
        EXPECT_NEAR(col.a, c.color.a, 1e-3) << "age " << c.age;
    }
    // Brings the age to about 2.1 s, past the life of 2 s.
    sim.step(0.6f, {});
    EXPECT_EQ(sim.count(), 0u) << "gone at the end of its life";
}

TEST(ParticleSimulation, ASeedRepeatsItsRunAndAnotherSeedDoesNot) {
    // Each call builds a new simulation, so the seed is all that differs between runs. The emitter
    // is raised and tilted, and its radius is set, to bring the starting place and direction into
    // the comparison too.
    auto run = [](uint64_t seed) {
        ParticleSimulation sim(seed);
        sim.settings = *engine::particle_preset("confetti");
        sim.settings.emit_radius = 0.3f;
        sim.play();
        for (int i = 0; i < 30; ++i)
            sim.step(1.0f / 60, {{0, 1, 0}, glm::quat(glm::vec3(0.3f, 0, 0))});
        return sim.particles();
    };
    for (uint64_t seed : {1ull, 2ull, 0x5eedull, 123456789ull}) {
        const std::vector<engine::Particle> a = run(seed), b = run(seed), c = run(seed + 1);
        ASSERT_EQ(a.size(), b.size());
        ASSERT_FALSE(a.empty());
        // A different number of particles is difference enough; otherwise one differing position
        // will do. The check on c.size() below keeps the index inside the shorter list.
        bool differs = a.size() != c.size();
        for (std::size_t i = 0; i < a.size(); ++i) {
            // Compared exactly, without a tolerance: the same seed must give the same arithmetic,
            // not merely a similar picture.
            EXPECT_EQ(a[i].position, b[i].position) << "seed " << seed << " particle " << i;
            EXPECT_EQ(a[i].tint, b[i].tint);
            differs = differs || (i < c.size() && a[i].position != c[i].position);
        }
        EXPECT_TRUE(differs) << "seeds " << seed << " and " << seed + 1;
    }
}

// After four steps there are the burst's 3 and 4 from the rate, 7 in all. The last of them is born
// by 0.5 s, so with a life of 1 s all are gone by 1.5 s, well before the twelve steps after the
// stop are over.
TEST(ParticleSimulation, StopLetsThemLiveOutAndPlayStartsAgain) {
    ParticleSimulation sim = still_emitter(8, 1);
    sim.settings.bursts = {{0.0f, 3}};
    sim.play();
    steps(sim, 4);
    ASSERT_EQ(sim.count(), 7u);
    sim.stop();
    steps(sim, 4);
    EXPECT_EQ(sim.emitted(), 7u) << "no more after stop";
    EXPECT_GT(sim.count(), 0u) << "those alive live on";
    steps(sim, 8);
    EXPECT_EQ(sim.count(), 0u);
    EXPECT_FALSE(sim.alive());
    sim.play();
    // The burst at time 0 fires again, which shows that play went back to the start of the cycle:
    // 3 from the burst and 1 from the rate.
    steps(sim, 1);
    EXPECT_EQ(sim.count(), 4u) << "a new cycle: its burst and the rate";
    sim.stop(true);
    EXPECT_EQ(sim.count(), 0u) << "a stop that clears";
}

// The tilt turns the emitter's up from +y to -x, so a cone built about the world's up would fail.
// Spread is the angle from the axis to the rim: 180 degrees covers every direction.
TEST(ParticleSimulation, DirectionsStayInTheConeAboutTheEmittersUp) {
    const glm::quat tilt = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    const glm::vec3 up = tilt * glm::vec3(0, 1, 0);
    for (float spread : {0.0f, 10.0f, 45.0f, 180.0f}) {
        ParticleSimulation sim(7);
        sim.settings.rate = 2000;
        sim.settings.max_particles = 2000;
        sim.settings.speed = 3;
        sim.settings.spread = spread;
        sim.play();
        // One step of 0.25 s at 2000 a second bears the 500 particles, well under the cap.
        sim.step(0.25f, {{0, 0, 0}, tilt});
        ASSERT_EQ(sim.count(), 500u);
        float widest = 0;
        for (const engine::Particle& p : sim.particles()) {
            EXPECT_NEAR(glm::length(p.velocity), 3.0f, 1e-4);
            // Rounding can push the dot product just past 1, where acos gives NaN; the clamp
            // prevents that, above all at spread 0, where each direction lies on the axis.
            widest = std::max(widest, glm::degrees(std::acos(std::clamp(
                                          glm::dot(glm::normalize(p.velocity), up), -1.0f, 1.0f))));
        }
        // The extra 0.1 degree is for rounding: near 1 acos is so steep that an error of 1e-7 in
        // the dot product already makes about 0.03 degrees.
        EXPECT_LE(widest, spread + 0.1f) << "spread " << spread;
        // The directions are random, so the rim is only approached: at 45 degrees the widest of
        // the 500 must reach 40.5. The fixed seed makes the outcome repeat.
        EXPECT_GE(widest, spread * 0.9f) << "the cone is used to its rim: spread " << spread;
    }
}

// The particle starts at rest, so after 1 s its vertical speed is minus the gravity. The step of
// its birth must add no fall: nine steps of pull would give -11.04 instead of -9.81.
TEST(ParticleSimulation, GravityPullsDownAndNegativeGravityLifts) {
    for (float g : {9.81f, -1.5f}) {
        ParticleSimulation sim = still_emitter(0, 5);
        sim.settings.bursts = {{0.0f, 1}};
        sim.settings.looping = false;
        sim.settings.gravity = g;
        sim.play();
        steps(sim, 9);  // born in the first step, then 8 steps: 1 s of flight
        ASSERT_EQ(sim.count(), 1u);
        EXPECT_NEAR(sim.particles()[0].velocity.y, -g, 1e-4) << "gravity " << g;
    }
}

// ---- The component in a scene --------------------------------------------------------------

class ParticleScene : public ::testing::Test {
  protected:
    // Each call makes an engine of its own, so a test can run several side by side under different
    // seeds. The caller owns it, and it must outlive the emitters and objects taken from it.
    std::unique_ptr<engine::Engine> load(uint64_t seed = 0x5eed, bool headless = true) {
        engine::EngineOptions o = testkit::engine_options(kDir, seed);
        o.headless = headless;
        auto e = std::make_unique<engine::Engine>(o);
        std::string error;
        EXPECT_TRUE(e->scenes().load("fountain", &error)) << error;
        return e;
    }
    static engine::ParticleSystem* emitter(engine::Engine& e, std::string_view path) {
        engine::Object* o = testkit::object_at(e.world(), path);
        return o ? o->get_component<engine::ParticleSystem>() : nullptr;
    }
    // The emitters are visited in a fixed order, so the lists of two engines can be compared index
    // by index.
    static std::vector<engine::ParticleInstance> drawn(engine::Engine& e) {
        std::vector<engine::ParticleInstance> out;
        for (const char* p : {"Fountain", "Cart/Chimney", "Party"})
            emitter(e, p)->collect(out);
        return out;
    }
};

TEST_F(ParticleScene, PresetFillsWhatTheSceneDidNotWrite) {
    auto e = load();
    engine::ParticleSystem* f = emitter(*e, "Fountain");
    ASSERT_NE(f, nullptr);
    const ParticleSettings spray = *engine::particle_preset("spray");
    // Written in the file (gravity before the preset, the rate after it): the file's values.
    EXPECT_EQ(f->settings().gravity, 0.0f);
    EXPECT_EQ(f->settings().rate, 8.0f);
    EXPECT_EQ(f->settings().speed, spray.speed);
    EXPECT_EQ(f->settings().spread, spray.spread);
    EXPECT_EQ(f->settings().color_start, spray.color_start);
    // Another preset later still leaves them alone.
    std::string error;
    // The lifetime is not written in the scene, so it follows the new preset, while gravity and
    // rate stay as the file has them.
    ASSERT_TRUE(f->set_preset("flames", error)) << error;
    EXPECT_EQ(f->settings().gravity, 0.0f);
    EXPECT_EQ(f->settings().rate, 8.0f);
    EXPECT_EQ(f->settings().lifetime, engine::particle_preset("flames")->lifetime);
    // A refused name leaves the earlier preset in force, and the error lists names that would have
    // been accepted.
    EXPECT_FALSE(f->set_preset("lava", error));
    EXPECT_NE(error.find("smoke"), std::string::npos) << "names the presets: " << error;
    EXPECT_EQ(f->preset(), "flames");

    engine::ParticleSystem* party = emitter(*e, "Party");
    EXPECT_EQ(party->get_bursts(), (std::vector<std::string>{"25", "5 at 0.5"}));
    // The first frame reaches the burst of 25 at time 0 but not the 5 due at half a second.
    e->frame(1.0 / 60);
    EXPECT_EQ(party->count(), 25);
}

TEST_F(ParticleScene, SameSeedSameParticlesWithOrWithoutAWindow) {
    // The first two differ only in the window, the first and third only in the seed. All three
    // advance by the same 90 frames of 1/60 s, 1.5 s of game time.
    auto headless = load(42, true), windowed = load(42, false), other = load(43, true);
    for (int i = 0; i < 90; ++i)
        for (engine::Engine* e : {headless.get(), windowed.get(), other.get()})
            e->frame(1.0 / 60);
    const auto a = drawn(*headless), b = drawn(*windowed), c = drawn(*other);
    ASSERT_EQ(a.size(), b.size());
    // Keeps the comparison below from passing on lists that are empty or nearly so.
    ASSERT_GT(a.size(), 20u);
    bool differs = a.size() != c.size();
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position) << i;
        EXPECT_EQ(a[i].size, b[i].size) << i;
        EXPECT_EQ(a[i].color, b[i].color) << i;
        differs = differs || (i < c.size() && a[i].position != c[i].position);
    }
    EXPECT_TRUE(differs) << "the game's seed reaches the emitters without a seed of their own";
}

// No frame runs between the two collections, so any change in position comes from moving the
// emitters and not from the particles' own flight. The Cart is moved, not the Chimney, which shows
// that local smoke follows its emitter's parent as well. The expected shift of 2 is the Cart going
// from x = 3 to x = 5.
TEST_F(ParticleScene, LocalParticlesMoveWithTheirEmitterAndWorldOnesStay) {
    auto e = load();
    for (int i = 0; i < 60; ++i)
        e->frame(1.0 / 60);
    std::vector<engine::ParticleInstance> smoke, spray;
    emitter(*e, "Cart/Chimney")->collect(smoke);
    emitter(*e, "Fountain")->collect(spray);
    ASSERT_FALSE(smoke.empty());
    ASSERT_FALSE(spray.empty());
    testkit::object_at(e->world(), "Cart")->set_position({5, 0, 0});
    testkit::object_at(e->world(), "Fountain")->set_position({0, 1, 9});
    std::vector<engine::ParticleInstance> smoke2, spray2;
    emitter(*e, "Cart/Chimney")->collect(smoke2);
    emitter(*e, "Fountain")->collect(spray2);
    for (std::size_t i = 0; i < smoke.size(); ++i)
        EXPECT_NEAR(smoke2[i].position.x - smoke[i].position.x, 2.0f, 1e-4);
    for (std::size_t i = 0; i < spray.size(); ++i)
        EXPECT_EQ(spray2[i].position, spray[i].position);
}

TEST_F(ParticleScene, PauseFreezesThemAndHidingClearsThem) {
    auto e = load();
    for (int i = 0; i < 30; ++i)
        e->frame(1.0 / 60);
    const auto before = drawn(*e);
    // Frames keep running at scale 0 but carry no game time, so every particle must stay exactly
    // where it was.
    e->time().set_time_scale(0);
    for (int i = 0; i < 10; ++i)
        e->frame(1.0 / 60);
    const auto paused = drawn(*e);
    ASSERT_EQ(paused.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(paused[i].position, before[i].position);
    // Time has to run again, or the Fountain could emit nothing after it is shown.
    e->time().set_time_scale(1);

    engine::Object* fountain = testkit::object_at(e->world(), "Fountain");
    // The count is read with no frame in between: hiding must clear the particles at once.
    fountain->set_active(false);
    EXPECT_EQ(emitter(*e, "Fountain")->count(), 0);
    fountain->set_active(true);
    // 0.25 s at 8 a second makes 2. A higher count would mean that particles from before the
    // hiding had survived.
    e->frame(0.25);
    EXPECT_EQ(emitter(*e, "Fountain")->count(), 2) << "playing again at its rate of 8";
}

// The message has to lead a scene's writer to the mistake, so it must hold the file's name, the
// field, and the bad value or the allowed range. One engine tries all three scenes, so a refused
// load must leave it able to attempt the next.
TEST(ParticleSceneFiles, BadFieldsAreRefusedWithTheirPlace) {
    struct Case {
        const char* scene;
        std::vector<std::string> words;
    } cases[] = {
        {"bad_preset", {"bad_preset.json", "preset", "lava"}},
        {"bad_burst", {"bad_burst.json", "bursts", "lots at 2"}},
        {"bad_spread", {"bad_spread.json", "spread", "0 to 180"}},
    };
    engine::Engine e(testkit::engine_options(kDir));
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(e.scenes().load(c.scene, &error)) << c.scene;
        for (const std::string& w : c.words)
            EXPECT_NE(error.find(w), std::string::npos) << c.scene << ": " << error;
    }
}

}  // namespace
