// The level catalogue: the next-level chain, unlock rules, quest sets, first-start states, and
// the pet's scene flow through the runner (next level, back to the menu, "load done").
#include "game/profile/level_catalogue.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "app/runner/script_runner.h"
#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "game/profile/level_info.h"
#include "game/profile/profile_keys.h"
#include "game/register_types.h"

namespace {
namespace levels = game::levels;

TEST(LevelCatalogue, NextLevelChain) {
    struct Case {
        const char* from;
        const char* to;
    };
    // The garden comes between dum1 and dum2, the offices between dum4 and dum5, and the market
    // after dum7 leads back to dum1. The underscore levels form a chain of their own that ends in
    // Vanoce_level. Names outside both chains give an empty string, and so does "Dum1", since case
    // counts.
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
    // The result is the number of the level to unlock, 0 for none. dum1 opens level 2 at any
    // score, while the others that unlock need more than 200: exactly 200 gives nothing, 201 opens
    // the next.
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
    // Vanoce_level has a quest set but no numbered level, so code that goes through by_scene must
    // cope with an empty result for it.
    EXPECT_FALSE(levels::by_scene("Vanoce_level"));
    EXPECT_FALSE(levels::by_number(0));
    EXPECT_FALSE(levels::by_number(20));
}

TEST(LevelCatalogue, FreshProfileLocksLevelsTwoToSevenOnly) {
    auto prefs = engine::Prefs::in_memory();
    // The preferences start empty, so each state read below was put there by first_start or is
    // what get_int gives for a key never written.
    game::profile::first_start(*prefs);
    for (const levels::Level& l : levels::all()) {
        EXPECT_EQ(prefs->get_int(game::profile::level_key(l.number)), l.first_state) << l.number;
        // Compares two truths, so it fails both for a level from 2 to 7 that is open and for any
        // other level that is locked.
        EXPECT_EQ(l.first_state == game::profile::kLevelLocked, l.number >= 2 && l.number <= 7);
    }
}

// The level table, the catalogue and the scenes on disk must name the same places: a level the
// table knows but no scene file backs would fail only when a player reaches it.
TEST(LevelCatalogue, LevelTableAndSceneCatalogueAgree) {
    std::ifstream in(std::string(BH_DATA_DIR) + "/catalogue.json");
    // Stops here when the file cannot be opened; parsing the failed stream would only throw a less
    // telling error.
    ASSERT_TRUE(in) << "scenes/catalogue.json";
    const nlohmann::json cat = nlohmann::json::parse(in);
    std::set<std::string> on_disk;
    for (const auto& [name, file] : cat.at("scenes").items())
        on_disk.insert(name);
    const auto has_scene = [&](std::string_view s) { return on_disk.count(std::string(s)) > 0; };

    using levels::SceneKind;
    for (const levels::Level& l : levels::all()) {
        SCOPED_TRACE(std::string(l.scene));
        EXPECT_TRUE(has_scene(l.scene)) << "no scene file for level " << l.number;
        const levels::LevelInfo& row = levels::level_info(l.scene);
        // level_info answers an unknown name with a fallback row instead of failing, so comparing
        // the scene name is what reveals a missing row.
        EXPECT_EQ(row.scene, l.scene) << "level " << l.number << " has no row of its own";
        EXPECT_EQ(row.quests, l.quests);
        EXPECT_NE(row.kind, SceneKind::Other);
        EXPECT_NE(row.kind, SceneKind::Room);
    }
    for (std::string_view s : levels::kRoomMaps) {
        EXPECT_TRUE(has_scene(s)) << s;
        // A room map is either one of the numbered levels or has a row of kind Room; the fallback
        // kind Other is not enough.
        EXPECT_TRUE(levels::by_scene(s) || levels::level_info(s).kind == SceneKind::Room) << s;
    }
    EXPECT_TRUE(has_scene(levels::kMenu));
    EXPECT_TRUE(has_scene(cat.at("start").get<std::string>()));

    // Each row's kind and quest set go together, and single-player levels are the ones
    // whose kind is a level's.
    struct Pairing {
        SceneKind kind;
        levels::QuestSet quests;
    };
    using enum levels::QuestSet;
    // Room and Other are paired with House, which is the set a scene gets when nothing more
    // specific applies. A kind added later needs its pair here, or its rows pass the loop below
    // unchecked.
    const Pairing pairs[] = {{SceneKind::House, House},         {SceneKind::Garden, Garden},
                             {SceneKind::Market, Supermarket},  {SceneKind::Offices, Offices},
                             {SceneKind::Christmas, Christmas}, {SceneKind::Room, House},
                             {SceneKind::Other, House}};
    std::set<std::string_view> seen;
    for (const levels::LevelInfo& row : levels::level_infos()) {
        SCOPED_TRACE(std::string(row.scene));
        // insert reports false in second when the name was already there. The set keeps views and
        // not copies, so the names must outlive the loop.
        EXPECT_TRUE(seen.insert(row.scene).second) << "two rows for one scene";
        EXPECT_TRUE(has_scene(row.scene));
        for (const Pairing& p : pairs) {
            if (p.kind == row.kind) {
                EXPECT_EQ(row.quests, p.quests);
            }
        }
        const bool level_kind = row.kind != SceneKind::Room && row.kind != SceneKind::Other;
        // Christmas counts as a single-player level here, although by_scene knows no number for
        // it.
        EXPECT_EQ(levels::is_single_player_level(row.scene), level_kind);
    }
    EXPECT_EQ(levels::level_info("no such scene").kind, SceneKind::Other);
    EXPECT_EQ(levels::level_info("no such scene").quests, House);
}

// Every catalogue scene loads, and the pet walks the chain.
class SceneFlow : public ::testing::Test {
  protected:
    // Engine and game types are registered before the engine is built, so they are known by the
    // time a scene loads. The runner comes last because it is handed the engine and both streams.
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
    // Runs a script and returns the last line it printed, or an empty string if it printed none.
    // Output is cleared first, but err_ is not, so a failure message may carry text from earlier
    // scripts.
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
    // Members are destroyed in reverse order, so the runner goes before the engine and streams it
    // was given. Keep it declared last.
    std::ostringstream out_, err_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<runner::ScriptRunner> runner_;
};

TEST_F(SceneFlow, EverySceneOfTheCatalogueLoads) {
    // The scenes load one after another in the same engine, and a failure does not end the loop,
    // so one run names every scene that is refused.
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
    // dum1MP has no next level, so NextLevel must leave the scene as it is and log nothing; the
    // other three move and log once.
    for (const Case& c : {Case{"market", "dum1"}, Case{"Vanoce_level", "dum1"},
                          Case{"_dum9", "Vanoce_level"}, Case{"dum1MP", "dum1MP"}}) {
        // The closing "log" reads off what loading the first scene wrote, so that the later one is
        // expected to hold only the entry from NextLevel.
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
    // The scene is still dum2 right after the call, because tomenu only asks for the change. The
    // menu is there once the game has run on, even though pauza was called before.
    EXPECT_EQ(last("call #Player tomenu\nscene"), "\"dum2\"");
    EXPECT_EQ(last("run 1\nscene"), "\"menu\"");
}

}  // namespace
