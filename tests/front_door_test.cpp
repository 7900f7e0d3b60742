// The way in played as a new player would, through the runner on the real data: the start
// screen brings up the menu, the first-run language window takes a language, the shop sells a
// hat and the pet wears it, the level window starts the first house, the house is played to
// its end screen, and its menu button leads back to a menu that shows what was earned.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widget.h"
#include "game_session.h"
#include "house_player.h"
#include "test_options.h"

namespace {
using nlohmann::json;

const std::string kMain = "MenuUI/MainWindow/";
const std::string kFrame = kMain + "WardrobeFrame/";
const std::string kLevels = "MenuUI/LevelWindow/Page0/";

class FrontDoor : public ::testing::Test {
  protected:
    void SetUp() override {
        // The session's profile lives in memory: every run starts as a fresh installation.
        game_ = std::make_unique<testkit::GameSession>(BH_DATA_DIR);
        player_ = std::make_unique<play::HousePlayer>(game_->runner(), game_->out(), game_->err());
    }

    std::vector<std::string> ok(const std::string& script) {
        std::vector<std::string> lines;
        EXPECT_TRUE(player_->ok(script, &lines)) << player_->failure();
        return lines;
    }
    json one(const std::string& line) {
        const std::vector<std::string> out = ok(line);
        return out.empty() ? json() : json::parse(out.back());
    }
    bool shown(const std::string& target) { return one("shown " + target) == true; }
    json pref(const std::string& key) { return one("pref get " + key); }
    std::string text(const std::string& target) {
        const json t = one("text " + target);
        return t.is_string() ? t.get<std::string>() : "";
    }
    std::string scene() { return one("scene").get<std::string>(); }

    // A finger on the button: it must be what a press at its middle reaches (not hidden under
    // a window or a shade), then it is tapped.
    void tap(const std::string& path) {
        SCOPED_TRACE("tap " + path);
        engine::Object* button = testkit::object_at(game_->engine().world(), path);
        ASSERT_NE(button, nullptr);
        engine::UiSystem& ui = game_->engine().ui();
        const engine::Widget* hit = ui.widget_at(ui.rect_of(*button).center());
        ASSERT_NE(hit, nullptr) << "nothing takes a press there";
        const engine::Object* o = &hit->object();
        while (o && o != button)
            o = o->parent();
        ASSERT_EQ(o, button) << "a press there reaches " << hit->object().path();
        ok("click " + path);
    }

    // Lets the game run until `scene` is active (a load takes a few frames, as many as its
    // objects need), at most `limit` seconds of game time, and one frame more: the scene's
    // objects start in the frame after it swaps in.
    void run_until_scene(const std::string& name, double limit = 10) {
        for (double t = 0; t < limit && scene() != name; t += 0.1)
            ok("run 0.1");
        ASSERT_EQ(scene(), name);
        ok("frames 1");
    }

    int stars_shown(int level) {
        int n = 0;
        for (int s = 0; s < 3; ++s)
            n += shown(kLevels + "Level" + std::to_string(level) + "/" + std::to_string(level) +
                       "/Star" + std::to_string(s));
        return n;
    }

    std::unique_ptr<testkit::GameSession> game_;
    std::unique_ptr<play::HousePlayer> player_;
};

TEST_F(FrontDoor, ANewPlayerDressesThePetPlaysTheFirstHouseAndComesBackToTheMenu) {
    // The start screen loads the menu behind its bar; the menu's first start fills the profile.
    ok("load start");
    run_until_scene("menu");
    std::string log = ok("log").front();
    EXPECT_NE(log.find("Loading complete"), std::string::npos) << log;
    EXPECT_EQ(pref("languageOkno"), 1);
    EXPECT_EQ(pref("coins"), 0);
    EXPECT_EQ(pref("level2"), 4);

    // The first-run language window is up; French changes the captions at once.
    ASSERT_TRUE(shown("MenuUI/LanguageWindow/LanguageButtons"));
    EXPECT_TRUE(shown(kMain + "MainButtons/PlayButton/Text_ENG"));
    tap("MenuUI/LanguageWindow/LanguageButtons/Panel/Lang_FRA");
    ok("frames 1");
    EXPECT_EQ(pref("language"), 9);
    EXPECT_EQ(pref("languageOkno"), 0);
    EXPECT_FALSE(shown("MenuUI/LanguageWindow/LanguageButtons"));
    EXPECT_FALSE(shown(kMain + "MainButtons/PlayButton/Text_ENG"));
    EXPECT_TRUE(shown(kMain + "MainButtons/PlayButton/Text_FRA"));
    EXPECT_EQ(text(kMain + "MainButtons/PlayButton/Text_FRA"), "JOUER");
    EXPECT_TRUE(shown(kMain + "CoinPanel/Text_FRA"));
    EXPECT_EQ(text(kMain + "CoinPanel/Text_FRA"), "PIECES DE MONNAIE: 0");

    // A fresh profile has no coins and a hat costs 500; the house is played after the shop so
    // that its pay shows on the way back, so the coins for the hat are granted here.
    ok("pref set coins int 650\nrun 1.1");
    EXPECT_EQ(text(kMain + "CoinPanel/Text_FRA"), "PIECES DE MONNAIE: 650");

    // The hats: round past the last one and back to hat 2, which is for sale.
    tap(kMain + "WardrobeRow/Category1");
    ok("frames 1");
    for (const char* arrow : {"ArrowRightHat", "ArrowRightHat", "ArrowRightHat", "ArrowLeftHat"}) {
        tap(kFrame + arrow);
        ok("frames 1");
    }
    EXPECT_EQ(one("get Menu.mainmenu.index2"), 2);
    EXPECT_TRUE(shown("MenuPet/Model/Head/Hats/Hat2"));
    EXPECT_FALSE(shown("MenuPet/Model/Head/Hats/Hat3"));
    EXPECT_FALSE(shown(kFrame + "ChooseHat"));
    tap(kFrame + "BuyHat");
    ok("frames 1");
    EXPECT_EQ(pref("coins"), 150);
    EXPECT_EQ(pref("cepice2"), 1);
    EXPECT_EQ(text(kMain + "CoinPanel/Text_FRA"), "PIECES DE MONNAIE: 150");
    tap(kFrame + "ChooseHat");
    ok("frames 1");
    EXPECT_EQ(pref("cepice"), 2);
    EXPECT_TRUE(shown("MenuPet/Model/Head/Hats/Hat2"));
    // Back on the main screen, the wardrobe's row is there again and the shop is closed.
    EXPECT_TRUE(shown(kMain + "MainButtons/PlayButton"));
    EXPECT_FALSE(shown(kFrame + "BuyHat"));

    // The level window; level 2 is locked, level 1's button starts the first house.
    tap(kMain + "MainButtons/PlayButton");
    ok("frames 1");
    ASSERT_TRUE(shown("MenuUI/LevelWindow"));
    EXPECT_TRUE(shown(kLevels + "Level2/Lock"));
    EXPECT_FALSE(shown(kLevels + "Level2/Play"));
    EXPECT_EQ(stars_shown(1), 0);
    ok("pref set single int 0");  // the button, not the first start, must store it
    tap(kLevels + "Level1/Play");
    ok("frames 1");
    EXPECT_EQ(pref("single"), 1);
    EXPECT_TRUE(shown("MenuUI/Loading/LoadingBar"));
    EXPECT_TRUE(shown("MenuUI/Loading/LoadingBar/Caption/Text_FRA"));
    run_until_scene("dum1");
    log = ok("log").front();
    EXPECT_NE(log.find("load done"), std::string::npos) << log;
    // The pet wears in the level what it wore in the menu.
    EXPECT_TRUE(shown("Pet/Model/Head/Hats/Hat2"));
    EXPECT_FALSE(shown("Pet/Model/Head/Hats/Hat3"));

    // The toy blocks pay once when bumped: the house's quests alone earn no star, so the
    // player bumps them first, and the stars on the way back mean something.
    for (const std::string& toy : player_->targets("tagged ObjectZem")) {
        const json p = one("get " + toy + ".position");
        ok("teleport #Player " + std::to_string(p[0].get<float>()) + " " +
           std::to_string(p[1].get<float>()) + " " + std::to_string(p[2].get<float>()) +
           "\nrun 0.4");
    }
    const int toys = one("get #Player.kockaskript.skore").get<int>();
    EXPECT_GT(toys, 0);
    // Then played to the end with the house player's moves.
    ASSERT_TRUE(player_->play_loaded()) << player_->failure();
    ASSERT_TRUE(shown("UIRoot/EndScreen"));
    log = ok("log").front();
    EXPECT_NE(log.find("KONEC"), std::string::npos) << log;
    const int score = one("get #Player.kockaskript.skore").get<int>();
    EXPECT_EQ(text("UIRoot/Score/ScoreLabel"), std::to_string(score));
    ASSERT_GT(score, toys);
    const int stars = score > 400 ? 3 : score > 300 ? 2 : score > 200 ? 1 : 0;
    ASSERT_GT(stars, 0) << score << " points: the menu's stars would show nothing either way";
    EXPECT_EQ(pref("coins"), 150 + score);
    EXPECT_EQ(pref("level1"), stars) << score;
    EXPECT_EQ(pref("level2"), 0);

    // The end screen's menu button; the menu shows the pay, the stars and the open level 2.
    tap("UIRoot/EndScreen/Panel/MenuButton");
    run_until_scene("menu");
    ok("run 1.1");
    EXPECT_EQ(one("timescale"), 1.0);
    EXPECT_FALSE(shown("MenuUI/LanguageWindow/LanguageButtons"));
    EXPECT_TRUE(shown(kMain + "CoinPanel/Text_FRA"));
    EXPECT_EQ(text(kMain + "CoinPanel/Text_FRA"),
              "PIECES DE MONNAIE: " + std::to_string(150 + score));
    EXPECT_TRUE(shown("MenuPet/Model/Head/Hats/Hat2"));
    tap(kMain + "MainButtons/PlayButton");
    ok("frames 1");
    EXPECT_EQ(stars_shown(1), stars) << score;
    EXPECT_FALSE(shown(kLevels + "Level2/Lock"));
    EXPECT_TRUE(shown(kLevels + "Level2/Play"));
    EXPECT_TRUE(shown(kLevels + "Level3/Lock"));
}

}  // namespace
