// The animated fixture scenes (tests/fixtures/scenes/animated) on an engine, and the small
// helpers that the animation, sound, input and runner tests share.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/scene/scene_manager.h"
#include "probe_components.h"
#include "test_options.h"

namespace animated {

inline const std::filesystem::path kDir = std::filesystem::path(BH_FIXTURE_DIR) / "scenes/animated";

// An engine on the animated fixtures; `headless` false tries a sound device.
inline std::unique_ptr<engine::Engine> make_engine(bool headless = true) {
    probe::register_probe_types();
    engine::EngineOptions o;
    o.memory_profile = true;
    o.data_dir = kDir;
    o.headless = headless;
    return std::make_unique<engine::Engine>(o);
}

// An object by path from a root, active or not.
inline engine::Object* at(engine::World& w, std::string_view path) {
    return testkit::object_at(w, path);
}

template <class C>
C* comp(engine::World& w, std::string_view path) {
    engine::Object* o = at(w, path);
    return o ? o->get_component<C>() : nullptr;
}

// Frames of `dt` until `seconds` of real time have passed.
inline void run(engine::Engine& e, double seconds, double dt = 1.0 / 60) {
    const int64_t until = e.time().unscaled_time_us() + engine::seconds_to_us(seconds);
    while (e.time().unscaled_time_us() < until)
        e.frame(dt);
}

// Whether a line containing `text` was logged since `since`.
inline bool logged(std::size_t since, std::string_view text) {
    for (const std::string& line : engine::Log::since(since))
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// Degrees between two rotations.
inline float degrees_between(glm::quat a, glm::quat b) {
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

// A fixture scene refused by the load: the error holds each of `parts`, nothing was made.
inline void expect_refused(const std::string& scene, const std::vector<std::string>& parts) {
    SCOPED_TRACE(scene);
    auto e = make_engine();
    std::string error;
    ASSERT_FALSE(e->scenes().load(scene, &error));
    for (const std::string& p : parts)
        EXPECT_NE(error.find(p), std::string::npos) << "missing \"" << p << "\" in " << error;
    EXPECT_EQ(e->world().object_count(), 0u);
    EXPECT_EQ(e->scenes().active_scene(), "");
}

// The pet scene loaded and one frame run.
class PetScene : public ::testing::Test {
  protected:
    void SetUp() override {
        engine_ = make_engine();
        std::string error;
        ASSERT_TRUE(engine_->scenes().load("pet", &error)) << error;
        engine_->frame(1.0 / 60);
    }
    engine::Engine& e() { return *engine_; }
    engine::World& w() { return engine_->world(); }
    engine::Object* obj(std::string_view path) { return at(w(), path); }

    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace animated
