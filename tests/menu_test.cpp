// The main menu in its real scene through the runner: what its start leaves in the profile and
// the engine, the settings sliders, the coin label in each language, the options panel and the
// language window, the pet's idle animations, and the back key.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/quality_settings.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "game/ads/music_player.h"
#include "game/menu/mainmenu.h"
#include "game_session.h"
#include "test_options.h"
#include "visible_bounds.h"

namespace {

using game::mainmenu;

class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override { game_ = std::make_unique<testkit::GameSession>(BH_DATA_DIR); }

    std::vector<std::string> ok(const std::string& script) { return game_->ok(script); }
    engine::Engine& engine() { return game_->engine(); }
    engine::Prefs& prefs() { return engine().prefs(); }
    // Loads the menu and runs its start (and one more frame).
    mainmenu& open_menu() {
        ok("load menu\nframes 1");
        engine::Object* o = testkit::object_at(engine().world(), "Menu");
        EXPECT_NE(o, nullptr);
        return *o->get_component<mainmenu>();
    }
    static bool shown(const engine::ObjectRef& r) { return r && r->active_in_hierarchy(); }
    // The profile of a player who has started the menu before and chose no language window.
    void returning_player() {
        ok("load menu");
        prefs().set_int("languageOkno", 0);
    }

    std::unique_ptr<testkit::GameSession> game_;
};

TEST_F(MenuTest, AFreshProfileAfterTheFirstStart) {
    engine().quality().set_level(3);
    mainmenu& m = open_menu();
    engine::Prefs& p = prefs();
    EXPECT_EQ(p.get_int("coins"), 0);
    EXPECT_EQ(p.get_int("skin"), 0);
    EXPECT_EQ(p.get_float("SetSound"), 1.0f);
    EXPECT_EQ(p.get_float("SetMusic"), 0.8f);
    EXPECT_EQ(p.get_float("SetQualityLevel"), 0.0f);
    EXPECT_EQ(engine().audio().listener_volume(), 1.0f);
    EXPECT_EQ(engine().quality().level(), 1);  // slider position 0
    // Levels 1 and 8 to 19 open, 2 to 7 locked, and the menu shows those locks.
    for (int n = 1; n <= 19; ++n)
        EXPECT_EQ(p.get_int("level" + std::to_string(n)), n >= 2 && n <= 7 ? 4 : 0) << n;
    ASSERT_EQ(m.levels().zamky.size(), 6u);
    ASSERT_EQ(m.levels().PlayTlacitka.size(), 7u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(m.levels().zamky[i]->active_self()) << "lock of level " << i + 2;
        EXPECT_FALSE(m.levels().PlayTlacitka[i + 1]->active_self()) << "play of level " << i + 2;
    }
    // The language window is open until a language is chosen (or 15 s pass).
    EXPECT_EQ(p.get_int("languageOkno"), 1);
    EXPECT_TRUE(shown(m.okno[2]));
    EXPECT_TRUE(shown(m.tlacitka[7]));
    // The music plays on the one music player at the stored volume, deaf to the listener.
    game::MusicPlayer* music = game::MusicPlayer::instance(engine().world());
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(m.MusicPlayerObject.get(), &music->object());
    EXPECT_TRUE(music->audio()->is_playing());
    EXPECT_FLOAT_EQ(music->audio()->volume(), 0.8f);
    EXPECT_TRUE(music->audio()->ignore_listener_volume());

    ok("run 15.1");
    EXPECT_EQ(p.get_int("languageOkno"), 0);
    EXPECT_FALSE(shown(m.tlacitka[7]));
    EXPECT_TRUE(shown(m.tlacitka[2]));
}

TEST_F(MenuTest, AnOlderProfileGainsOnlyTheBlocksItLacks) {
    // It has the first two blocks' markers and the fourth's, not the third's.
    ok("pref set ad int 1\npref set language int 3\npref set languageOkno int 0\n"
       "pref set coins int 1234\npref set skin int 5\npref set level2 int 2\n"
       "pref set level9 int 3\npref set level10 int 1\npref set SetMusic float 0.5");
    open_menu();
    engine::Prefs& p = prefs();
    EXPECT_EQ(p.get_int("coins"), 1234);
    EXPECT_EQ(p.get_int("skin"), 5);
    EXPECT_EQ(p.get_int("level2"), 2);
    EXPECT_EQ(p.get_int("language"), 3);
    EXPECT_EQ(p.get_float("SetMusic"), 0.5f);
    EXPECT_EQ(p.get_int("level10"), 1);  // block 4 did not run
    EXPECT_FALSE(p.has_key("level3"));   // nor block 1
    // Block 3 did, overwriting what it owns.
    EXPECT_EQ(p.get_int("level9"), 0);
    EXPECT_TRUE(p.has_key("brejle34"));
    EXPECT_TRUE(p.has_key("pendant16"));
}

TEST_F(MenuTest, TheDeviceMemoryPicksTheTextureLimit) {
    struct Case {
        int ram;
        int limit;  // -1: left as it was
    };
    const Case cases[] = {{512, 1},  {401, 1}, {599, 1}, {400, -1}, {600, -1},
                          {2048, 0}, {601, 0}, {399, 2}, {0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ram);
        engine().quality().set_texture_limit(3);
        ok("pref set ram int " + std::to_string(c.ram));
        mainmenu& m = open_menu();
        EXPECT_EQ(m.memory, c.ram);
        EXPECT_EQ(engine().quality().texture_limit(), c.limit < 0 ? 3 : c.limit);
    }
}

TEST_F(MenuTest, TheRatingDialogIsOfferedOnlyAboveItsThresholds) {
    struct Case {
        int coins, show_toast, remind;
        bool offered;
    };
    const Case cases[] = {{2500, 0, 0, false},  {2501, 0, 0, true},     {2600, 1, 0, false},
                          {2600, 0, 600, true}, {2600, 0, 2600, false}, {500, 0, 600, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coins << " " << c.show_toast << " " << c.remind);
        ok("pref set ad int 0\npref set coins int " + std::to_string(c.coins) +
           "\npref set showToast int " + std::to_string(c.show_toast) +
           "\npref set remindValue int " + std::to_string(c.remind));
        EXPECT_EQ(open_menu().rating_offers(), c.offered ? 1 : 0);
    }
}

// The sliders reach the engine: the quality level only at its five positions, the listener
// volume, and the music player's source, which the listener volume leaves alone.
TEST_F(MenuTest, TheSettingsSlidersChangeTheEngine) {
    returning_player();
    mainmenu& m = open_menu();
    const std::string quality = "Menu.mainmenu.SetQualityLevelSlider.Slider.value";
    struct Case {
        const char* value;
        int level;
    };
    const Case steps[] = {{"1", 5}, {"0.75", 4}, {"0.6", 4}, {"0.5", 3}, {"0.25", 2}, {"0", 1}};
    for (const Case& c : steps) {
        SCOPED_TRACE(c.value);
        ok("set " + quality + " " + c.value);
        EXPECT_EQ(engine().quality().level(), c.level);
        EXPECT_EQ(prefs().get_float("SetQualityLevel"), std::stof(c.value));
    }
    ok("set Menu.mainmenu.SetSoundLevelSlider.Slider.value 0.3\n"
       "set Menu.mainmenu.SetMusicLevelSlider.Slider.value 0.6");
    EXPECT_FLOAT_EQ(engine().audio().listener_volume(), 0.3f);
    EXPECT_FLOAT_EQ(prefs().get_float("SetSound"), 0.3f);
    EXPECT_FLOAT_EQ(prefs().get_float("SetMusic"), 0.6f);
    engine::AudioSource* music = m.MusicPlayerObject->get_component<engine::AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->effective_volume(), 0.6f);

    // The stored settings come back at the next start.
    engine().quality().set_level(0);
    engine().audio().set_listener_volume(1.0f);
    open_menu();
    EXPECT_EQ(engine().quality().level(), 1);
    EXPECT_FLOAT_EQ(engine().audio().listener_volume(), 0.3f);
}

// Each language button stores its index and writes the coin label of its language; Russian
// writes the bare number into the extra label. Only the chosen set shows.
TEST_F(MenuTest, EachLanguageWritesItsOwnCoinLabel) {
    struct Case {
        const char* button;
        int index;
        const char* field;  // label set
        std::size_t at;
        const char* text;
    };
    const Case cases[] = {
        {"ENG", 0, "labelyENG", 9, "金币: 42"},
        {"RU", 1, "labelyProRu", 0, "42"},
        {"BRA", 2, "labelyBRA", 9, "MOEDAS: 42"},
        {"ESP", 3, "labelyESP", 9, "MONEDAS: 42"},
        {"TUR", 4, "labelyTUR", 9, "PARALAR: 42"},
        {"POL", 5, "labelyPOL", 9, "MONETY: 42"},
        {"ITA", 6, "labelyITA", 9, "MONETE: 42"},
        {"GER", 7, "labelyGER", 9, "MUNZEN: 42"},
        {"IND", 8, "labelyIND", 9, "KOIN: 42"},
        {"FRA", 9, "labelyFRA", 9, "PIECES DE MONNAIE: 42"},
    };
    ok("pref set ad int 0\npref set coins int 42");
    open_menu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ok("click MenuUI/LanguageWindow/LanguageButtons/Panel/Lang_" + std::string(c.button));
        EXPECT_EQ(prefs().get_int("language"), c.index);
        EXPECT_EQ(
            ok(std::string("text Menu.mainmenu.") + c.field + "[" + std::to_string(c.at) + "]")[0],
            "\"" + std::string(c.text) + "\"");
        // Every caption of the chosen set shows, none of another's.
        for (const char* set : {"labelyENG", "labelyRU", "labelyFRA"}) {
            const bool mine = std::string(set) == std::string("labely") + c.button;
            EXPECT_EQ(ok(std::string("shown Menu.mainmenu.") + set + "[0]")[0],
                      mine ? "true" : "false")
                << set;
        }
        ok("call Menu showLanguages");
    }
    // An index outside 0 to 9 shows no set and writes no coin label.
    ok("pref set language int 12\npref set coins int 7\ncall Menu nastavitJazyk");
    for (const char* set : {"labelyENG", "labelyRU", "labelyBRA", "labelyFRA"})
        EXPECT_EQ(ok(std::string("shown Menu.mainmenu.") + set + "[3]")[0], "false") << set;
    EXPECT_EQ(ok("text Menu.mainmenu.labelyFRA[9]")[0], "\"PIECES DE MONNAIE: 42\"");
}

TEST_F(MenuTest, OptionsAndTheLanguageWindowSwitchTheirControls) {
    returning_player();
    mainmenu& m = open_menu();
    auto states = [&] {
        std::vector<bool> s;
        for (const engine::ObjectRef& c : m.tlacitka)
            s.push_back(c->active_self());
        return s;
    };
    const std::vector<bool> before = states();
    ASSERT_EQ(before.size(), 31u);
    ok("click MenuUI/MainWindow/MainButtons/OptionsButton");
    EXPECT_TRUE(m.options);
    EXPECT_TRUE(m.tlacitka[23]->active_self());
    EXPECT_FALSE(m.tlacitka[2]->active_self());
    ok("click MenuUI/MainWindow/OptionsPanel/Close");
    EXPECT_FALSE(m.options);
    EXPECT_EQ(states(), before);

    ok("click MenuUI/MainWindow/LanguageButton");
    for (std::size_t i : {23, 24, 25, 14, 18, 11, 2})
        EXPECT_FALSE(m.tlacitka[i]->active_self()) << i;
    EXPECT_TRUE(shown(m.tlacitka[7]));
    ok("click MenuUI/LanguageWindow/LanguageButtons/Panel/Lang_GER");
    for (std::size_t i : {25, 14, 2})
        EXPECT_TRUE(m.tlacitka[i]->active_self()) << i;
    // Exit and the social row wait for the main screen to be rebuilt.
    for (std::size_t i : {7, 24, 18, 11})
        EXPECT_FALSE(m.tlacitka[i]->active_self()) << i;
    EXPECT_TRUE(shown(m.okno[2]));  // the frame of the language window stays
}

// The first run's window applies the stored language 15 s later unless the player chose one
// (or left it with the back key) before: by then they may be in the wardrobe, and the main
// buttons must not come back over it.
TEST_F(MenuTest, TheFirstRunsLateLanguageCallComesOnlyIfNobodyChose) {
    for (const char* leave : {"click MenuUI/LanguageWindow/LanguageButtons/Panel/Lang_ESP",
                              "input key escape down\nframes 1\ninput key escape up"}) {
        SCOPED_TRACE(leave);
        ok("pref del ad\npref del languageOkno\npref del language");
        mainmenu& m = open_menu();
        ASSERT_TRUE(shown(m.tlacitka[7]));
        ok(leave);
        ok("click MenuUI/MainWindow/WardrobeRow/Category0\nrun 16");
        EXPECT_TRUE(shown(m.tlacitka[3]));  // the category's arrows
        EXPECT_FALSE(m.tlacitka[2]->active_self());
    }
    // Nobody chose: the stored language applies when the window's time is up.
    ok("pref del ad\npref del languageOkno\npref del language");
    mainmenu& m = open_menu();
    ok("run 14.8");
    EXPECT_TRUE(shown(m.tlacitka[7]));
    ok("run 0.3");
    EXPECT_FALSE(shown(m.tlacitka[7]));
    EXPECT_TRUE(m.tlacitka[2]->active_self());
}

// Escape closes the innermost open thing; on the main screen it does nothing at all.
TEST_F(MenuTest, TheBackKeyClosesWhatIsOpen) {
    returning_player();
    mainmenu& m = open_menu();
    auto escape = [&] { ok("input key escape down\nframes 1\ninput key escape up\nframes 1"); };

    ok("call Menu play");
    ASSERT_TRUE(shown(m.okno[1]));
    escape();
    EXPECT_FALSE(shown(m.okno[1]));
    EXPECT_TRUE(shown(m.okno[0]));

    ok("call Menu Options");
    escape();
    EXPECT_FALSE(m.options);
    EXPECT_FALSE(shown(m.tlacitka[23]));

    ok("call Menu showLanguages");
    escape();
    EXPECT_FALSE(shown(m.tlacitka[7]));
    EXPECT_TRUE(shown(m.tlacitka[2]));

    std::vector<bool> before;
    for (const engine::ObjectRef& c : m.tlacitka)
        before.push_back(c->active_self());
    escape();
    std::vector<bool> after;
    for (const engine::ObjectRef& c : m.tlacitka)
        after.push_back(c->active_self());
    EXPECT_EQ(after, before);
    EXPECT_FALSE(engine().quit_requested());
    ok("call Menu exit");  // its button waits for the main screen's rebuild
    EXPECT_TRUE(engine().quit_requested());
}

// The open options panel is a window: taps around it reach nothing (a category, the exit or
// the play button under it would open over the sliders or end the game); its DONE closes it.
TEST_F(MenuTest, TheOptionsPanelKeepsThePressesAroundIt) {
    returning_player();
    mainmenu& m = open_menu();
    engine::UiSystem& ui = engine().ui();
    auto tap = [&](const std::string& path) {
        const glm::vec2 at = ui.rect_of(*testkit::object_at(engine().world(), path)).center();
        ui.queue_pointer(0, at, engine::UiSystem::PointerPhase::Down);
        engine().frame(1.0 / 60);
        ui.queue_pointer(0, at, engine::UiSystem::PointerPhase::Up);
        engine().frame(1.0 / 60);
    };
    tap("MenuUI/MainWindow/MainButtons/OptionsButton");
    ASSERT_TRUE(m.options);
    for (const char* around : {"MenuUI/MainWindow/WardrobeRow/Category1",
                               "MenuUI/MainWindow/ExitButton", "MenuUI/MainWindow/LanguageButton",
                               "MenuUI/MainWindow/MoreGames"}) {
        SCOPED_TRACE(around);
        tap(around);
        EXPECT_TRUE(m.options);
        EXPECT_FALSE(shown(m.tlacitka[0])) << "no category opened";
        EXPECT_FALSE(shown(m.tlacitka[7])) << "no language window";
        EXPECT_FALSE(engine().quit_requested());
    }
    tap("MenuUI/MainWindow/OptionsPanel/Close");
    EXPECT_FALSE(m.options);
    EXPECT_TRUE(shown(m.tlacitka[2]));
    tap("MenuUI/MainWindow/WardrobeRow/Category1");  // closed, the row works again
    EXPECT_TRUE(shown(m.tlacitka[0]));
}

// The main screen's backdrop is confetti of particle emitters: plenty in the picture from the
// first frames on, all of it behind the pet, cleared with the backdrop and back with it.
TEST_F(MenuTest, TheBackdropConfettiFillsThePictureBehindThePet) {
    returning_player();
    mainmenu& m = open_menu();
    ASSERT_TRUE(shown(m.partikly));
    std::vector<engine::ParticleSystem*> emitters;
    engine::for_each_in_tree(*m.partikly.get(), [&](const engine::Object& o) {
        for (engine::ParticleSystem* p : o.get_components<engine::ParticleSystem>())
            emitters.push_back(p);
        return true;
    });
    ASSERT_GE(emitters.size(), 2u);
    testkit::Bounds pet;
    testkit::add_visible(*testkit::object_at(engine().world(), "MenuPet"), pet);
    ASSERT_FALSE(pet.empty());
    const engine::Camera* eye =
        testkit::object_at(engine().world(), "MenuCameraRig/Eye")->get_component<engine::Camera>();
    ASSERT_NE(eye, nullptr);
    auto particles = [&] {
        std::vector<engine::ParticleInstance> all;
        for (engine::ParticleSystem* p : emitters)
            p->collect(all);
        return all;
    };
    for (double at : {0.1, 3.0, 10.0, 30.0}) {
        SCOPED_TRACE(at);
        ok("run " + std::to_string(at - engine().time().unscaled_time()));
        int in_view = 0;
        for (const engine::ParticleInstance& p : particles()) {
            // Farther from the camera (which looks down -z) than the back of the pet.
            EXPECT_LT(p.position.z + p.size / 2, pet.lo.z);
            const glm::vec3 s = eye->world_to_screen(p.position, 1280, 720);
            in_view += s.z > 0 && s.x >= 0 && s.x <= 1280 && s.y >= 0 && s.y <= 720;
        }
        EXPECT_GE(in_view, 25) << particles().size();
    }
    // The level window hides the backdrop and its confetti; back, it starts again at once.
    ok("call Menu play\nframes 1");
    EXPECT_TRUE(particles().empty());
    ok("call Menu back\nframes 2");
    EXPECT_GE(particles().size(), 25u);
}

TEST_F(MenuTest, IdleAnimationsSetExactlyOneParameterAndStandUpOnlyForTheSecondIdle) {
    returning_player();
    mainmenu& m = open_menu();
    engine::Animator* a = m.kockaAnimator.get();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->state_name(), "A_idle 0");
    std::set<std::string> drawn;
    for (int i = 0; i < 60; ++i) {
        ok("call Menu jinaAnim\nframes 2");
        int on = 0;
        std::string which;
        for (std::string_view p : mainmenu::kIdleParameters)
            if (a->get_bool(p)) ++on, which = p;
        ASSERT_EQ(on, 1);
        drawn.insert(which);
        EXPECT_EQ(m.kockaAnimPostavi->get_bool("postavi"), which == "menu_idle2");
        // The pose follows: standing up wins, else the idle of the parameter.
        EXPECT_EQ(a->state_name(), which == "menu_idle2" ? "Postavi" : "M_" + which.substr(5));
    }
    EXPECT_EQ(drawn.size(), 6u);
    // The timer goes on by itself: first after 5 s, then every 8 s.
    EXPECT_TRUE(m.is_invoking("jinaAnim"));
}

}  // namespace
