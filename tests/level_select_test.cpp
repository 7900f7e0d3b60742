// Level selection in the real menu through the runner: the level window and its pages, the
// stars and locks on the level buttons, starting a level behind the loading bar, the
// multiplayer wait's countdown, and the start scene that brings up the menu; plus the two
// level components that show objects by game type.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log_buffer.h"
#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "game/ads/music_player.h"
#include "game/menu/mainmenu.h"
#include "game_session.h"
#include "test_options.h"

namespace {

using game::mainmenu;

std::filesystem::path fs_fixture() {
    return std::filesystem::path(BH_FIXTURE_DIR) / "scenes" / "game_type";
}

class LevelSelectTest : public ::testing::Test {
  protected:
    void SetUp() override { game_ = std::make_unique<testkit::GameSession>(BH_DATA_DIR); }

    std::vector<std::string> ok(const std::string& script) { return game_->ok(script); }
    engine::Engine& engine() { return game_->engine(); }
    mainmenu& open_menu() {
        ok("load menu\nframes 1");
        return *testkit::object_at(engine().world(), "Menu")->get_component<mainmenu>();
    }
    engine::Object* at(std::string_view path) { return testkit::object_at(engine().world(), path); }
    static bool shown(const engine::ObjectRef& r) { return r && r->active_in_hierarchy(); }
    std::string scene() { return engine().scenes().active_scene(); }

    std::unique_ptr<testkit::GameSession> game_;
};

TEST_F(LevelSelectTest, TheLevelWindowOpensPagesAndCloses) {
    mainmenu& m = open_menu();
    ok("log\nclick MenuUI/MainWindow/MainButtons/PlayButton");
    // The button's "play" reaches every component of the menu's object, and nothing else
    // there may answer to it (a sound source would try to play its empty clip).
    EXPECT_EQ(ok("log")[0], "[]");
    EXPECT_TRUE(shown(m.okno[1]));
    EXPECT_FALSE(shown(m.okno[0]));
    EXPECT_FALSE(shown(m.partikly));
    EXPECT_FALSE(shown(engine::ObjectRef(&m.SetQualityLevelSlider->object())));
    for (std::size_t i = 26; i <= 30; ++i)
        EXPECT_FALSE(m.tlacitka[i]->active_self()) << i;
    ASSERT_EQ(m.levels().levelyy.size(), 2u);
    const engine::ObjectRef p0 = m.levels().levelyy[0], p1 = m.levels().levelyy[1];
    EXPECT_TRUE(shown(p0));
    EXPECT_FALSE(shown(p1));

    const std::string next = "click MenuUI/LevelWindow/NextPage";
    ok(next);
    EXPECT_FALSE(shown(p0));
    EXPECT_TRUE(shown(p1));
    ok(next);
    EXPECT_TRUE(shown(p0));
    EXPECT_FALSE(shown(p1));

    ok("click MenuUI/LevelWindow/Back");
    EXPECT_FALSE(shown(m.okno[1]));
    EXPECT_TRUE(shown(m.okno[0]));
    EXPECT_TRUE(shown(m.partikly));
    EXPECT_FALSE(p0->active_self());
    EXPECT_FALSE(p1->active_self());
    // Both pages stay hidden until paging shows one again.
    ok("call Menu play");
    EXPECT_FALSE(p0->active_self());
    EXPECT_FALSE(p1->active_self());
    ok(next);
    EXPECT_TRUE(shown(p1));
}

TEST_F(LevelSelectTest, StarsAndLocksFollowTheLevelStates) {
    struct Case {
        int level;
        int state;
        int stars;
        bool lock;  // levels 2 to 7 only
    };
    const Case cases[] = {{1, 0, 0, false},  {2, 4, 3, true},   {3, 2, 2, false},
                          {5, 1, 1, false},  {7, 3, 3, false},  {9, 2, 2, false},
                          {12, 4, 3, false}, {19, 3, 3, false}, {10, 0, 0, false}};
    ok("load menu");  // the first start, then the states under test
    for (const Case& c : cases)
        ok("pref set level" + std::to_string(c.level) + " int " + std::to_string(c.state));
    open_menu();
    // A star group counts its stars when it first shows: each page as it opens.
    ok("call Menu play\nframes 1\ncall Menu nextLevels\nframes 1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const std::string tile = "MenuUI/LevelWindow/Page" + std::to_string(c.level > 10) +
                                 "/Level" + std::to_string(c.level);
        engine::Object* group = at(tile + "/" + std::to_string(c.level));
        ASSERT_NE(group, nullptr);
        int on = 0;
        for (engine::Object* s : group->children())
            on += s->active_self();
        EXPECT_EQ(on, c.stars);
        if (c.level >= 2 && c.level <= 7) {
            EXPECT_EQ(at(tile + "/Lock")->active_self(), c.lock);
            EXPECT_EQ(at(tile + "/Play")->active_self(), !c.lock);
        }
    }
}

TEST_F(LevelSelectTest, ALevelButtonStoresSinglePlayerAndLoadsBehindTheBar) {
    mainmenu& m = open_menu();
    ok("pref set single int 0\ncall Menu play\nlog");
    engine::Slider* bar = m.levels().loadingUI.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->object().active_self());
    ok("click MenuUI/LevelWindow/Page0/Level9/Play");
    EXPECT_EQ(ok("pref get single")[0], "1");
    EXPECT_TRUE(bar->object().active_self());
    // The bar shows 0.2 s before the load starts.
    ok("run 0.15");
    EXPECT_FALSE(engine().scenes().loading());
    EXPECT_EQ(scene(), "menu");
    ok("run 0.1");
    EXPECT_TRUE(engine().scenes().loading() || scene() == "market");
    for (int i = 0; i < 60 && scene() != "market"; ++i)
        ok("frames 1");
    EXPECT_EQ(scene(), "market");
    const std::string log = ok("log")[0];
    EXPECT_NE(log.find("load done"), std::string::npos) << log;
}

// The table of level buttons is the catalogue's: a1 .. a19 in order.
TEST_F(LevelSelectTest, EveryLevelButtonLoadsItsCataloguedScene) {
    const char* scenes[] = {"dum1",  "dum2",  "dum3",          "dum4",   "dum5",
                            "dum6",  "dum7",  "dum1MPZahrada", "market", "kancelare",
                            "_dum1", "_dum2", "_dum3",         "_dum4",  "_dum5",
                            "_dum6", "_dum7", "_dum8",         "_dum9"};
    for (int n = 1; n <= 19; ++n) {
        SCOPED_TRACE(n);
        open_menu();
        ok("call Menu a" + std::to_string(n) + "\nrun 0.25");
        for (int i = 0; i < 60 && scene() == "menu"; ++i)
            ok("frames 1");
        EXPECT_EQ(scene(), scenes[n - 1]);
    }
}

// Leaving the wait through its cancel button 10 s in brings the main screen back at once;
// the countdown, still running, brings it back again when its restarted 30 s run out.
TEST_F(LevelSelectTest, ACancelledMultiplayerWaitComesBackThroughTheCountdown) {
    mainmenu& m = open_menu();
    ok("call Menu play");  // the main screen is away, as the wait screen would have it
    ok("set Menu.mainmenu.odpocet true\nset Menu.mainmenu.cas 0\n"
       "set MenuUI/MultiplayerWait/MpCancel.active true");
    ok("run 10");
    EXPECT_GT(m.levels().cas2, 19.0f);
    EXPECT_LT(m.levels().cas2, 22.0f);
    ok("click MenuUI/MultiplayerWait/MpCancel");
    EXPECT_TRUE(shown(m.okno[0]));
    EXPECT_FALSE(shown(m.okno[1]));
    EXPECT_FALSE(m.tlacitka[16]->active_self());
    EXPECT_EQ(m.levels().cas2, 30.0f);
    EXPECT_TRUE(m.levels().odpocet);  // play3 leaves the countdown running

    ok("call Menu play\nrun 29");
    EXPECT_TRUE(shown(m.okno[1]));
    EXPECT_TRUE(m.levels().odpocet);
    ok("run 3");
    EXPECT_TRUE(shown(m.okno[0]));
    EXPECT_FALSE(shown(m.okno[1]));
    EXPECT_FALSE(m.levels().odpocet);
    EXPECT_EQ(m.levels().cas2, 30.0f);
}

TEST_F(LevelSelectTest, TheRoomLevelTogglesPickTheirMap) {
    mainmenu& m = open_menu();
    for (int n = 1; n <= 7; ++n) {
        ok("call Menu checkbox" + std::to_string(n));
        EXPECT_EQ(m.levels().indexCheckboxu, n - 1);
        EXPECT_EQ(m.poleNAzvuLevelu[std::size_t(n - 1)],
                  std::vector<std::string>({"dum1MP", "dum2", "dum3", "dum4", "dum5", "dum6",
                                            "dum7"})[std::size_t(n - 1)]);
    }
    ok("call Menu checkbox 5");
    EXPECT_EQ(m.levels().indexCheckboxu, 0);
}

// The catalogue's start scene loads the menu behind its bar; the music started there plays on
// as the one player, the menu's own copy gone.
TEST_F(LevelSelectTest, TheStartSceneBringsUpTheMenu) {
    EXPECT_EQ(engine().scenes().start_scene(), "start");
    ok("load start\nlog");
    game::MusicPlayer* first = game::MusicPlayer::instance(engine().world());
    ASSERT_NE(first, nullptr);
    // The bar as the start scene's last frames drew it.
    const engine::CompRef<engine::Sprite> fill(at("StartUI/Fill")->id());
    std::vector<float> drawn;
    const engine::FrameHookId hook =
        engine().add_frame_hook(engine::FramePoint::AfterLateUpdate, [&](engine::Engine&) {
            if (engine::Sprite* s = fill.get()) drawn.push_back(s->fill_amount());
        });
    for (int i = 0; i < 60 && scene() != "menu"; ++i)
        ok("frames 1");
    engine().remove_frame_hook(hook);
    ASSERT_FALSE(drawn.empty());
    EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end()));
    EXPECT_EQ(drawn.back(), 1.0f);
    ASSERT_EQ(scene(), "menu");
    const std::string log = ok("log")[0];
    EXPECT_NE(log.find("Loading complete"), std::string::npos) << log;
    ok("frames 2");
    EXPECT_EQ(game::MusicPlayer::instance(engine().world()), first);
    int players = 0;
    for (engine::Object* o : engine().world().all_objects())
        players += int(o->get_components<game::MusicPlayer>().size());
    EXPECT_EQ(players, 1);
    mainmenu& m = *at("Menu")->get_component<mainmenu>();
    EXPECT_EQ(m.MusicPlayerObject.get(), &first->object());
    // The probe ran on the way: the quality setting has a memory size to go by.
    EXPECT_GT(engine().prefs().get_int("ram"), 0);
}

}  // namespace

namespace {

TEST(GameTypeObjects, ShowWhatTheStoredGameTypeWants) {
    struct Case {
        int single;
        bool solo, room;
    };
    for (const Case c : {Case{1, true, false}, Case{0, false, true}, Case{5, true, false}}) {
        SCOPED_TRACE(c.single);
        testkit::GameSession game(fs_fixture());
        game.ok("pref set single int " + std::to_string(c.single) + "\nload game_type");
        const engine::World& w = game.engine().world();
        EXPECT_EQ(testkit::object_at(w, "SoloA")->active_self(), c.solo);
        EXPECT_EQ(testkit::object_at(w, "SoloB")->active_self(), c.solo);
        EXPECT_EQ(testkit::object_at(w, "RoomOnly")->active_self(), c.room);
        EXPECT_EQ(testkit::object_at(w, "SoloHint")->active_self(), c.single != 0);
    }
}

}  // namespace
