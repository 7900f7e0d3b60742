// The menu's start-up steps, the settings sliders, the language window and its labels, the
// options panel, the pet's idle animations and leaving the game.
#include "game/menu/menu_settings.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/render/quality_settings.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/ads/music_player.h"
#include "game/menu/mainmenu.h"
#include "game/profile/level_catalogue.h"
#include "game/profile/profile_keys.h"

namespace game {

namespace {
using K = mainmenu;

constexpr float kCoinRefresh = 1.0f;     // seconds between coin label refreshes
constexpr float kIdleFirst = 5.0f;       // the first idle change after the menu starts
constexpr float kIdlePeriod = 8.0f;      // then one every so often
constexpr float kLanguageDelay = 15.0f;  // the first run's window waits this long
constexpr std::size_t kStandUpDraw = 2;  // "menu_idle2": the pet stands up for it
constexpr std::string_view kIdleState = "A_idle 0";

// Slider positions of the quality slider and the engine level each selects.
struct QualityStep {
    float position;
    int level;
};
constexpr QualityStep kQualitySteps[] = {{0.0f, 1}, {0.25f, 2}, {0.5f, 3}, {0.75f, 4}, {1.0f, 5}};

// Controls the language window hides and the language's choice brings back.
constexpr std::size_t kLanguageBackControls[] = {25, 14, 2};
constexpr std::size_t kLanguageHides[] = {23, 24, 25, 14, 18, 11, 2};

// The order the hiding pass visits the sets in (the scene authored them so).
constexpr mainmenu::LabelSet K::*kHideOrder[] = {
    &K::labelyENG, &K::labelyBRA, &K::labelyESP, &K::labelyRU,  &K::labelyTUR,
    &K::labelyPOL, &K::labelyITA, &K::labelyGER, &K::labelyIND, &K::labelyFRA};

void show_label(const engine::CompRef<engine::Label>& ref, bool on) {
    if (engine::Label* l = ref.get()) l->object().set_active(on);
}
}  // namespace

const std::array<MenuLanguage, 10>& MenuSettings::languages() {
    static const std::array<MenuLanguage, 10> table = {{
        {"USA", &K::labelyENG, "金币: ", false},
        {"Ru", &K::labelyRU, "", true},
        {"BRA", &K::labelyBRA, "MOEDAS: ", false},
        {"ESP", &K::labelyESP, "MONEDAS: ", false},
        {"TUR", &K::labelyTUR, "PARALAR: ", false},
        {"POL", &K::labelyPOL, "MONETY: ", false},
        {"ITA", &K::labelyITA, "MONETE: ", false},
        {"GER", &K::labelyGER, "MUNZEN: ", false},
        {"IND", &K::labelyIND, "KOIN: ", false},
        {"FRA", &K::labelyFRA, "PIECES DE MONNAIE: ", false},
    }};
    return table;
}

// ---- Start-up -------------------------------------------------------------------------------

void MenuSettings::start_up() {
    engine::Services& e = menu_.services();
    engine::Prefs& prefs = e.prefs();

    if (e.scenes().active_scene() == levels::kMenu)
        menu_.invoke_repeating("updateLabel", 0.0f, kCoinRefresh);
    // A level may have left the game paused.
    e.time().set_time_scale(1.0f);
    e.screen().set_sleep_timeout(engine::Screen::kNeverSleep);

    profile::first_start(prefs);

    if (MusicPlayer* m = MusicPlayer::instance(menu_.world()))
        menu_.MusicPlayerObject = engine::ObjectRef(&m->object());
    else
        menu_.missing_once("the music player");

    // Set first, then applied, so that the stored settings take effect even when a slider
    // already stood where its value puts it.
    if (engine::Slider* s = menu_.SetSoundLevelSlider.get())
        s->set_value(prefs.get_float(profile::kSetSound));
    if (engine::Slider* s = menu_.SetMusicLevelSlider.get())
        s->set_value(prefs.get_float(profile::kSetMusic));
    if (engine::Slider* s = menu_.SetQualityLevelSlider.get())
        s->set_value(prefs.get_float(profile::kSetQualityLevel));
    QualityLevelSlider();
    QualitySoundSlider();
    QualityMusicSlider();

    menu_.wardrobe().restore_from_profile();

    write_coins();

    menu_.offer_rating();

    menu_.levels().show_locks();

    menu_.wardrobe().hide_skin_buy();

    menu_.restart_idle_timer(kIdleFirst, kIdlePeriod);
    if (engine::Animator* a = menu_.kockaAnimator.get()) {
        engine::Object& root = *a->object().root();
        if (engine::Animator* r = root.get_component<engine::Animator>())
            r->play(kIdleState);
        else
            a->play(kIdleState);
    } else {
        menu_.missing_once("kockaAnimator");
    }

    menu_.rating().notifikace();

    if (prefs.get_int(profile::kLanguageOkno) == 1) {
        menu_.show_window(2, true);
        menu_.invoke("nastavitJazyk", kLanguageDelay);
    } else {
        nastavitJazyk();
    }
}

// ---- Settings -------------------------------------------------------------------------------

void MenuSettings::QualityLevelSlider() {
    engine::Slider* s = menu_.SetQualityLevelSlider.get();
    if (!s) {
        menu_.missing_once("SetQualityLevelSlider");
        return;
    }
    engine::Services& e = menu_.services();
    const float v = s->value();
    for (const QualityStep& step : kQualitySteps)
        if (v == step.position) e.quality().set_level(step.level);
    e.prefs().set_float(profile::kSetQualityLevel, v);
    apply_texture_limit();
}

void MenuSettings::apply_texture_limit() {
    engine::Services& e = menu_.services();
    menu_.memory = e.prefs().get_int(profile::kRam);
    const int ram = menu_.memory;
    // Small devices get smaller textures; the two round figures keep what was set before.
    if (ram > 400 && ram < 600)
        e.quality().set_texture_limit(1);
    else if (ram < 400)
        e.quality().set_texture_limit(2);
    else if (ram > 600)
        e.quality().set_texture_limit(0);
}

void MenuSettings::QualitySoundSlider() {
    engine::Slider* s = menu_.SetSoundLevelSlider.get();
    if (!s) {
        menu_.missing_once("SetSoundLevelSlider");
        return;
    }
    engine::Services& e = menu_.services();
    e.audio().set_listener_volume(s->value());
    e.prefs().set_float(profile::kSetSound, s->value());
}

void MenuSettings::QualityMusicSlider() {
    engine::Slider* s = menu_.SetMusicLevelSlider.get();
    if (!s) {
        menu_.missing_once("SetMusicLevelSlider");
        return;
    }
    engine::Object* player = menu_.MusicPlayerObject.get();
    if (engine::AudioSource* a = player ? player->get_component<engine::AudioSource>() : nullptr)
        a->set_volume(s->value());
    menu_.services().prefs().set_float(profile::kSetMusic, s->value());
}

void MenuSettings::Options() {
    const bool opening = !menu_.options;
    menu_.options = opening;
    menu_.show_control(kOptionsPanel, opening);
    menu_.show_control(kMainButtons, !opening);
}

// ---- Languages ------------------------------------------------------------------------------

void MenuSettings::showLanguages() {
    for (std::size_t i : kLanguageHides)
        menu_.show_control(i, false);
    menu_.show_control(kLanguageButtons, true);
}

void MenuSettings::choose_language(int index) {
    menu_.services().prefs().set_int(profile::kLanguage, index);
    nastavitJazyk();
}

void MenuSettings::nastavitJazyk() {
    // The first run's late call would only apply the same language again, and by then the
    // player may have left the main screen it rebuilds: once applied, it is not due.
    menu_.cancel_invoke("nastavitJazyk");
    engine::Prefs& prefs = menu_.services().prefs();
    prefs.set_int(profile::kLanguageOkno, 0);
    for (std::size_t i : kLanguageBackControls)
        menu_.show_control(i, true);
    menu_.show_control(kLanguageButtons, false);

    // Position i of every set is one caption in ten languages; the pass ends where any set
    // runs out, so a short set leaves the rest of the others as they were.
    for (std::size_t i = 0; i < menu_.labelyENG.size(); ++i) {
        bool complete = true;
        for (auto set : kHideOrder)
            if (i >= (menu_.*set).size() || !(menu_.*set)[i]) complete = false;
        if (!complete) break;
        for (auto set : kHideOrder)
            show_label((menu_.*set)[i], false);
    }

    const int lang = prefs.get_int(profile::kLanguage);
    if (lang >= 0 && lang < int(languages().size())) {
        const mainmenu::LabelSet& set = menu_.*languages()[std::size_t(lang)].labels;
        const bool skip_missing = lang == 0;
        for (const engine::CompRef<engine::Label>& l : set) {
            if (!l && !skip_missing) break;
            show_label(l, true);
        }
    }
    write_coins();
}

void MenuSettings::write_coins() {
    engine::Prefs& prefs = menu_.services().prefs();
    const int lang = prefs.get_int(profile::kLanguage);
    if (lang < 0 || lang >= int(languages().size())) return;
    const MenuLanguage& l = languages()[std::size_t(lang)];
    const std::string coins = std::to_string(prefs.get_int(profile::kCoins));
    const mainmenu::LabelSet& set = l.bare_coins ? menu_.labelyProRu : menu_.*l.labels;
    const std::size_t at = l.bare_coins ? 0 : kCoinLabel;
    engine::Label* label = at < set.size() ? set[at].get() : nullptr;
    if (!label) {
        menu_.missing_once(std::string("the coin label of ") + std::string(l.button));
        return;
    }
    label->set_text(std::string(l.coin_prefix) + coins);
}

// ---- The pet, the social buttons, leaving ---------------------------------------------------

void MenuSettings::jinaAnim() {
    const int draw = menu_.services().random().range(0, 5);
    menu_.idle_pose(std::size_t(draw));
    if (engine::Animator* a = menu_.kockaAnimPostavi.get())
        a->set_bool(mainmenu::kStandUp, std::size_t(draw) == kStandUpDraw);
    else
        menu_.missing_once("kockaAnimPostavi");
}

void MenuSettings::google() {
    menu_.invoke("google2", 1.0f);
}

void MenuSettings::exit() {
    menu_.services().request_quit();
}

}  // namespace game
