// Physics speed in a house-sized level (300 static boxes, 50 dynamic bodies, 20 triggers and a
// walking character controller): one 0.02 s step with the controller's move (goal <= 0.5 ms),
// the same with every body kept awake, and one controller move on its own.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

using engine::Object;

// A 20 × 20 m house: floor tiles, outer and inner walls, furniture, toys and carpets. The
// ring 2 to 4 m from the middle stays free for the pet to walk round in.
struct House {
    static constexpr float kPetSpeed = 3.0f;  // m/s, about the game pet's running speed
    static constexpr float kWalkRadius = 3.0f;

    engine::Engine e{options()};
    std::vector<engine::Rigidbody*> bodies;
    engine::CharacterController* pet = nullptr;
    float angle = 0.0f;
    int statics = 0;

    static engine::EngineOptions options() {
        engine::Log::set_echo(false);
        engine::EngineOptions o;
        o.memory_profile = true;
        o.data_dir = BH_DATA_DIR;
        return o;
    }
    Object* block(glm::vec3 at, glm::vec3 size, bool trigger = false) {
        Object* o = e.world().create_object(trigger ? "Carpet" : "Block");
        o->set_position(at);
        auto* c = o->add_component<engine::BoxCollider>();
        c->set_size(size);
        c->set_is_trigger(trigger);
        statics += trigger ? 0 : 1;
        return o;
    }
    static bool on_the_walk(glm::vec3 p) {
        const float r = std::sqrt(p.x * p.x + p.z * p.z);
        return r > 1.8f && r < 4.2f;
    }

    House() {
        std::mt19937 rng(7);
        auto in = [&](float lo, float hi) {
            return std::uniform_real_distribution<float>(lo, hi)(rng);
        };
        for (int i = 0; i < 10; ++i)  // floor: 100 tiles of 2 × 2 m
            for (int k = 0; k < 10; ++k)
                block({-9.0f + 2.0f * float(i), -0.1f, -9.0f + 2.0f * float(k)}, {2, 0.2f, 2});
        for (int i = 0; i < 10; ++i) {  // outer walls: 40 segments
            const float t = -9.0f + 2.0f * float(i);
            block({t, 1.25f, -10}, {2, 2.5f, 0.2f});
            block({t, 1.25f, 10}, {2, 2.5f, 0.2f});
            block({-10, 1.25f, t}, {0.2f, 2.5f, 2});
            block({10, 1.25f, t}, {0.2f, 2.5f, 2});
        }
        for (int i = 0; i < 20; ++i)  // inner walls, away from the walk
            block({i < 10 ? -6.0f : 6.0f, 1.25f, -9.0f + 2.0f * float(i % 10)}, {0.2f, 2.5f, 1.6f});
        while (statics < 300) {  // furniture
            glm::vec3 size(in(0.3f, 1.2f), in(0.3f, 1.0f), in(0.3f, 1.2f));
            glm::vec3 at(in(-9, 9), 0.5f * size.y, in(-9, 9));
            if (!on_the_walk(at)) block(at, size);
        }
        for (int i = 0; i < 20; ++i) {  // carpets: static triggers, some across the walk
            float a = float(i) * 0.314f;
            glm::vec3 at =
                i % 2 ? glm::vec3(kWalkRadius * std::cos(a), 0.2f, kWalkRadius * std::sin(a))
                      : glm::vec3(in(-9, 9), 0.2f, in(-9, 9));
            block(at, {1.5f, 0.4f, 1.5f}, true);
        }
        for (int i = 0; i < 50; ++i) {  // toys dropped on the furniture and the floor
            glm::vec3 at;
            do
                at = glm::vec3(in(-9, 9), in(1.0f, 2.0f), in(-9, 9));
            while (on_the_walk(at));
            Object* o = e.world().create_object("Toy");
            o->set_position(at);
            if (i % 2)
                o->add_component<engine::SphereCollider>()->set_radius(0.15f);
            else
                o->add_component<engine::BoxCollider>()->set_size(glm::vec3(0.3f));
            bodies.push_back(o->add_component<engine::Rigidbody>());
        }
        Object* p = e.world().create_object("Pet");
        p->set_position({kWalkRadius, 0.0f, 0.0f});
        pet = p->add_component<engine::CharacterController>();
        pet->set_radius(0.25f);
        pet->set_height(0.5f);
        pet->set_center({0, 0.25f, 0});
        e.frame(0.0);
        for (int i = 0; i < 100; ++i)  // let the toys land
            step();
    }
    // One step as the engine runs it at 50 Hz: the pet moves (its update), then the physics.
    void step() {
        const float dt = e.time().fixed_delta();
        angle += kPetSpeed / kWalkRadius * dt;
        glm::vec3 along(-std::sin(angle), 0.0f, std::cos(angle));
        pet->move(along * kPetSpeed * dt + glm::vec3(0, -2.0f * dt, 0));
        e.physics().step(dt);
    }
    int awake() const {
        int n = 0;
        for (auto* b : bodies)
            n += b->is_sleeping() ? 0 : 1;
        return n;
    }
};

void BM_PhysicsStepHouse(benchmark::State& state) {
    House h;
    for (auto _ : state)
        h.step();
    state.counters["awake"] = h.awake();
    state.counters["contacts"] = double(h.e.physics().contact_count());
    if (!h.pet->is_grounded()) state.SkipWithError("the pet lost the floor");
}
BENCHMARK(BM_PhysicsStepHouse)->Unit(benchmark::kMillisecond);

// The worst case: every toy rolling, none asleep.
void BM_PhysicsStepHouseAllAwake(benchmark::State& state) {
    House h;
    for (auto _ : state) {
        for (auto* b : h.bodies)
            b->wake_up();
        h.step();
    }
    state.counters["contacts"] = double(h.e.physics().contact_count());
}
BENCHMARK(BM_PhysicsStepHouseAllAwake)->Unit(benchmark::kMillisecond);

void BM_PhysicsControllerMove(benchmark::State& state) {
    House h;
    const float dt = 1.0f / 60.0f;
    for (auto _ : state) {
        h.angle += House::kPetSpeed / House::kWalkRadius * dt;
        glm::vec3 along(-std::sin(h.angle), 0.0f, std::cos(h.angle));
        benchmark::DoNotOptimize(
            h.pet->move(along * House::kPetSpeed * dt + glm::vec3(0, -2.0f * dt, 0)));
    }
    if (!h.pet->is_grounded()) state.SkipWithError("the pet lost the floor");
}
BENCHMARK(BM_PhysicsControllerMove)->Unit(benchmark::kMicrosecond);

}  // namespace
