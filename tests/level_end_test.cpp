// The end of a level: stars by score, the profile's level keys and unlocking, the end screen,
// score awards, doubling, and the rewarded-ad request with its rotation and cool-down.
#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/device/ads_host.h"
#include "engine/ui/sprite.h"
#include "quest_level.h"
#include "recording_ads_host.h"

namespace {
using questtest::QuestLevel;

// Plays a level to its end by script commands and checks what that end leaves behind: the coins
// and star keys in the preferences, and the stars, buttons and reward line on the end screen.
// finish() goes through the quests and the level's own end test, while other tests call ukazKonec
// directly or feed a star count to setPlayerprefs. Preferences outlive a scene load, so cases that
// depend on them write their starting values before load().
class LevelEnd : public QuestLevel {
  protected:
    // Ends the running level through its end test with `score` points.
    void finish(int score) {
        // The score goes in before the flags, so the frame that finds the quests done also pays
        // and rates this score.
        ok("set #Player.kockaskript.skore " + std::to_string(score));
        for (const char* f : {"koberceDone", "vaseDone", "mysiDone", "armChairDone", "foodDone"})
            ok(std::string("set #Player.kockaskript.") + f + " true");
        frames(1);
        // A failed ASSERT leaves only finish(), so the calling test still runs its remaining
        // checks.
        ASSERT_TRUE(k_->quests().konec);
    }
    int earned_stars() {
        int n = 0;
        for (int i = 0; i < 3; ++i)
            n += ui("EndScreen/Stars/Star" + std::to_string(i))
                     ->get_component<engine::Sprite>()
                     ->sprite == "Star Center";
        return n;
    }
};

TEST_F(LevelEnd, StarsByThresholds) {
    struct Case {
        int score;
        int stars;
    };
    // The limits are strict, so each is tried on both sides: 200 earns nothing and 201 one star,
    // 400 two and 401 three.
    for (const Case& c : {Case{200, 0}, Case{201, 1}, Case{300, 1}, Case{301, 2}, Case{400, 2},
                          Case{401, 3}, Case{0, 0}}) {
        SCOPED_TRACE(c.score);
        prefs().set_int("coins", 1000);
        // Recorded stars never fall, so without this reset the last case, score 0, would still
        // read the 3 left by 401.
        prefs().set_int("level3", 0);
        load("dum3");
        finish(c.score);
        EXPECT_EQ(prefs().get_int("level3"), c.stars);
        EXPECT_EQ(earned_stars(), c.stars);
        EXPECT_EQ(shown("EndScreen/NoStar"), c.stars == 0);
        EXPECT_EQ(prefs().get_int("coins"), 1000 + c.score);
    }
}

TEST_F(LevelEnd, ProgressIsRecordedPerSceneAndUnlocksThroughTheCatalogue) {
    using Keys = std::map<std::string, int>;
    struct Case {
        const char* scene;
        int score;
        Keys before, after;
        bool message;  // the no-star message
    };
    // A key holds 0 to 3 stars, or 4 while its level is locked. In dum2 a score of 150 earns no
    // star, so level3 stays at 4 and the message shows; 250 earns one and turns level3 to 0. dum1
    // opens level2 even without a star, and shows no message.
    const Case cases[] = {
        {"dum2", 150, {{"level2", 0}, {"level3", 4}}, {{"level2", 0}, {"level3", 4}}, true},
        {"dum1", 150, {{"level1", 0}, {"level2", 4}}, {{"level1", 0}, {"level2", 0}}, false},
        {"dum1", 150, {{"level1", 2}, {"level2", 3}}, {{"level1", 2}, {"level2", 3}}, false},
        {"dum2", 250, {{"level2", 0}, {"level3", 4}}, {{"level2", 1}, {"level3", 0}}, false},
        // Stars only rise; an unlocked level keeps the stars it has.
        {"dum3", 250, {{"level3", 3}, {"level4", 2}}, {{"level3", 3}, {"level4", 2}}, false},
        // Reached locked through the chain: stays locked, yet opens the next one.
        {"dum3", 450, {{"level3", 4}, {"level4", 4}}, {{"level3", 4}, {"level4", 0}}, false},
        {"dum7", 450, {{"level7", 0}, {"level8", 4}}, {{"level7", 3}, {"level8", 4}}, false},
        {"dum1MPZahrada", 350, {{"level8", 1}}, {{"level8", 2}}, false},
        {"market", 320, {{"level9", 0}, {"level10", 4}}, {{"level9", 2}, {"level10", 4}}, false},
        {"kancelare", 205, {{"level10", 0}}, {{"level10", 1}}, false},
        {"_dum1", 350, {{"level11", 0}, {"level12", 4}}, {{"level11", 2}, {"level12", 4}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.score));
        // Each case writes every key it checks, since the keys still hold what the previous case
        // left.
        for (const auto& [key, v] : c.before)
            prefs().set_int(key, v);
        load(c.scene);
        ok("set #Player.kockaskript.skore " + std::to_string(c.score) + "\ncall #Player ukazKonec");
        for (const auto& [key, v] : c.after)
            EXPECT_EQ(prefs().get_int(key), v) << key;
        EXPECT_EQ(shown("EndScreen/NoStar"), c.message);
    }
}

TEST_F(LevelEnd, RecordingNoStarsStillUnlocksTheNextLevel) {
    struct Case {
        const char* scene;
        const char* own;
        const char* next;  // "" where the scene unlocks nothing
    };
    const Case cases[] = {
        {"dum1", "level1", "level2"},  {"dum2", "level2", "level3"}, {"dum3", "level3", "level4"},
        {"dum7", "level7", ""},        {"market", "level9", ""},     {"_dum1", "level11", ""},
        {"Vanoce_level", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // With all 19 keys locked, a stray unlock or star count shows as a value other than 4.
        for (int n = 1; n <= 19; ++n)
            prefs().set_int("level" + std::to_string(n), 4);
        if (*c.own) prefs().set_int(c.own, 2);
        load(c.scene);
        ok("call #Player setPlayerprefs 0");
        for (int n = 1; n <= 19; ++n) {
            const std::string key = "level" + std::to_string(n);
            // For dum1 this gives level1 2, since a recorded 0 does not lower it, level2 0, since
            // it opens, and 4 for the other seventeen.
            const int want = key == c.own ? 2 : key == c.next ? 0 : 4;
            EXPECT_EQ(prefs().get_int(key), want) << key;
        }
    }
}

TEST_F(LevelEnd, TheLevelEndsOnceWhoeverEndsIt) {
    load("dum2");
    ok("set #Player.kockaskript.skore 150\ncall #Player ukazKonec");
    EXPECT_TRUE(k_->quests().konec);
    // konec is already true here, so finish() passes its check at once; a second payment would
    // make the coins 300 instead of 150.
    finish(150);  // the quests done afterwards end nothing more
    ok("call #Player ukazKonec");
    EXPECT_EQ(prefs().get_int("coins"), 150);
    EXPECT_EQ(log(), std::vector<std::string>{"KONEC"});
}

TEST_F(LevelEnd, ChristmasPaysAndDrawsStarsButWritesNoLevelKey) {
    for (int n = 1; n <= 19; ++n)
        prefs().set_int("level" + std::to_string(n), n % 5);
    load("Vanoce_level");
    ok("set #Player.kockaskript.skore 450\ncall #Player ukazKonec");
    EXPECT_EQ(prefs().get_int("coins"), 450);
    EXPECT_EQ(earned_stars(), 3);
    for (int n = 1; n <= 19; ++n)
        EXPECT_EQ(prefs().get_int("level" + std::to_string(n)), n % 5) << n;
}

TEST_F(LevelEnd, AStarCountOutsideZeroToThreeIsHeldToIt) {
    load("dum2");
    ok("call #Player setPlayerprefs 7");
    EXPECT_EQ(prefs().get_int("level2"), 3);
    // -2 counts as 0 stars, and 0 does not lower the 3 recorded above.
    ok("call #Player setPlayerprefs -2");
    EXPECT_EQ(prefs().get_int("level2"), 3);
}

TEST_F(LevelEnd, TheEndScreenReplacesTheControls) {
    load("dum2");
    advance("koberce", 3);  // the banner is up when the level ends
    ASSERT_TRUE(shown("Banner"));
    finish(120);
    EXPECT_EQ(log(), std::vector<std::string>{"KONEC"});
    EXPECT_TRUE(shown("EndScreen"));
    EXPECT_TRUE(shown("EndScreen/DoubleButton"));
    for (const char* hidden : {"Banner", "Controls", "Controls/PauseButton"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    // The level runs on behind the end screen.
    EXPECT_EQ(one("timescale"), "1.0");
    EXPECT_EQ(text("Sets/ENG/Reward"), "奖励: 120");
}

TEST_F(LevelEnd, TheWayBackFromTheEndScreenReachesTheRealMenu) {
    load("dum2");
    finish(120);
    ok("call #Player tomenu");
    // The menu may need several frames to come up, so the wait is bounded at ten; the assertion
    // after it prints the error stream if the scene never came.
    for (int i = 0; i < 10 && one("scene") != "\"menu\""; ++i)
        frames(1);
    ASSERT_EQ(one("scene"), "\"menu\"") << game_->err().str();
    // The menu started: its controller ran the start-up and shows the main window.
    EXPECT_EQ(one("shown MenuUI/MainWindow"), "true");
    EXPECT_EQ(one("get Menu.mainmenu.options"), "false");
    EXPECT_EQ(prefs().get_int("coins"), 120);
}

// ---- Score -----------------------------------------------------------------------------------

TEST_F(LevelEnd, AwardsDrawFromTheirWholeRanges) {
    struct Case {
        const char* scene;
        const char* op;
        int lo, hi;
    };
    // Both ends belong to the range. For the widest, 50 to 149, an even draw misses a given end in
    // all 1500 tries with a chance of 0.99 to the power 1500, under one in a million.
    for (const Case& c : {Case{"dum2", "odmena", 10, 29}, Case{"market", "odmena", 5, 14},
                          Case{"dum2", "odmenaTV", 50, 149}, Case{"dum2", "odmenaVanoce", 5, 59}}) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.op);
        load(c.scene);
        int lowest = 1 << 30, highest = -1;
        for (int i = 0; i < 1500; ++i) {
            const int before = k_->level_end().skore;
            ok(std::string("call #Player ") + c.op);
            const int got = k_->level_end().skore - before;
            lowest = std::min(lowest, got);
            highest = std::max(highest, got);
        }
        EXPECT_EQ(lowest, c.lo);
        EXPECT_EQ(highest, c.hi);
        EXPECT_EQ(text("Score"), std::to_string(k_->level_end().skore));
        frames(1);
        EXPECT_TRUE(label("Score")->highlighting());
    }
}

// ---- Doubling and rewarded ads ---------------------------------------------------------------

TEST_F(LevelEnd, DoublingPaysTheScoreOnceMoreAndTheRewardLineShowsTheDouble) {
    load("dum2");
    ok("call #Player doubleSkore");  // nothing to double before the end
    EXPECT_EQ(prefs().get_int("coins"), 0);
    seconds(30.1);  // the level start's ad cool-down
    finish(250);
    EXPECT_EQ(prefs().get_int("coins"), 250);
    // Doubling adds the paid score to the coins again, 250 + 250, and raises skore to 500, the
    // figure the reward line reads later.
    ok("call #Player doubleSkore");
    EXPECT_EQ(prefs().get_int("coins"), 500);
    EXPECT_EQ(k_->level_end().skore, 500);
    EXPECT_FALSE(shown("EndScreen/DoubleButton"));
    EXPECT_EQ(one("get #Player.AudioSource.playing"), "true");
    ok("call #Player doubleSkore");
    EXPECT_EQ(prefs().get_int("coins"), 500);

    EXPECT_EQ(text("Sets/ENG/Reward"), "奖励: 250");  // written at the end
    // The request rewrites the reward line at once and keeps it refreshing, which is how the 510
    // set by hand below appears after just over a second.
    ok("call #Player showAdReward");
    EXPECT_EQ(text("Sets/ENG/Reward"), "奖励: 500");
    ok("set #Player.kockaskript.skore 510");
    seconds(1.05);
    EXPECT_EQ(text("Sets/ENG/Reward"), "奖励: 510");  // refreshed every second
}

TEST_F(LevelEnd, CoinsAndTheDoubledScoreStopAtTheLargestInt) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int coins, score;
        int after_end, after_double, doubled;
    };
    // Sums stop at kMax instead of wrapping: from kMax - 300 the end pays 250 and gives kMax - 50,
    // then doubling has room for only 50 of its 250. The balance of -1000 counts as 0, so the two
    // payments give 250 and 500.
    const Case cases[] = {
        {kMax - 10, 250, kMax, kMax, 500},
        {kMax - 300, 250, kMax - 50, kMax, 500},
        {100, kMax - 10, kMax, kMax, kMax},
        {kMax, kMax, kMax, kMax, kMax},
        {-1000, 250, 250, 500, 500},  // a balance below 0 was never the game's own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " + " + std::to_string(c.score));
        prefs().set_int("coins", c.coins);
        load("dum2");
        finish(c.score);
        EXPECT_EQ(prefs().get_int("coins"), c.after_end);
        ok("call #Player doubleSkore");
        EXPECT_EQ(prefs().get_int("coins"), c.after_double);
        EXPECT_EQ(k_->level_end().skore, c.doubled);
        EXPECT_EQ(one("pref get coins"), std::to_string(c.after_double));
        ok("call #Player updateLabel");
        EXPECT_EQ(text("Sets/ENG/Reward"), "奖励: " + std::to_string(c.doubled));
    }
}


// The level-end fixture with a recording ads host plugged into the engine; requests collect in
// ads_.calls and answer() delivers the outcome the test picks.
class RewardedAd : public LevelEnd {
  protected:
    engine::EngineOptions options() override {
        engine::EngineOptions o = LevelEnd::options();
        o.ads = &ads_;
        return o;
    }
    // A derived fixture's members are destroyed before its base's, so without this reset ads_
    // would die while the engine in game_ still pointed at it.
    void TearDown() override { game_.reset(); }  // the engine goes before its host
    testkit::RecordingAdsHost ads_;
};

TEST_F(RewardedAd, RotatesThroughThreeNetworksWithFiveSecondsBetweenRequests) {
    load("dum2");
    ok("call #Player showAdReward");  // the level start's cool-down still runs
    EXPECT_EQ(prefs().get_int("ad"), 0);
    seconds(30.1);

    // The first request moves ad from 0 to 1; the second comes at once, inside the five seconds,
    // and leaves it there.
    ok("call #Player showAdReward\ncall #Player showAdReward");
    EXPECT_EQ(prefs().get_int("ad"), 1);
    seconds(4.9);
    ok("call #Player showAdReward");
    EXPECT_EQ(prefs().get_int("ad"), 1);
    seconds(0.2);
    ok("call #Player showAdReward");
    EXPECT_EQ(prefs().get_int("ad"), 2);
    // The first two turns of the rotation ask nothing of the host; the third does, as ad goes from
    // 2 back to 0.
    EXPECT_TRUE(ads_.calls.empty());
    seconds(5.1);
    ok("call #Player showAdReward");
    EXPECT_EQ(prefs().get_int("ad"), 0);
    EXPECT_EQ(ads_.calls, std::vector<std::string>{"RewardedVideo \"chartboost\""});

    prefs().set_int("ad", 7);  // a hand-edited value starts the rotation again
    seconds(5.1);
    ok("call #Player showAdReward");
    EXPECT_EQ(prefs().get_int("ad"), 0);
    EXPECT_EQ(ads_.calls.size(), 1u);
}

TEST_F(RewardedAd, AWatchedVideoPaysTheEndScreensCoinsOnceMoreAndNothingBeforeTheEnd) {
    struct Case {
        bool ended;
        engine::AdResult answer;
        int coins_after;  // from 1000, the level worth 180 when it ended
    };
    const Case cases[] = {
        {true, engine::AdResult::Rewarded, 1000 + 180 + 180},
        {true, engine::AdResult::Skipped, 1000 + 180},
        {true, engine::AdResult::Unavailable, 1000 + 180},
        {false, engine::AdResult::Rewarded, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::ad_result_name(c.answer)) + (c.ended ? " ended" : ""));
        prefs().set_int("coins", 1000);
        // With ad at 2 the very next request is the turn that reaches the host.
        prefs().set_int("ad", 2);
        // The host lives on across the loads in this loop, so its calls are emptied for the exact
        // comparison below.
        ads_.calls.clear();
        load("dum2");
        seconds(30.1);
        if (c.ended) finish(180);
        ok("call #Player showAdReward");
        ASSERT_EQ(ads_.calls, std::vector<std::string>{"RewardedVideo \"chartboost\""});
        ASSERT_TRUE(ads_.answer(c.answer));
        EXPECT_EQ(prefs().get_int("coins"), c.coins_after);
        if (c.ended) {  // the reward line, refreshed every second, shows the score paid
            ok("run 1.1");
            // The coins gained equal the score paid: 360 after a reward, 180 after a skipped or
            // unavailable video.
            EXPECT_EQ(text("Sets/ENG/Reward"), "奖励: " + std::to_string(c.coins_after - 1000));
        }
    }
}

TEST_F(RewardedAd, ALevelWithoutTheThirdNetworkStillRotates) {
    prefs().set_int("ad", 2);
    load("dum5");
    seconds(30.1);
    // ad stands at the turn that needs the third ad object. dum5 lacks it, which is logged, but ad
    // still goes on to 0, so later requests do not stick on that turn.
    ok("call #Player showAdReward");
    EXPECT_EQ(prefs().get_int("ad"), 0);
    EXPECT_TRUE(ads_.calls.empty());
    EXPECT_EQ(log(),
              std::vector<std::string>{
                  "Pet/Model: kockaskript: missing the third ad object (tag \"chartboost\")"});
}

}  // namespace
