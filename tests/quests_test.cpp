// The level's quests: captions and counters at the start and on updates, the counting rule and
// its variants, the rooms' rows, the quest-done banner, the end test per quest set, the
// Christmas countdown, and levels whose interface objects are missing or wrong.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "quest_level.h"

namespace {
using questtest::QuestLevel;

using QuestRows = QuestLevel;

// Plays the pet's quest counters through the QuestLevel fixture and checks what the level makes of
// them. A test sets its preferences first, since load fills the rows by them, then moves counters
// by name with advance or sets fields by script. Results are read from the row labels, the flags
// in k_->quests() and the log. The end of a level shows only once a frame has run after the last
// flag, so those tests step frames before they look.
TEST_F(QuestRows, StartAndUpdateCaptionsPerSetAndLanguage) {
    struct Case {
        const char* scene;
        int lang;
        const char* counter;
        int row;
        const char* at_start;
        const char* after_one;
    };
    // Start and update captions are separate texts: in language 0 the vases row changes its
    // wording as well as its number, while in language 9 only the number moves. Both must be
    // listed for each case.
    const Case cases[] = {
        {"dum2", 0, "vases", 2, "毁坏花瓶:  0 / 6", "花瓶被毁:  1 / 6"},
        {"dum2", 9, "vases", 2, "BASES DETRUITES:  0 / 6", "BASES DETRUITES:  1 / 6"},
        {"dum2", 3, "vases", 2, "BASES DESTRUIDAS:  0 / 6", "BASES DESTRUIDAS:  1 / 6"},
        {"dum2", 0, "koberce", 0, "刮花地毯:  0 / 3", "刮花地毯:  1 / 3"},
        {"dum2", 0, "armchair", 4, "刮花座椅:  0 / 4", "划痕扶手椅:  1 / 4"},
        {"dum2", 7, "food", 3, "CHAOS ESSEN:  0 / 7", "CHAOS ESSEN:  1 / 7"},
        {"dum1MPZahrada", 0, "food", 3, "混乱的食物:  0 / 19", "糟蹋食物:  1 / 19"},
        {"dum1MPZahrada", 9, "ballPoolActual", 5, "POUSSER LA BALLE A LA PISCINE:  0 / 6",
         "POUSSER LA BALLE A LA PISCINE:  1 / 6"},
        {"dum1MPZahrada", 2, "rideActual", 2, "MONTAR EN ËL CARRUSEL:  0 / 3",
         "MONTAR EN ËL CARRUSEL:  1 / 3"},
        {"market", 0, "mysi", 1, "抓老鼠:  0 / 3", "抓到老鼠:  1 / 3"},
        {"market", 9, "secretFood", 5, "NOURRITURE SECRETE:  0 / 8", "NOURRITURE SECRETE:  1 / 8"},
        {"market", 0, "food", 3, "敲垃圾桶:  0 / 6", "敲垃圾桶:  0 / 6"},  // no food row here
        {"kancelare", 0, "pavouci", 1, "杀蜘蛛:  0 / 8", "杀蜘蛛:  1 / 8"},
        {"kancelare", 9, "sklad", 5, "BRULER L ENTREPOT:  0 / 2", "BRULER L ENTREPOT:  1 / 2"},
        {"kancelare", 0, "armchair", 4, "划痕扶手椅:  0 / 4", "划痕扶手椅:  1 / 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " language " + std::to_string(c.lang) + " " +
                     c.counter);
        prefs().set_int("language", c.lang);
        // Loading again for each case puts the counters back to zero, so two cases on the same
        // scene don't add up.
        load(c.scene);
        const std::string row = "Quests/Row" + std::to_string(c.row);
        EXPECT_EQ(text(row), c.at_start);
        advance(c.counter);
        EXPECT_EQ(text(row), c.after_one);
    }
}

// The row number is also the position in the set: with 5 rows, Row0 to Row4 show and Row5 is
// hidden. All six are checked for each scene, so a row left showing by mistake fails too.
TEST_F(QuestRows, HousesShowFiveRowsTheOtherSetsSix) {
    struct Case {
        const char* scene;
        int rows;
    };
    for (const Case& c : {Case{"dum2", 5}, Case{"dum1MPZahrada", 6}, Case{"market", 6},
                          Case{"kancelare", 6}, Case{"Vanoce_level", 1}}) {
        load(c.scene);
        for (int r = 0; r < 6; ++r)
            EXPECT_EQ(shown("Quests/Row" + std::to_string(r)), r < c.rows) << c.scene << " " << r;
    }
}

// In this language the counters go to objects of their own as bare numbers, such as "0 / 3", and
// the ordinary rows stay hidden and empty even after a count.
TEST_F(QuestRows, InRussianOnlyThePreparedObjectsShowAndTakeTheCounters) {
    prefs().set_int("language", 1);
    load("dum2");
    for (int i = 0; i < 29; ++i)
        EXPECT_EQ(shown("Russian/RU" + std::to_string(i)), i <= 9) << i;
    EXPECT_EQ(text("Russian/RU0"), "0 / 3");
    EXPECT_EQ(text("Russian/RU2"), "0 / 6");
    EXPECT_EQ(text("Russian/RU5"), "ru5");  // an authored caption stays
    EXPECT_FALSE(shown("Quests/Row0"));
    EXPECT_EQ(text("Quests/Row0"), "");
    advance("vases");
    frames(1);
    EXPECT_EQ(text("Russian/RU2"), "1 / 6");
    // The counter and the object highlighted with it are different ones: vases write to RU2 and
    // light up RU7, five further on. In the supermarket the step is six, from RU16 to RU22.
    EXPECT_TRUE(label("Russian/RU7")->highlighting());
    EXPECT_EQ(text("Quests/Row2"), "");

    load("market");
    EXPECT_EQ(text("Russian/RU16"), "0 / 8");
    EXPECT_TRUE(shown("Russian/RU22"));
    EXPECT_FALSE(shown("Russian/RU5"));
    advance("secretFood");
    frames(1);
    EXPECT_EQ(text("Russian/RU16"), "1 / 8");
    EXPECT_TRUE(label("Russian/RU22")->highlighting());
}

TEST_F(QuestRows, RussianOfficesGetSmallerTypeAndMovedCounters) {
    prefs().set_int("language", 1);
    load("kancelare");
    // RU22 has another part here than in the supermarket, where it is highlighted for secretFood:
    // in the offices it carries the counter of sklad, which has a maximum of 2. That is why it is
    // left out of the list of size 20 below.
    EXPECT_EQ(text("Russian/RU22"), "0 / 2");
    for (int i : {23, 24, 25, 26, 27, 28})
        EXPECT_EQ(label("Russian/RU" + std::to_string(i))->font_size, 20.0f) << i;
    EXPECT_EQ(label("Russian/RU22")->font_size, 28.0f);
    EXPECT_EQ(label("Russian/RU5")->font_size, 24.0f);  // not an office object
    const glm::vec3 at[] = {
        {130, -70, 0}, {110, -120, 0}, {220, -170, 0}, {210, -217, 0}, {150, -267, 0}};
    // RU0 to RU4 are the counters of the first five rows; the sixth, RU22, is out of sequence and
    // is checked on its own.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ui("Russian/RU" + std::to_string(i))->local_position(), at[i]) << i;
    EXPECT_EQ(ui("Russian/RU22")->local_position(), glm::vec3(190, -316, 0));
}

// ---- Counting --------------------------------------------------------------------------------

using QuestCounting = QuestLevel;

TEST_F(QuestCounting, ThirdCarpetShowsTheBannerForThreeSecondsAndAFourthKeepsThree) {
    load("dum2");
    // Two of three must not show the banner; only the count that reaches the maximum does.
    advance("koberce", 2);
    EXPECT_FALSE(shown("Banner"));
    advance("koberce");
    frames(1);
    EXPECT_TRUE(k_->quests().koberceDone);
    EXPECT_TRUE(shown("Banner"));
    EXPECT_EQ(text("Quests/Row0"), "刮花地毯:  3 / 3");
    EXPECT_TRUE(label("Quests/Row0")->highlighting());
    // Together with the frame above this is just under three seconds, and the next 0.2 takes it
    // just over, so the hiding time is held from both sides.
    seconds(2.9);
    EXPECT_TRUE(shown("Banner"));
    seconds(0.2);
    EXPECT_FALSE(shown("Banner"));

    advance("koberce");
    EXPECT_EQ(k_->quests().koberce, 3);
    EXPECT_EQ(text("Quests/Row0"), "刮花地毯:  3 / 3");
    EXPECT_FALSE(shown("Banner"));
}

// Unlike carpets, mice are not held at their maximum: the fourth gives 4 / 3, and the quest stays
// done without being announced again.
TEST_F(QuestCounting, AFourthMouseReadsFourOfThreeWithoutASecondBanner) {
    load("dum2");
    advance("mysi", 3);
    EXPECT_TRUE(k_->quests().mysiDone);
    // The first banner has to be gone before the fourth mouse, or a banner still showing could not
    // be told from a second one.
    seconds(3.1);
    ASSERT_FALSE(shown("Banner"));
    advance("mysi");
    EXPECT_EQ(k_->quests().mysi, 4);
    EXPECT_EQ(text("Quests/Row1"), "抓到老鼠:  4 / 3");
    EXPECT_FALSE(shown("Banner"));
}

TEST_F(QuestCounting, VariantsOfTheRule) {
    struct Case {
        const char* scene;
        const char* counter;
        const char* done;
        std::vector<std::string> preset;  // "field value" set before counting
        int times;
        int expect;
        bool done_after;
    };
    // Reading a case: kose counted 8 times from zero stops at 6 and is done. The trampoline
    // counted 4 times stops at 3, but from a preset 5 it goes to 6 and stays not done, so it is
    // reaching 3 that finishes it, not being above it.
    const Case cases[] = {
        // A done trash can or pole ignores bumps; an open one counts up to its maximum.
        {"market", "kose", "koseDone", {"kose 2", "koseDone true"}, 1, 2, true},
        {"market", "tyce", "tyceDone", {"tyce 1", "tyceDone true"}, 2, 1, true},
        {"market", "kose", "koseDone", {}, 8, 6, true},
        // The trampoline stops once done but is never limited.
        {"dum1MPZahrada", "trampolineActual", "trampolineDone", {}, 4, 3, true},
        {"dum1MPZahrada",
         "trampolineActual",
         "trampolineDone",
         {"trampolineActual 5"},
         1,
         6,
         false},
        // Vases above the maximum: nothing at all; at it, the common limit.
        {"dum2", "vases", "vaseDone", {"vases 7"}, 1, 7, false},
        {"dum2", "vases", "vaseDone", {}, 7, 6, true},
        {"kancelare", "pavouci", "pavouciDone", {}, 9, 9, true},  // spiders pass the maximum
        {"dum2", "food", "foodDone", {}, 9, 7, true},
        {"kancelare", "sklad", "skladDone", {}, 3, 2, true},
        {"market", "food", "foodDone", {}, 19, 19, true},  // 19 in the supermarket
    };
    const std::string pet = "#Player.kockaskript.";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.counter + " x" + std::to_string(c.times));
        load(c.scene);
        // Presets go in after the load, which would otherwise reset them, and before the first
        // count, so the rule starts from that state.
        for (const std::string& p : c.preset)
            ok("set " + pet + p);
        advance(c.counter, c.times);
        EXPECT_EQ(one("get " + pet + c.counter), std::to_string(c.expect));
        EXPECT_EQ(one("get " + pet + c.done), c.done_after ? "true" : "false");
    }
}

// With single at 0 the rows get no start captions. A carpet still counts but leaves Row0 empty,
// while a vase writes its full caption into Row2.
TEST_F(QuestCounting, InRoomsOnlyTheSharedRowsAreRewritten) {
    prefs().set_int("single", 0);
    load("dum2");
    EXPECT_EQ(text("Quests/Row0"), "");  // rooms set up no rows
    advance("koberce");
    advance("vases");
    EXPECT_EQ(k_->quests().koberce, 1);
    EXPECT_EQ(text("Quests/Row0"), "");
    EXPECT_EQ(text("Quests/Row2"), "花瓶被毁:  1 / 6");
}

// Row1 belongs to the balloons in the garden. Three mice finish their own quest and show the
// banner, yet the row must keep reading 0 / 15 and stay unlit.
TEST_F(QuestCounting, AQuestOutsideTheSetCountsButLeavesTheOtherQuestsRow) {
    load("dum1MPZahrada");
    advance("mysi", 3);
    frames(1);
    EXPECT_EQ(k_->quests().mysi, 3);
    EXPECT_TRUE(k_->quests().mysiDone);
    EXPECT_TRUE(shown("Banner"));
    EXPECT_EQ(text("Quests/Row1"), "流行气球:  0 / 15");
    EXPECT_FALSE(label("Quests/Row1")->highlighting());
}

TEST_F(QuestCounting, UnknownCounterNameIsLoggedAndCountsNothing) {
    load("dum2");
    advance("kocky");
    // The whole log is compared, so the name must be reported once and nothing else may be logged.
    EXPECT_EQ(log(), std::vector<std::string>{"Pet/Model: kockaskript: no quest counts \"kocky\""});
}

// The carpets' hide falls due at 3.0 seconds and the mice's at 5.0. At 3.1 the earlier one has
// already taken the shared banner down, and at 5.1 the later one finds it hidden and changes
// nothing.
TEST_F(QuestCounting, TheFirstPendingHideTakesTheBannerDownEvenForALaterQuest) {
    load("dum2");
    advance("koberce", 3);
    seconds(2.0);
    advance("mysi", 3);
    EXPECT_TRUE(shown("Banner"));
    seconds(1.1);
    EXPECT_FALSE(shown("Banner"));
    seconds(2.0);
    EXPECT_FALSE(shown("Banner"));
}

// ---- The end of the level --------------------------------------------------------------------

using QuestEnd = QuestLevel;

TEST_F(QuestEnd, EachSetEndsOnItsOwnFlags) {
    const std::string house = "koberceDone vaseDone mysiDone armChairDone foodDone";
    const std::string garden = "ballDone popDone trampolineDone rideDone ballPoolDone foodDone";
    const std::string market = "mysiDone pokladnyDone ceduleDone koseDone tyceDone secretFoodDone";
    const std::string offices =
        "CoolerDone pavouciDone monitorDone kopirkaDone armChairDone skladDone";
    struct Case {
        const char* scene;
        int single;
        std::string flags;
        bool ends;
    };
    // The pairs with false matter as much as the others: one flag short, or the full flags of
    // another set, must not end the level.
    const Case cases[] = {
        {"dum2", 1, house, true},
        {"dum2", 1, "koberceDone vaseDone mysiDone armChairDone", false},
        {"dum1MPZahrada", 1, garden, true},
        {"dum1MPZahrada", 1, house, false},
        {"market", 1, market, true},
        {"market", 1, house, false},
        {"kancelare", 1, offices, true},
        {"kancelare", 1, house, false},
        {"Vanoce_level", 1, house, false},  // the countdown ends it instead
        {"market", 0, house, true},         // a room sets no scene kind: the houses test
        {"market", 0, market, false},
        {"dum1MPZahrada", 0, garden, true},  // the garden is known in rooms too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " single " + std::to_string(c.single) + ": " + c.flags);
        prefs().set_int("single", c.single);
        load(c.scene);
        std::string script;
        std::istringstream words(c.flags);
        for (std::string w; words >> w;)
            script += "set #Player.kockaskript." + w + " true\n";
        // The flags and the frame go in as one script, so no frame runs between them and the end
        // test first sees the complete set.
        ok(script + "frames 1");
        EXPECT_EQ(k_->quests().konec, c.ends);
        EXPECT_EQ(shown("EndScreen"), c.ends);
        const std::vector<std::string> lines = log();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "KONEC"), c.ends ? 1 : 0);
    }
}

TEST_F(QuestEnd, TheLastQuestEndsTheLevelInTheNextFrameAndOnlyOnce) {
    load("dum2");
    advance("koberce", 3);
    advance("mysi", 3);
    advance("vases", 6);
    advance("armchair", 4);
    // Six of the seven food items leave a single quest open, and the frames after it prove that
    // four finished quests are not enough.
    advance("food", 6);
    frames(3);
    EXPECT_FALSE(k_->quests().konec);
    // The score must be set before the last count, because the end of the level is what carries it
    // into the coins preference.
    ok("set #Player.kockaskript.skore 250");
    advance("food");
    frames(1);
    EXPECT_TRUE(k_->quests().konec);
    // More frames with all flags still true would log a second KONEC if the end could run again.
    frames(30);
    EXPECT_EQ(log(), std::vector<std::string>{"KONEC"});
    EXPECT_EQ(prefs().get_int("coins"), 250);
}

TEST_F(QuestEnd, ChristmasCountsDownFromFourMinutesAndStopsWhilePaused) {
    load("Vanoce_level");
    EXPECT_EQ(text("Quests/Row0"), "MAKE MONEY   4:00");
    EXPECT_EQ(k_->quests().cass, "4:00");
    // The clock drops the fraction: 65.5 reads 1:05, and 59.99 reads 0:59 rather than 1:00.
    ok("set #Player.kockaskript.timer 65.5\nframes 1");
    EXPECT_EQ(k_->quests().cass, "1:05");
    EXPECT_EQ(text("Quests/Row0"), "MAKE MONEY   1:05");
    ok("set #Player.kockaskript.timer 59.99\nframes 1");
    EXPECT_EQ(k_->quests().cass, "0:59");

    load("Vanoce_level");
    ok("call #Player pauza\ndt 0.1");
    // Ten seconds of frames pass while paused, and the timer may not move. The same pauza call
    // afterwards lets it run again.
    for (int i = 0; i < 100; ++i)
        engine_->frame(0.1);
    EXPECT_FLOAT_EQ(k_->quests().timer, 240.0f - 1.0f / 60.0f);  // the load's frame only
    ok("call #Player pauza");
    // This local hides the fixture's frames(), so the rest of the test steps the engine directly.
    int frames = 0;
    // The limit of 5000 frames is 500 seconds, about twice what is needed, so a countdown that
    // never ends fails the test instead of hanging it.
    while (!k_->quests().konec && frames < 5000) {
        engine_->frame(0.1);
        ++frames;
    }
    // About 2400 frames of 0.1 seconds are expected, give or take two. The timer must then rest at
    // exactly zero, not below it.
    EXPECT_NEAR(frames * 0.1, 240.0, 0.25);
    EXPECT_EQ(k_->quests().timer, 0.0f);
    EXPECT_EQ(text("Quests/Row0"), "MAKE MONEY   0:00");
    engine_->frame(0.1);
    EXPECT_EQ(text("Quests/Row0"), "MAKE MONEY   0:00");
    const std::vector<std::string> lines = log();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "KONEC"), 1);
}

// ---- Missing and wrong interface objects -------------------------------------------------------

using QuestScene = QuestLevel;

TEST_F(QuestScene, ALevelWithoutQuestObjectsCountsAndEndsQuietly) {
    load("dum5");  // the placeholder level: no rows, banner or end screen
    // Seven is the largest maximum in this set, that of food, so seven counts finish each of the
    // five quests.
    for (const char* q : {"koberce", "mysi", "vases", "food", "armchair"})
        advance(q, 7);
    frames(1);
    EXPECT_TRUE(k_->quests().konec);
    EXPECT_EQ(log(), std::vector<std::string>{"KONEC"});
}

TEST_F(QuestScene, WrongQuestObjectsAreLoggedOnceEach) {
    load("dum4", true);
    // Each row is written to several times here, which is what shows that its message is logged
    // once and not once per count.
    for (const char* q : {"koberce", "mysi", "vases", "food", "armchair"})
        advance(q, 7);
    frames(1);
    EXPECT_TRUE(k_->quests().konec);
    std::vector<std::string> lines = log();
    // Compares whole lines, so a message with any other wording counts as zero.
    const auto count = [&](const std::string& s) {
        return std::count(lines.begin(), lines.end(), s);
    };
    EXPECT_EQ(count("KONEC"), 1);
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(count("Pet/Model: kockaskript: missing quest row " + std::to_string(row) +
                        " (questy) with a Label"),
                  1);
    EXPECT_EQ(count("Pet/Model: kockaskript: the label sets differ in length; every one should "
                    "match labelyENG"),
              1);
    EXPECT_EQ(count("Pet/Model: kockaskript: missing the quest-done banner (middleGUI 0)"), 1);
    EXPECT_EQ(count("Pet/Model: kockaskript: missing the end screen (middleGUI 1)"), 1);
    EXPECT_EQ(count("Pet/Model: kockaskript: missing the reward line (labelyENG 12)"), 1);
}

}  // namespace
