// The level's languages: the label set shown per Language index, the caption tables' shape,
// the reward line's word, and the tick a finished quest's row gets in each kind of row.
#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_system.h"
#include "game/profile/language_tables.h"
#include "game_session.h"
#include "quest_level.h"

namespace {
using questtest::QuestLevel;
namespace lang = game::lang;
namespace levels = game::levels;

TEST(LanguageTables, EveryCaptionEndsInAColonAndTwoSpacesAndRussianHasNone) {
    using enum levels::QuestSet;
    // Christmas is left out because it has no caption rows, as the last check confirms.
    for (levels::QuestSet set : {House, Garden, Supermarket, Offices}) {
        for (int row = 0; row < lang::rows_of(set); ++row) {
            for (int l = 0; l < lang::kCount; ++l) {
                SCOPED_TRACE(std::to_string(int(set)) + "/" + std::to_string(row) + "/" +
                             std::to_string(l));
                for (std::string_view c :
                     {lang::start_caption(set, row, l), lang::update_caption(set, row, l)}) {
                    // Russian rows carry no caption: they show the bare counter, such as "3 / 3",
                    // where other languages put their caption before it.
                    if (l == lang::kRussian) {
                        EXPECT_TRUE(c.empty());
                    } else {
                        // Demands some text before the ending, and stops the test on a shorter
                        // string, where size() - 3 would wrap around and substr would throw.
                        ASSERT_GT(c.size(), 3u);
                        EXPECT_EQ(c.substr(c.size() - 3), ":  ");
                    }
                }
            }
        }
        // The first row past the end, the language past the last and a negative one give an empty
        // caption instead of reading outside the table.
        EXPECT_TRUE(lang::start_caption(set, lang::rows_of(set), 0).empty());
        EXPECT_TRUE(lang::start_caption(set, 0, 10).empty());
        EXPECT_TRUE(lang::start_caption(set, 0, -1).empty());
    }
    EXPECT_EQ(lang::rows_of(House), 5);
    EXPECT_EQ(lang::rows_of(Christmas), 0);
}

TEST(LanguageTables, RewardWords) {
    // Listed by Language index. Each word ends in its own space, so the score is appended
    // directly. Entries 2 and 3 are spelled alike, so swapping those two would go unnoticed here.
    const std::vector<std::string_view> words = {
        "奖励: ",    "награда: ",    "RECOMPENSA: ", "RECOMPENSA: ",  "ODUL: ",
        "NAGRODA: ", "RICOMPENSA: ", "BELOHNUNG: ",  "PENGHARGAAN: ", "RÉCOMPENSE: ",
    };
    for (int l = 0; l < 10; ++l)
        EXPECT_EQ(lang::reward_word(l), words[std::size_t(l)]) << l;
    EXPECT_EQ(lang::reward_word(10), "");
    EXPECT_EQ(lang::reward_word(-1), "");
}

using LevelLabels = QuestLevel;

TEST_F(LevelLabels, OnlyTheSetOfTheLanguageShows) {
    // The position in this list is the Language index, which is what lets s == l pick the one set
    // that should show.
    const char* sets[] = {"ENG", "RU", "BRA", "ESP", "TUR", "POL", "ITA", "GER", "IND", "FRA"};
    // 10 and -1 match no set, so for them all ten must be hidden.
    for (int l : {0, 1, 2, 9, 10, -1}) {
        SCOPED_TRACE(l);
        // The preference is written before the load, and each language gets a load of its own;
        // nothing here expects a running level to change its labels.
        prefs().set_int("language", l);
        load("dum2");
        for (int s = 0; s < 10; ++s) {
            EXPECT_EQ(shown(std::string("Sets/") + sets[s] + "/Title"), s == l) << sets[s];
            EXPECT_EQ(shown(std::string("Sets/") + sets[s] + "/Reward"), s == l) << sets[s];
        }
    }
}

TEST_F(LevelLabels, AnUnknownLanguageShowsAndWritesNoQuestTexts) {
    prefs().set_int("language", 12);
    load("dum2");
    EXPECT_FALSE(shown("Quests/Row0"));
    EXPECT_FALSE(shown("Russian/RU0"));
    // A step in a quest is what would write a counter into a row. With no known language neither
    // kind of row may receive one.
    advance("koberce");
    EXPECT_EQ(text("Quests/Row0"), "");
    EXPECT_EQ(text("Russian/RU0"), "ru0");
}

TEST_F(LevelLabels, RewardLineInTheLanguageOrTheScenesOwnText) {
    struct Case {
        int lang;
        const char* line;
    };
    // Valid languages give the reward word followed by the score. 11 and -1 have no word, so the
    // text from the scene stays and the score is not shown.
    for (const Case& c :
         {Case{0, "奖励: 120"}, Case{1, "награда: 120"}, Case{3, "RECOMPENSA: 120"},
          Case{8, "PENGHARGAAN: 120"}, Case{9, "RÉCOMPENSE: 120"}, Case{11, "reward ENG"},
          Case{-1, "reward ENG"}}) {
        SCOPED_TRACE(c.lang);
        prefs().set_int("language", c.lang);
        load("dum2");
        ok("set #Player.kockaskript.skore 120\ncall #Player updateLabel");
        // The line is read from the ENG set for every language. The text is written there even
        // when that set is hidden.
        EXPECT_EQ(text("Sets/ENG/Reward"), c.line);
    }
}

// The game's own levels author their quest rows shown, in English: the level must hide
// whatever its set and language do not use.
TEST(FirstHouseLabels, OnlyTheRowsOfTheSetAndLanguageShow) {
    struct Case {
        const char* scene;
        std::vector<int> langs;
        std::vector<int> rows, russian;  // shown
    };
    // A sample of the languages with captions, which all use the same rows.
    const std::vector<int> others = {0, 2, 5, 9};
    // Russian swaps the five captioned rows of dum1 for ten of its own, and an unknown language
    // shows neither. Vanoce_level shows its single row whatever the language, 1 and 12 included.
    const Case cases[] = {
        {"dum1", others, {0, 1, 2, 3, 4}, {}},
        {"dum1", {1}, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"dum1", {12, -1}, {}, {}},
        {"Vanoce_level", {0, 1, 9, 12}, {0}, {}},
    };
    testkit::GameSession game(BH_DATA_DIR);
    const auto shown = [&](const std::string& path) {
        return game.ok("shown UIRoot/" + path).at(0) == "true";
    };
    for (const Case& c : cases) {
        for (int l : c.langs) {
            SCOPED_TRACE(std::string(c.scene) + " language " + std::to_string(l));
            // The preferences come before the load because the session is shared: otherwise a
            // level would start with the language of the previous pass.
            game.ok("pref set single int 1\npref set language int " + std::to_string(l) +
                    "\nload " + c.scene + "\nframes 1");
            // Goes one row past the five of the House set, so a row that was authored as shown but
            // belongs to no quest is caught. The Russian loop does the same beyond its ten.
            for (int r = 0; r < 6; ++r)
                EXPECT_EQ(shown("Quests/Row" + std::to_string(r)),
                          std::find(c.rows.begin(), c.rows.end(), r) != c.rows.end())
                    << "row " << r;
            for (int k = 0; k < 29; ++k)
                EXPECT_EQ(shown("QuestsRU/Ru" + std::to_string(k)),
                          std::find(c.russian.begin(), c.russian.end(), k) != c.russian.end())
                    << "Russian " << k;
        }
    }
}

TEST(FirstHouseLabels, AFinishedQuestsRowGetsItsTickAndKeepsItsText) {
    struct Case {
        int language;
        const char* row;  // where the carpets' counter shows
        // A std::string because it is joined from caption and counter at run time; a const char*
        // into that temporary would dangle.
        std::string done_text;
    };
    const Case cases[] = {
        {0, "UIRoot/Quests/Row0",
         std::string(lang::update_caption(levels::QuestSet::House, 0, 0)) + "3 / 3"},
        {9, "UIRoot/Quests/Row0",
         std::string(lang::update_caption(levels::QuestSet::House, 0, 9)) + "3 / 3"},
        {1, "UIRoot/QuestsRU/Ru0", "3 / 3"},
    };
    testkit::GameSession game(BH_DATA_DIR);
    // Counts tick sprites in the draw list, meaning what the last frame really drew, while the
    // "shown" query asks about one named object. The two together also catch a tick drawn on a
    // wrong row.
    const auto ticks_drawn = [&] {
        const engine::UiDrawList& list = game.engine().ui().draw_list();
        int n = 0;
        for (std::size_t i = 0; i < list.size(); ++i)
            n += list[i].kind == engine::UiCmdKind::Sprite && list[i].sprite == "Tick";
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("language " + std::to_string(c.language));
        const std::string tick = std::string(c.row) + "/Tick";
        // Two of three carpets and one step for the mice: both quests have begun and neither is
        // done, so no tick may appear yet.
        game.ok("pref set single int 1\npref set language int " + std::to_string(c.language) +
                "\nload dum1\ncall #Player advanceQuest koberce\ncall #Player advanceQuest koberce"
                "\ncall #Player advanceQuest mysi\nframes 1");
        EXPECT_EQ(game.ok("shown " + tick).at(0), "false");
        EXPECT_EQ(ticks_drawn(), 0);
        game.ok("call #Player advanceQuest koberce\nframes 1");
        EXPECT_EQ(game.ok("shown " + tick).at(0), "true");
        EXPECT_EQ(ticks_drawn(), 1);  // the mice's row is not done
        // The runner answers in JSON, so the expected text is dumped the same way to get matching
        // quotes and escapes.
        EXPECT_EQ(game.ok("text " + std::string(c.row)).at(0), nlohmann::json(c.done_text).dump());
        // A new start of the level starts without ticks.
        game.ok("load dum1\nframes 1");
        EXPECT_EQ(game.ok("shown " + tick).at(0), "false");
    }
}

// The first house's end screen, as a player in each language sees it.
TEST(FirstHouseLabels, TheFirstHousesRewardLineShowsTheScoreInEveryLanguage) {
    testkit::GameSession game(BH_DATA_DIR);
    const std::string line = "UIRoot/EndScreen/Panel/RewardLine";
    for (int l = 0; l < lang::kCount; ++l) {
        SCOPED_TRACE(l);
        // The score is set before ukazKonec brings up the end screen, and the frame after it lets
        // the screen settle before it is read.
        game.ok("pref set single int 1\npref set language int " + std::to_string(l) +
                "\nload dum1\nset #Player.kockaskript.skore 120\ncall #Player ukazKonec\nframes 1");
        EXPECT_EQ(game.ok("shown " + line).at(0), "true");
        // The space in front of the number comes from the word itself, as in "ODUL: " + "120".
        EXPECT_EQ(game.ok("text " + line).at(0),
                  nlohmann::json(std::string(lang::reward_word(l)) + "120").dump());
    }
}

}  // namespace
