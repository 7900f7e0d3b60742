// The level catalogue: the next-level chain, unlock rules, quest sets, first-start states, and
// the pet's scene flow through the runner (next level, back to the menu, "load done").
#include "game/profile/level_catalogue.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/runner/script_runner.h"
#include "engine/engine.h"
#include "game/profile/profile_keys.h"
#include "game/register_types.h"

namespace {
namespace levels = game::levels;

TEST(LevelCatalogue, NextLevelChain) {
    struct Case {
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {"dum1", "dum1MPZahrada"},
        {"dum1MPZahrada", "dum2"},
        {"dum4", "kancelare"},
        {"kancelare", "dum5"},
        {"dum7", "market"},
        {"market", "dum1"},
        {"_dum1", "_dum2"},
        {"_dum9", "Vanoce_level"},
        {"Vanoce_level", "dum1"},
        {"dum1MP", ""},
        {"menu", ""},
        {"Dum1", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(levels::next_scene(c.from), c.to) << c.from;
}

TEST(LevelCatalogue, FinishingUnlocksByTheRules) {
    struct Case {
        const char* scene;
        int score;
        int unlocks;
    };
    const Case cases[] = {
        {"dum1", 0, 2},           {"dum1", 500, 2}, {"dum2", 200, 0},   {"dum2", 201, 3},
        {"dum6", 201, 7},         {"dum7", 400, 0}, {"market", 400, 0}, {"_dum9", 400, 0},
        {"Vanoce_level", 400, 0}, {"menu", 400, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(levels::unlocked_by(c.scene, c.score), c.unlocks) << c.scene << " " << c.score;
}

TEST(LevelCatalogue, QuestSetsAndLevelsByName) {
    EXPECT_EQ(levels::quest_set("dum1MPZahrada"), levels::QuestSet::Garden);
    EXPECT_EQ(levels::quest_set("market"), levels::QuestSet::Supermarket);
    EXPECT_EQ(levels::quest_set("kancelare"), levels::QuestSet::Offices);
    EXPECT_EQ(levels::quest_set("Vanoce_level"), levels::QuestSet::Christmas);
    EXPECT_EQ(levels::quest_set("_dum4"), levels::QuestSet::House);
    EXPECT_EQ(levels::by_scene("kancelare")->number, 10);
    EXPECT_FALSE(levels::by_scene("Vanoce_level"));
    EXPECT_FALSE(levels::by_number(0));
    EXPECT_FALSE(levels::by_number(20));
}

TEST(LevelCatalogue, FreshProfileLocksLevelsTwoToSevenOnly) {
    auto prefs = engine::Prefs::in_memory();
    game::profile::first_start(*prefs);
    for (const levels::Level& l : levels::all()) {
        EXPECT_EQ(prefs->get_int(game::profile::level_key(l.number)), l.first_state) << l.number;
        EXPECT_EQ(l.first_state == game::profile::kLevelLocked, l.number >= 2 && l.number <= 7);
    }
}

// Every catalogue scene loads, and the pet walks the chain.
class SceneFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::register_engine_types();
        game::register_types();
        engine::EngineOptions o;
        o.memory_profile = true;
        o.data_dir = BH_DATA_DIR;
        engine_ = std::make_unique<engine::Engine>(o);
        runner_ = std::make_unique<runner::ScriptRunner>(*engine_, out_, err_);
        engine_->prefs().set_int("single", 1);
    }
    std::string last(const std::string& script) {
        out_.str("");
        std::istringstream in(script);
        EXPECT_EQ(runner_->run(in), 0) << err_.str();
        std::string s = out_.str(), line;
        std::istringstream lines(s);
        std::string l;
        while (std::getline(lines, l))
            line = l;
        return line;
    }
    std::ostringstream out_, err_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<runner::ScriptRunner> runner_;
};

TEST_F(SceneFlow, EverySceneOfTheCatalogueLoads) {
    for (const std::string& name : engine_->scenes().scene_names()) {
        std::string error;
        EXPECT_TRUE(engine_->scenes().load(name, &error)) << name << ": " << error;
    }
}

TEST_F(SceneFlow, NextLevelLoadsTheChainAndLogsLoadDone) {
    struct Case {
        const char* from;
        const char* to;
    };
    for (const Case& c : {Case{"market", "dum1"}, Case{"Vanoce_level", "dum1"},
                          Case{"_dum9", "Vanoce_level"}, Case{"dum1MP", "dum1MP"}}) {
        last(std::string("load ") + c.from + "\nlog");
        EXPECT_EQ(last("call #Player NextLevel\nrun 1\nscene"), std::string("\"") + c.to + "\"");
        const bool moved = std::string(c.from) != c.to;
        EXPECT_EQ(last("log"), moved ? "[\"load done\"]" : "[]") << c.from;
    }
    // The chain keeps the game type of the level it leaves.
    EXPECT_EQ(engine_->prefs().get_int("single"), 1);
}

TEST_F(SceneFlow, ToMenuReturnsAtOnceAndLoadsTheMenu) {
    last("load dum2\ncall #Player pauza");
    EXPECT_EQ(last("call #Player tomenu\nscene"), "\"dum2\"");
    EXPECT_EQ(last("run 1\nscene"), "\"menu\"");
}

}  // namespace
