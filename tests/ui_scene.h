// The interface fixture scenes (tests/fixtures/scenes/ui) on an engine, and helpers that the
// widget, immediate-mode and runner tests share: taps, finding objects, reading draw lists.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_system.h"
#include "gui_probes.h"
#include "probe_components.h"
#include "test_options.h"

namespace uitest {

inline const std::filesystem::path kDir = std::filesystem::path(BH_FIXTURE_DIR) / "scenes/ui";
constexpr double kDt = 1.0 / 60;

inline std::unique_ptr<engine::Engine> make_engine() {
    probe::register_probe_types();
    probe::register_gui_probes();
    engine::EngineOptions o;
    o.memory_profile = true;
    o.data_dir = kDir;
    return std::make_unique<engine::Engine>(o);
}

inline engine::Object* at(engine::World& w, std::string_view path) {
    return testkit::object_at(w, path);
}

template <class C>
C* comp(engine::World& w, std::string_view path) {
    engine::Object* o = at(w, path);
    return o ? o->get_component<C>() : nullptr;
}

using Phase = engine::UiSystem::PointerPhase;

// A finger down at `pos`, a frame, up at `up` (default: the same place), a frame.
inline void tap(engine::Engine& e, glm::vec2 pos, std::optional<glm::vec2> up = {},
                int pointer = 1) {
    e.ui().queue_pointer(pointer, pos, Phase::Down);
    e.frame(kDt);
    e.ui().queue_pointer(pointer, up.value_or(pos), Phase::Up);
    e.frame(kDt);
}

// The draw commands of the latest frame whose text is `text`.
inline std::vector<const engine::UiDrawCmd*> texts_named(const engine::UiDrawList& l,
                                                         std::string_view text) {
    std::vector<const engine::UiDrawCmd*> out;
    for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i].kind == engine::UiCmdKind::Text && l[i].text == text) out.push_back(&l[i]);
    return out;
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
}

// Whether a line containing `text` was logged since `since`.
inline bool logged(std::size_t since, std::string_view text) {
    for (const std::string& line : engine::Log::since(since))
        if (line.find(text) != std::string::npos) return true;
    return false;
}

inline void expect_rect(const engine::UiRect& r, const engine::UiRect& want, float tol = 0.01f) {
    EXPECT_NEAR(r.x, want.x, tol);
    EXPECT_NEAR(r.y, want.y, tol);
    EXPECT_NEAR(r.w, want.w, tol);
    EXPECT_NEAR(r.h, want.h, tol);
}

}  // namespace uitest
