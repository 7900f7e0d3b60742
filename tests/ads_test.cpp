// The ad layer in the real menu through the runner: the periodic ad and its panel, the menu's
// rewarded coins and their route back, the menu's cool-down, the bridge's log lines, and the
// desktop's own cards (what each call shows, how long it holds the game, what it pays).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/device/ads_host.h"
#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "game/ads/advertising_system.h"
#include "game/ads/house_ad_card.h"
#include "game/ads/house_ads_host.h"
#include "game/ads/show_ad.h"
#include "game/menu/mainmenu.h"
#include "game/register_types.h"
#include "game_session.h"
#include "recording_ads_host.h"
#include "test_options.h"

namespace {

using engine::AdResult;

// Drives the real menu with script lines sent through a GameSession, then checks what reached the
// ad host, the log and the saved coins. MenuAds starts the engine on the host a derived fixture
// owns: MenuAdsRecorded records each call and leaves the answer to the test, while HouseCards uses
// the desktop host, whose cards are objects in the world. The menu is loaded by each test, not by
// SetUp, so coins and language can be set first. The last test builds its own session on a logging
// host.
constexpr const char* kPanel = "/MenuUI/MainWindow/AdPanel";
// Ends in a slash because the tests append the name of a label or button.
constexpr const char* kCoins = "/MenuUI/MainWindow/CoinPanel/";

// The menu of a returning player (no language window), on the ad layer the test gives.
class MenuAds : public ::testing::Test {
  protected:
    // The options hold only the host's address, so the host must outlive game_. The prefs are
    // written once the engine exists but before a test loads the menu.
    void start(engine::AdsHost& ads) {
        game::register_types();
        engine::EngineOptions o = testkit::engine_options();
        o.ads = &ads;
        game_ = std::make_unique<testkit::GameSession>(o);
        engine().prefs().set_int("language", 0);
        engine().prefs().set_int("languageOkno", 0);
        engine().prefs().set_int("ad", 0);  // the profile's first start has run before
    }
    // A derived fixture's members are destroyed before those of MenuAds, so without this reset
    // game_ would still be alive when its host is gone.
    void TearDown() override { game_.reset(); }  // the engine goes before its host

    std::vector<std::string> ok(const std::string& script) { return game_->ok(script); }
    // Takes the last line of the reply, so a script may end in its query. No reply gives an empty
    // string, which then fails the comparison.
    std::string one(const std::string& query) {
        std::vector<std::string> l = ok(query);
        return l.empty() ? std::string() : l.back();
    }
    engine::Engine& engine() { return game_->engine(); }
    engine::Prefs& prefs() { return engine().prefs(); }
    // Reading consumes: the mark moves to the end of the log, so the next call returns only lines
    // written after this one.
    std::vector<std::string> log() {
        std::vector<std::string> out;
        for (const std::string& l : engine().log().since(log_from_)) out.push_back(l);
        log_from_ = engine().log().count();
        return out;
    }
    void mark_log() { log_from_ = engine().log().count(); }
    // Goes through log(), so it uses up every line since the mark, found or not. Two checks on the
    // same stretch of log need one log() call instead.
    bool has_line(const std::string& line) {
        for (const std::string& l : log())
            if (l == line) return true;
        return false;
    }
    // Looked up afresh on each call, since cards come and go between frames; null means no card is
    // up.
    game::HouseAdCard* card() {
        engine::Object* o = testkit::object_at(engine().world(), "HouseAd");
        return o ? o->get_component<game::HouseAdCard>() : nullptr;
    }

    std::unique_ptr<testkit::GameSession> game_;
    // How many log lines the test has already seen or chosen to skip.
    std::size_t log_from_ = 0;
};

class MenuAdsRecorded : public MenuAds {
  protected:
    void SetUp() override { start(ads_); }
    testkit::RecordingAdsHost ads_;
};

// At 0.5 s a frame the period is 20 s. The load is frame 1 and 38 more make 39, still without a
// call; the next is the 40th, which asks for the ad and sets the timer back to 0.
TEST_F(MenuAdsRecorded, ThePeriodicAdComesOnEveryFortiethHalfSecondFrameAndShowsThePanel) {
    ok("dt 0.5\nload menu");  // the load's frame is the first
    EXPECT_EQ(one("shown " + std::string(kPanel)), "false");
    ok("frames 38");
    EXPECT_TRUE(ads_.calls.empty());
    mark_log();
    ok("frames 1");
    EXPECT_EQ(ads_.calls, std::vector<std::string>{"ADShowTable"});
    EXPECT_TRUE(has_line("ADShowTable"));
    EXPECT_EQ(one("shown " + std::string(kPanel)), "true");
    EXPECT_EQ(one("get /Ads.ShowAD.timer"), "0.0");

    // Hiding the panel leaves the timer alone: 39 more frames bring no call, and the 40th after
    // the first ad brings the second.
    ok("call /Menu OffADPlane");
    EXPECT_EQ(one("shown " + std::string(kPanel)), "false");
    ok("frames 39");
    EXPECT_EQ(ads_.calls.size(), 1u);
    ok("frames 1");
    EXPECT_EQ(ads_.calls.size(), 2u);
    EXPECT_EQ(one("shown " + std::string(kPanel)), "true");
}

TEST_F(MenuAdsRecorded, EachButtonMakesItsOneBridgeCallWithItsLogLine) {
    struct Case {
        const char* op;
        const char* call;  // what the ad layer is asked
        const char* line;  // the bridge's log line
    };
    const Case cases[] = {
        {"ShowNav", "ADShowNative", "ADShowNative"},
        {"ShowCp", "ShowCpVideoAd", "ADShowCpVideoAd"},
        {"ShowAwd", "ADShowAward \"250\"", "ADShowAward:250"},
        {"ShowMore", "MoreExciting", "ADShowMoreExciting"},
        {"ShowYS", "YinSiZhengCe", "YinSiZhengCe"},
    };
    ok("load menu");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        ads_.calls.clear();
        mark_log();
        ok(std::string("call /Ads ") + c.op);
        // Whole lists are compared, so an extra call or log line fails as surely as a missing one.
        // That is why both are cleared before each case.
        EXPECT_EQ(ads_.calls, std::vector<std::string>{c.call});
        EXPECT_EQ(log(), std::vector<std::string>{c.line});
    }
    // The calls the game never makes itself go out the same way; the farewell logs nothing.
    auto& show = *testkit::object_at(engine().world(), "Ads")->get_component<game::ShowAD>();
    ads_.calls.clear();
    mark_log();
    game::AdvertisingSystem::ADShowQuit(show);
    game::AdvertisingSystem::ADShowPop(show);
    game::AdvertisingSystem::ADShowSceneNative(show);
    game::AdvertisingSystem::ADShowMobileType(show);
    EXPECT_EQ(ads_.calls, (std::vector<std::string>{"ADShowQuit", "ADShowPop",
                                                    "ADShowSceneNative", "ADShowMobileType"}));
    EXPECT_EQ(log(),
              (std::vector<std::string>{"ADShowPop", "ADShowSceneNative", "ADShowMobileType"}));
}

// Calls the reward directly, with no ad involved: 100 coins and 250 make 350. Text_ENG carries the
// 金币 text and is checked under each language besides that language's own label.
TEST_F(MenuAdsRecorded, TheRewardAddsTwoHundredFiftyAndShowsItInBothCoinLabels) {
    struct Case {
        int language;
        const char* label;  // the coin label of that language
        const char* text;   // what it reads after 100 coins and the reward
    };
    const Case cases[] = {
        {0, "Text_ENG", "金币: 350"},
        {3, "Text_ESP", "MONEDAS: 350"},
        {9, "Text_FRA", "PIECES DE MONNAIE: 350"},
        {1, "Text_RU/Count", "350"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        prefs().set_int("language", c.language);
        prefs().set_int("coins", 100);
        // Loaded again for each case so that the menu starts with the language and coins just
        // written.
        ok("load menu");
        ok("call /Menu ReklamaRewards");
        EXPECT_EQ(prefs().get_int("coins"), 350);
        EXPECT_EQ(one("text " + std::string(kCoins) + c.label), "\"" + std::string(c.text) + "\"");
        EXPECT_EQ(one("text " + std::string(kCoins) + "Text_ENG"), "\"金币: 350\"");
    }
}

// The click only sends the request; coins are compared after the test has given the answer. Only
// Rewarded with the menu still loaded turns 100 into 350.
TEST_F(MenuAdsRecorded, TheRewardedCoinsButtonPaysOnlyForAnAdWatchedToItsEndInTheMenu) {
    struct Case {
        AdResult answer;
        bool leave_first;  // the player went to a level before the ad ended
        int coins;
    };
    const Case cases[] = {
        {AdResult::Rewarded, false, 350},  {AdResult::Skipped, false, 100},
        {AdResult::Closed, false, 100},    {AdResult::Unavailable, false, 100},
        {AdResult::Rewarded, true, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::ad_result_name(c.answer)) + (c.leave_first ? " left" : ""));
        prefs().set_int("coins", 100);
        ads_.calls.clear();
        ok("load menu");
        mark_log();
        ok("click " + std::string(kCoins) + "RewardedCoins");
        EXPECT_EQ(ads_.calls, std::vector<std::string>{"ADShowAward \"250\""});
        EXPECT_EQ(log(), std::vector<std::string>{"ADShowAward:250"});
        if (c.leave_first) ok("load dum1");
        // The answer must be accepted even when the menu is gone, otherwise the last case would
        // keep its 100 coins without testing anything.
        ASSERT_TRUE(ads_.answer(c.answer));
        EXPECT_EQ(prefs().get_int("coins"), c.coins);
    }
}

TEST_F(MenuAdsRecorded, TheCoolDownSchedulesOneEndHoweverOftenItStarts) {
    ok("load menu");
    ok("call /Menu reklama");
    EXPECT_EQ(one("get /Menu.mainmenu.Reklama"), "true");
    // The second start comes at 30 s and the check at 59.9 s. The end still belongs to the first
    // start, at 60 s, so 0.2 s later the flag is off.
    ok("run 30\ncall /Menu reklama\nrun 29.9");
    EXPECT_EQ(one("get /Menu.mainmenu.Reklama"), "true");
    ok("run 0.2");
    EXPECT_EQ(one("get /Menu.mainmenu.Reklama"), "false");
    // A second end, had the second start scheduled one, would come at 90 s.
    ok("call /Menu reklama\nrun 30");
    EXPECT_EQ(one("get /Menu.mainmenu.Reklama"), "true");
    // The cool-down begun at 60.1 s ends at 120.1 s; this run reaches 120.2 s.
    ok("run 30.1");
    EXPECT_EQ(one("get /Menu.mainmenu.Reklama"), "false");
}

// ---- The desktop's own cards ---------------------------------------------------------------

class HouseCards : public MenuAds {
  protected:
    // The order matters: attach() needs the engine that start() creates.
    void SetUp() override {
        start(host_);
        host_.attach(engine());
    }
    game::HouseAdsHost host_;
};

// The rewarded card lasts 5 s. The waiting case stops at 4.9 s to see that nothing is paid early,
// then passes the end with 0.2 s more; the other two close the card at once and keep 100 coins.
TEST_F(HouseCards, ARewardedCardPaysAtTheEndOfItsTimerAndSkippingPaysNothing) {
    struct Case {
        const char* how;  // "" waits for the end
        int coins;
    };
    for (const Case& c : {Case{"", 350}, Case{"gui-click Skip", 100}, Case{"escape", 100}}) {
        SCOPED_TRACE(c.how);
        prefs().set_int("coins", 100);
        ok("load menu");
        ok("click " + std::string(kCoins) + "RewardedCoins\nframes 1");
        ASSERT_NE(card(), nullptr);
        EXPECT_EQ(card()->ad.kind, game::HouseAd::Kind::Rewarded);
        const std::string texts = one("gui-texts");
        EXPECT_NE(texts.find("+250 coins"), std::string::npos) << texts;
        EXPECT_NE(texts.find("Skip"), std::string::npos) << texts;
        if (std::string(c.how) == "escape")
            ok("input key escape down\nframes 1\ninput key escape up\nframes 1");
        else if (*c.how)
            ok(std::string(c.how) + "\nframes 1");
        else
            ok("run 4.9");
        if (!*c.how) {
            EXPECT_EQ(prefs().get_int("coins"), 100);  // not yet
            ok("run 0.2");
        }
        EXPECT_EQ(card(), nullptr);
        EXPECT_EQ(prefs().get_int("coins"), c.coins);
        // The menu's own back key never heard the card's Escape: the main screen stays.
        EXPECT_EQ(one("shown /MenuUI/MainWindow"), "true");
    }
}

// Each case must outlast its own card, because a card left up would turn the next request away.
TEST_F(HouseCards, EachCallShowsItsKindOfCardForItsTimeAndOneCardAtATime) {
    struct Case {
        const char* op;  // of /Ads
        game::HouseAd::Kind kind;
        float seconds;
        float close_after;
    };
    using K = game::HouseAd::Kind;
    const Case cases[] = {
        {"ShowCp", K::Interstitial, 8, 3},
        {"ShowMore", K::Page, 20, 0},
        {"ShowYS", K::Page, 20, 0},
        {"ShowNav", K::Strip, 8, 0},
        {"ShowAwd", K::Rewarded, 5, 0},
    };
    ok("load menu");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        ok(std::string("call /Ads ") + c.op + "\nframes 1");
        ASSERT_NE(card(), nullptr);
        EXPECT_EQ(card()->ad.kind, c.kind);
        EXPECT_EQ(card()->ad.close_after, c.close_after);
        // A second request while it is up shows nothing.
        mark_log();
        ok("call /Ads ShowMore");
        const std::vector<std::string> lines = log();
        // The first line is the bridge's own, written for every ShowMore; the second is the host's
        // refusal.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1], "ads: MoreExciting (another card is up)");
        if (c.close_after > 0) {  // the close button does not work yet, and says when it will
            // Read one frame after the card opens, so the countdown still shows the full 3
            // seconds.
            const std::string texts = one("gui-texts");
            EXPECT_NE(texts.find("Close in " + std::to_string(int(c.close_after))),
                      std::string::npos)
                << texts;
        }
        // A tenth of a second past the card's time, 8.1 s for ShowCp, with no press to close it.
        ok("run " + std::to_string(c.seconds + 0.1f));
        EXPECT_EQ(card(), nullptr) << "held the game past its timer";
    }
}

TEST_F(HouseCards, AFullScreenCardTakesThePressesBelowItAndAStripDoesNot) {
    ok("load menu");
    ok("call /Ads ShowYS\nframes 1");
    ASSERT_NE(card(), nullptr);
    // A page has a close_after of 0, so its button already works on the first frame.
    ok("gui-click " + std::string(game::HouseAdCard::kClose) + "\nframes 1");
    EXPECT_EQ(card(), nullptr);

    ok("call /Ads ShowNav\nframes 1");
    ASSERT_NE(card(), nullptr);
    // The strip is built without the Sheet object, and the click on the options button below must
    // open its panel while the strip is up.
    EXPECT_EQ(testkit::object_at(engine().world(), "HouseAd/Sheet"), nullptr);
    ok("click /MenuUI/MainWindow/MainButtons/OptionsButton\nframes 1");
    EXPECT_EQ(one("shown /MenuUI/MainWindow/OptionsPanel"), "true");
    ok("gui-click X\nframes 1");
    EXPECT_EQ(card(), nullptr);
}

// The menu asks every 20 s. The ask at 60 s is the first to show a card, and the next allowed one
// is 180 s later, at 240 s; the runs add up to 60.1, 66.2, 236.2 and 241.2 s.
TEST_F(HouseCards, PeriodicCardsWaitAMinuteThenComeAtMostEveryThreeMinutes) {
    ok("load menu");
    mark_log();
    ok("run 40.1");  // two periodic asks, at 20 and 40 s: too early
    EXPECT_EQ(card(), nullptr);
    EXPECT_TRUE(has_line("ads: ADShowTable (not now)"));
    ok("run 20");  // 60 s
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->ad.kind, game::HouseAd::Kind::Interstitial);
    // Copied, because this card is gone by the time the titles are compared.
    const std::string first = card()->ad.title;
    ok("run 6.1");  // it ends itself
    EXPECT_EQ(card(), nullptr);
    ok("run 170");  // asks at 80 .. 220 s: within three minutes of the last
    EXPECT_EQ(card(), nullptr);
    ok("run 5");  // the ask at 240 s
    ASSERT_NE(card(), nullptr);
    EXPECT_NE(card()->ad.title, first);  // the cards take turns
}

TEST_F(HouseCards, ACardGoesWithItsSceneAndPaysNothing) {
    prefs().set_int("coins", 100);
    ok("load menu");
    ok("call /Ads ShowAwd\nframes 1");
    ASSERT_NE(card(), nullptr);
    // 5.2 s is longer than the rewarded card's 5 s, so a timer that survived the scene change
    // would have paid by now.
    ok("load dum1\nrun 5.2");
    EXPECT_EQ(card(), nullptr);
    EXPECT_EQ(prefs().get_int("coins"), 100);
    // The host must also forget the card, not just lose its object, or it would count as still
    // showing.
    EXPECT_FALSE(host_.showing());
}

TEST_F(HouseCards, UnknownMethodsAndDeviceQuestionsShowNothing) {
    ok("load menu");
    mark_log();
    // Starts as Rewarded, a value neither call should give, so the checks prove that the callback
    // ran before call() returned.
    AdResult got = AdResult::Rewarded;
    host_.call("NoSuchAd", {"1"}, [&](AdResult r) { got = r; });
    EXPECT_EQ(got, AdResult::Unavailable);
    host_.call("ADShowMobileType", {}, [&](AdResult r) { got = r; });
    EXPECT_EQ(got, AdResult::Closed);
    // The host is called directly, past the bridge, so only its own "ads:" lines appear.
    EXPECT_EQ(log(), (std::vector<std::string>{"ads: NoSuchAd \"1\" (no such method)",
                                               "ads: ADShowMobileType (nothing to show)"}));
    EXPECT_EQ(card(), nullptr);
}

// The log is read once after the load so that the second read holds only the button's lines: the
// bridge's, then the host's. The coins stay at 100, as this host's answer earns no reward.
TEST(LoggingAds, AHeadlessRunWritesEveryCallAndAnswersAtOnce) {
    game::register_types();
    engine::LoggingAdsHost ads;
    engine::EngineOptions o = testkit::engine_options();
    o.ads = &ads;
    testkit::GameSession game(o);
    game.engine().prefs().set_int("ad", 0);
    game.engine().prefs().set_int("coins", 100);
    game.ok("load menu\nlog");
    game.ok("call /Menu Get250Coins");
    const std::vector<std::string> lines = game.ok("log");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], R"(["ADShowAward:250","ads: ADShowAward \"250\""])");
    EXPECT_EQ(game.engine().prefs().get_int("coins"), 100);
}

}  // namespace
