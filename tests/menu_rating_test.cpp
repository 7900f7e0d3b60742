// The menu's rating prompt and reminder against a recording device: when the dialog is
// offered, what each answer stores and what that does to the next start of the menu, the
// reminder per language, and the store link of each flavour.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/device/device_host.h"
#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "game/menu/mainmenu.h"
#include "game/menu/menu_rating.h"
#include "game/menu/store_links.h"
#include "game/register_types.h"
#include "game_session.h"
#include "recording_device_host.h"
#include "temp_dir.h"
#include "test_options.h"

namespace {

using engine::RatingResult;

// A stand-in for the menu controller: its start offers the dialog, then sets the reminder.
class RatingMenu : public engine::Component {
  public:
    // The rating part is built with a reference to this component, so it belongs to this one menu
    // and goes away with it.
    game::MenuRating rating{*this};
    // The dialog comes before the reminder, the same order the real menu scene is held to further
    // down. The reminder is set whether or not the dialog was due.
    void start() override {
        if (rating.offer_due()) rating.rate();
        rating.notifikace();
    }
    // Binds members of the inner rating part as if they were the component's own, so callers use
    // the flat names without knowing about the part.
    static void bind(engine::ClassBinder<RatingMenu>& b) {
        b.field("amazon", &RatingMenu::rating, &game::MenuRating::amazon)
            .method("OnRatePopUpClose", &RatingMenu::rating, &game::MenuRating::OnRatePopUpClose);
    }
};

// Drives the rating part alone, with no scene: every start is a new menu object in the same
// engine, so the stored profile carries over from one start to the next.
class MenuRatingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game::register_types();
        // The initialiser of a function's static runs once per process, which keeps later tests
        // from registering the class again.
        static bool once = [] {
            engine::ClassDb::global().add<RatingMenu>("RatingMenu");
            return true;
        }();
        (void)once;
        engine::EngineOptions o = testkit::engine_options();
        // Has to be set before the engine is built from these options; without it the dialogs and
        // reminders would not be recorded.
        o.device = &device_;
        engine_ = std::make_unique<engine::Engine>(o);
    }

    engine::Prefs& prefs() { return engine_->prefs(); }
    // Sets the three stored values that together decide whether the dialog is due.
    void profile(int coins, int show_toast, int remind_value) {
        prefs().set_int("coins", coins);
        prefs().set_int("showToast", show_toast);
        prefs().set_int("remindValue", remind_value);
    }
    // One start of the menu; the menu object of the last start goes away first.
    RatingMenu* start_menu(bool amazon = false) {
        // Must go before the pointer is overwritten, or the old menu would stay in the world
        // beside the new one.
        if (menu_) engine_->world().destroy(*menu_);
        menu_ = engine_->world().create_object("Menu");
        auto* m = menu_->add_component<RatingMenu>();
        // Set before the frame below, because start() runs in that frame and the dialog takes its
        // store link from this flag.
        m->rating.amazon = amazon;
        engine_->frame(1.0 / 60);
        return m;
    }
    // Counts every dialog since the device was last cleared, answered or not, so tests that start
    // twice expect running totals.
    std::size_t dialogs() const { return device_.of("rate_dialog").size(); }

    // Declared before the engine, and therefore destroyed after it, because the engine keeps using
    // this device by pointer.
    testkit::RecordingDeviceHost device_;
    std::unique_ptr<engine::Engine> engine_;
    // The world owns the object. A test that destroys it must reset this to null, or the next
    // start would destroy it a second time.
    engine::Object* menu_ = nullptr;
};

TEST_F(MenuRatingTest, TheDialogIsOfferedOnlyAboveTheCoinsAndTheRemindValue) {
    struct Case {
        int coins, show_toast, remind_value;
        bool offered;
    };
    // Offered when showToast is 0 and the coins exceed both 2500 and remindValue. Both limits are
    // strict: 2500 is refused and 2501 accepted, and 2600 against a remindValue of 2600 is refused
    // while 2599 is accepted. In the last row -3000 is above -4000 but still far below 2500.
    const Case cases[] = {
        {2600, 0, 0, true},    {2500, 0, 0, false},   {2501, 0, 0, true},
        {2600, 1, 0, false},   {2600, 0, 600, true},  {2600, 0, 2600, false},
        {2600, 0, 2599, true}, {100000, 1, 0, false}, {0, 0, 0, false},
        {2600, 2, 0, false},   {2600, 0, -5, true},   {-3000, 0, -4000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("coins " + std::to_string(c.coins) + ", showToast " +
                     std::to_string(c.show_toast) + ", remindValue " +
                     std::to_string(c.remind_value));
        device_.clear();
        profile(c.coins, c.show_toast, c.remind_value);
        start_menu();
        EXPECT_EQ(dialogs(), c.offered ? 1u : 0u);
        // Closes whatever is still waiting, so that no dialog carries over into the next case;
        // "closed" stores nothing.
        while (device_.answer(RatingResult::Closed)) {
        }
    }
}

TEST_F(MenuRatingTest, EachAnswerDecidesWhetherTheNextStartAsksAgain) {
    struct Case {
        RatingResult answer;
        int show_toast, remind_value;
        bool asked_again;
    };
    // Remind stores 600, which 2600 coins still exceed, so the next start asks again. Only Rated
    // and Declined set showToast, and that alone stops the dialog.
    const Case cases[] = {
        {RatingResult::Remind, 0, 600, true},  {RatingResult::Rated, 1, 0, false},
        {RatingResult::Declined, 1, 0, false}, {RatingResult::Yes, 0, 0, true},
        {RatingResult::No, 0, 0, true},        {RatingResult::Closed, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::rating_result_name(c.answer)));
        device_.clear();
        profile(2600, 0, 0);
        start_menu();
        ASSERT_EQ(dialogs(), 1u);
        ASSERT_TRUE(device_.answer(c.answer));
        EXPECT_EQ(prefs().get_int("showToast"), c.show_toast);
        EXPECT_EQ(prefs().get_int("remindValue"), c.remind_value);
        EXPECT_EQ(prefs().get_int("coins"), 2600);
        start_menu();
        // The device is not cleared between the two starts, so the first dialog is still counted:
        // 2 means asked again, 1 means not.
        EXPECT_EQ(dialogs(), c.asked_again ? 2u : 1u);
        while (device_.answer(RatingResult::Closed)) {
        }
        // Rated or declined is for good, however rich the player becomes.
        if (!c.asked_again) {
            // Far above both coin limits yet within a 32-bit int, so only showToast can be holding
            // the dialog back.
            prefs().set_int("coins", 2'000'000'000);
            start_menu();
            EXPECT_EQ(dialogs(), 1u);
        }
    }
}

TEST_F(MenuRatingTest, AnAnswerOutsideTheSixOrAfterTheMenuWentStoresNothing) {
    profile(2600, 0, 0);
    RatingMenu* m = start_menu();
    // Calls the answer operation directly with codes on either side of the valid ones; the dialog
    // itself stays open for the late answer below.
    m->rating.OnRatePopUpClose(7);
    m->rating.OnRatePopUpClose(-1);
    EXPECT_EQ(prefs().get_int("showToast"), 0);
    EXPECT_EQ(prefs().get_int("remindValue"), 0);
    // The scene went while the dialog was up: the late answer finds no menu.
    engine_->world().destroy(*menu_);
    menu_ = nullptr;
    engine_->frame(1.0 / 60);
    // The device still holds the dialog and delivers the answer, so this succeeds; it is the
    // menu's side that must ignore it.
    ASSERT_TRUE(device_.answer(RatingResult::Rated));
    EXPECT_EQ(prefs().get_int("showToast"), 0);
}

TEST_F(MenuRatingTest, TheDialogCarriesTheTitleTheMessageAndTheFlavoursStoreLink) {
    profile(2600, 0, 0);
    start_menu(false);
    // The first dialog was left unanswered and stored nothing, so the same profile is due again
    // and the second dialog differs by flavour only.
    start_menu(true);
    const auto shown = device_.of("rate_dialog");
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& c : shown) {
        EXPECT_EQ(c.dialog.title, "Rate Us");
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(c.dialog.message.rfind("Do you like the game? Please support us", 0), 0u);
        EXPECT_NE(c.dialog.message.find("THX!\n\n PT: Você gosta do jogo?"), std::string::npos);
        EXPECT_NE(c.dialog.message.find("Terima kasih!\n\n ES: Si te gusta"), std::string::npos);
        EXPECT_NE(c.dialog.message.find("GRACIAS\n\n FR: Si vous aimez"), std::string::npos);
        // The distance from the last match to the end equals the length of the phrase, so the
        // message ends exactly there. Both sides count bytes, so the accented letters do not upset
        // it.
        EXPECT_EQ(c.dialog.message.size() - c.dialog.message.rfind("S'il vous plaît essayer"),
                  std::string("S'il vous plaît essayer nos autres jeux. MERCI").size());
    }
    EXPECT_EQ(shown[0].dialog.store_link,
              std::string("market://details?id=") + game::store_links::kAndroidPackage);
    EXPECT_EQ(shown[1].dialog.store_link, game::store_links::kAmazon);
    EXPECT_NE(shown[0].dialog.store_link, shown[1].dialog.store_link);
    // The device, not the menu, opens the link: answering never opens it here.
    ASSERT_TRUE(device_.answer(RatingResult::Rated));
    EXPECT_TRUE(device_.of("open_url").empty());
}

TEST_F(MenuRatingTest, EveryStartReplacesTheReminderInTheLanguageOfTheProfile) {
    // Indexed by the stored language number. Held as optionals so that they compare directly with
    // what reminder_text returns.
    const std::optional<std::string> texts[] = {
        "Please come and play with puppy",
        "Пожалуйста, приходите и играть с щенком",
        "Por favor, venha e jogar com cao",
        "Por favor, venir a jugar con el perro",
        "Gelip kopegi ile oynamak Lutfen",
        "Prosze przyjsc i bawic sie z psem",
        "Si prega di venire a giocare con il cane",
        "Bitte kommen und mit dem Hund spielen",
        "Silakan datang dan bermain dengan anjing",
        "S'il vous plait venir jouer avec un chien",
    };
    // Runs past both ends of the ten languages, to cover a stored number that has no text.
    for (int language = -1; language <= 12; ++language) {
        SCOPED_TRACE("language " + std::to_string(language));
        device_.clear();
        prefs().set_int("language", language);
        start_menu();
        const bool known = language >= 0 && language < 10;
        if (!known) {
            // An unknown language still cancels the old reminder but schedules no new one. No
            // dialog appears in these lists because the coins are never set here.
            EXPECT_EQ(device_.names(), std::vector<std::string>{"cancel_all"});
            continue;
        }
        ASSERT_EQ(device_.names(), (std::vector<std::string>{"cancel_all", "next_id", "schedule"}));
        // The third call recorded, after the cancelling and the request for an id; the check above
        // guarantees that it exists.
        const engine::Notification& n = device_.calls[2].notification;
        EXPECT_EQ(n.text, *texts[language]);
        EXPECT_EQ(n.title, "Barkhollow");
        // Two days: 2 x 24 x 3600 seconds.
        EXPECT_EQ(n.delay_seconds, 172800.0);
        EXPECT_EQ(n.sound, "pes");
        EXPECT_EQ(n.icon, "pes64");
        // The id is the one the device's factory handed out for it.
        EXPECT_GT(n.id, 100);
        EXPECT_EQ(game::reminder_text(language), texts[language]);
    }
}

TEST_F(MenuRatingTest, WithoutADeviceDialogNothingIsStoredAndTheGameGoesOn) {
    // A separate engine whose options name no device, unlike the fixture's.
    engine::Engine silent(testkit::engine_options());
    silent.prefs().set_int("coins", 2600);
    auto* m = silent.world().create_object("Menu")->add_component<RatingMenu>();
    silent.frame(1.0 / 60);
    silent.frame(1.0 / 60);
    EXPECT_EQ(silent.prefs().get_int("showToast"), 0);
    EXPECT_EQ(silent.prefs().get_int("remindValue"), 0);
    EXPECT_TRUE(m->rating.offer_due());  // asked again at the next start
}

// The real menu scene: its start offers the dialog (step 8) before it replaces the reminder
// (step 12), through the bound operations, and the scene's flavour picks the link.
class MenuRatingScene : public ::testing::Test {
  protected:
    void SetUp() override { session(BH_DATA_DIR); }
    // Replaces the running game with one on other data while keeping the same recording device, so
    // a test can switch to another scene directory.
    void session(const std::filesystem::path& data) {
        engine::EngineOptions o = testkit::engine_options(data);
        o.device = &device_;
        game_ = std::make_unique<testkit::GameSession>(o);
    }
    engine::Prefs& prefs() { return game_->engine().prefs(); }
    // Loads the scene afresh within one session, so what an earlier start or answer stored is
    // still there.
    void start_menu() { game_->ok("load menu\nframes 1"); }

    testkit::RecordingDeviceHost device_;
    std::unique_ptr<testkit::GameSession> game_;
};

TEST_F(MenuRatingScene, TheMenuAsksOnceAStartUntilRatedAndSetsTheReminderAfter) {
    start_menu();  // the first start fills the profile
    // No dialog among these calls: a new profile does not have the coins for it.
    EXPECT_EQ(device_.names(), (std::vector<std::string>{"cancel_all", "next_id", "schedule"}));
    prefs().set_int("coins", 2600);
    prefs().set_int("language", 5);
    device_.clear();
    start_menu();
    ASSERT_EQ(device_.names(),
              (std::vector<std::string>{"rate_dialog", "cancel_all", "next_id", "schedule"}));
    EXPECT_EQ(device_.calls[0].dialog.store_link,
              std::string("market://details?id=") + game::store_links::kAndroidPackage);
    EXPECT_EQ(device_.calls[3].notification.text, "Prosze przyjsc i bawic sie z psem");
    // The scene's flag and the answer operation are the part's, under their flat names.
    game_->ok("call /Menu.mainmenu OnRatePopUpClose 3");
    // Code 3 is the Remind answer, given here through the scene's operation and not through the
    // device.
    EXPECT_EQ(prefs().get_int("remindValue"), 600);
    EXPECT_EQ(game_->ok("get /Menu.mainmenu.amazon"), std::vector<std::string>{"false"});
    // That call went round the device, so its dialog is still waiting and has to be answered
    // before the next start.
    ASSERT_TRUE(device_.answer(RatingResult::Remind));
    device_.clear();
    start_menu();
    EXPECT_EQ(device_.of("rate_dialog").size(), 1u);
    ASSERT_TRUE(device_.answer(RatingResult::Rated));
    EXPECT_EQ(prefs().get_int("showToast"), 1);
    device_.clear();
    start_menu();
    EXPECT_EQ(device_.of("rate_dialog").size(), 0u);
    // Rating the game ends the dialog only; each start still sets the reminder.
    EXPECT_EQ(device_.of("schedule").size(), 1u);
}

TEST_F(MenuRatingScene, AMenuOfTheAmazonBuildCarriesTheAmazonLink) {
    session(std::filesystem::path(BH_FIXTURE_DIR) / "scenes/rating");
    prefs().set_int("ad", 0);  // a returning player: the first start leaves the coins alone
    prefs().set_int("coins", 2600);
    game_->ok("load amazon_menu\nframes 1");
    const auto shown = device_.of("rate_dialog");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].dialog.store_link, game::store_links::kAmazon);
}

// The headless game has no screen: the menu's dialog answers "closed" (nothing stored) and
// every request lands in the engine's log.
TEST(MenuRatingBinary, AHeadlessRunWritesTheDialogAndTheReminderToItsLog) {
    testkit::TempDir dir("bh-rating");
    // The temporary stream is destroyed at the end of this statement, which writes out and closes
    // the script before the runner opens it.
    std::ofstream(dir.file("script.txt")) << "load menu\n"
                                             "pref set coins int 2600\n"
                                             "pref set language int 5\n"
                                             "log\n"
                                             "load menu\n"
                                             "log\n"
                                             "pref get showToast\n"
                                             "pref get remindValue\n";
    // Errors are discarded so that the pipe carries only the replies to the script; the profile
    // lives in the temporary directory and starts out empty.
    const std::string cmd = std::string(BH_RUNNER_PATH) + " --headless --profile " +
                            dir.file("profile.db").string() + " --data " + BH_DATA_DIR +
                            " --script " + dir.file("script.txt").string() + " 2>/dev/null";
    FILE* pipe = ::popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<std::string> lines;
    char buf[4096];
    // One entry per line, newline included. A reply longer than 4095 bytes would be split in two
    // and upset the count below.
    while (std::fgets(buf, sizeof buf, pipe))
        lines.emplace_back(buf);
    ASSERT_EQ(::pclose(pipe), 0);
    // Only the two "log" and the two "pref get" commands answer. The second log reply covers the
    // second load, the one made with enough coins.
    ASSERT_EQ(lines.size(), 4u);
    const std::string& menu_log = lines[1];
    // The quotes are expected with a backslash before each, because the log reply prints them
    // escaped.
    for (const char* part :
         {"device: rate dialog \\\"Rate Us\\\" for market://details?id=", ": no screen, closed",
          "device: notifications cancelled",
          "\\\"Barkhollow\\\": \\\"Prosze przyjsc i bawic sie z psem\\\" in 172800 s (sound pes, "
          "icon pes64)"})
        EXPECT_NE(menu_log.find(part), std::string::npos) << part << " in " << menu_log;
    EXPECT_EQ(lines[2], "0\n");
    EXPECT_EQ(lines[3], "0\n");
}

}  // namespace
