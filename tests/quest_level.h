// A level played in process for the quest, level-end and language tests: the game's data with
// the quest fixtures laid over it (tests/fixtures/scenes/quests), the engine with an in-memory
// profile, and the headless runner's commands.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/script_runner.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/label.h"
#include "game/pet/kockaskript.h"
#include "game/register_types.h"
#include "game_session.h"
#include "test_options.h"

namespace questtest {
namespace fs = std::filesystem;

class QuestLevel : public ::testing::Test {
  protected:
    void SetUp() override {
        game_ = std::make_unique<testkit::GameSession>(options());
        engine_ = &game_->engine();
        prefs().set_int("single", 1);
        prefs().set_int("language", 0);
    }
    // What the level's engine runs with: the quest data and an in-memory profile.
    virtual engine::EngineOptions options() { return testkit::engine_options(data_.dir()); }
    engine::Prefs& prefs() { return engine_->prefs(); }

    // Runs script lines that must all succeed; returns what they printed.
    std::vector<std::string> ok(const std::string& script) { return game_->ok(script); }
    std::string one(const std::string& query) {
        std::vector<std::string> l = ok(query);
        return l.empty() ? std::string() : l.back();
    }
    // Loads a scene (one frame runs); the log then starts after the load unless kept.
    void load(const std::string& scene, bool keep_log = false) {
        if (keep_log) ok("log");
        ok("load " + scene + (keep_log ? "" : "\nlog"));
        engine::Object* pet = engine_->world().find_with_tag("Player");
        ASSERT_NE(pet, nullptr);
        k_ = pet->get_component<game::kockaskript>();
        ASSERT_NE(k_, nullptr);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_->frame(1.0 / 60.0);
    }
    void seconds(double s) { ok("run " + std::to_string(s)); }
    // An object under the detached interface root, shown or not.
    engine::Object* ui(const std::string& path) {
        for (engine::Object* r : engine_->world().roots())
            if (r->name() == "UIRoot") return r->find_child(path);
        return nullptr;
    }
    engine::Label* label(const std::string& path) {
        engine::Object* o = ui(path);
        return o ? o->get_component<engine::Label>() : nullptr;
    }
    // The text of a label found by its path under the interface root.
    std::string text(const std::string& path) {
        engine::Object* o = ui(path);
        EXPECT_NE(o, nullptr) << path;
        engine::Label* l = o ? o->get_component<engine::Label>() : nullptr;
        EXPECT_NE(l, nullptr) << path;
        return l ? l->text() : std::string();
    }
    bool shown(const std::string& path) {
        engine::Object* o = ui(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->active_in_hierarchy();
    }
    void advance(const std::string& counter, int times = 1) {
        for (int i = 0; i < times; ++i)
            ok("call #Player advanceQuest " + counter);
    }
    std::vector<std::string> log() {
        std::vector<std::string> lines;
        const std::string json = one("log");
        // One JSON array of strings; the tests only look for whole lines.
        std::size_t i = 0;
        while ((i = json.find('"', i)) != std::string::npos) {
            std::size_t j = i + 1;
            std::string s;
            for (; j < json.size() && json[j] != '"'; ++j) {
                if (json[j] == '\\' && j + 1 < json.size()) ++j;
                s += json[j];
            }
            lines.push_back(s);
            i = j + 1;
        }
        return lines;
    }

    testkit::DataCopy data_{"quests", fs::path(BH_FIXTURE_DIR) / "scenes" / "quests"};
    std::unique_ptr<testkit::GameSession> game_;
    engine::Engine* engine_ = nullptr;
    game::kockaskript* k_ = nullptr;
};

}  // namespace questtest
