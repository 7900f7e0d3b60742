// The menu's start and every frame, the back key, and what its parts share: switching
// controls, windows and the backdrop, the coin label, the idle timer and poses.
#include "game/menu/mainmenu.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/profile/level_catalogue.h"
#include "game/profile/profile_keys.h"

namespace game {

namespace {
constexpr std::string_view kIdleOperation = "jinaAnim";
}  // namespace

mainmenu::mainmenu() : poleNAzvuLevelu(levels::kRoomMaps.begin(), levels::kRoomMaps.end()) {}

void mainmenu::start() {
    settings_.start_up();
}

void mainmenu::update() {
    // The default set's coin label follows the balance every frame, whatever the language.
    if (MenuSettings::kCoinLabel < labelyENG.size())
        if (engine::Label* l = labelyENG[MenuSettings::kCoinLabel].get())
            l->set_text(std::string(MenuSettings::languages()[0].coin_prefix) +
                        std::to_string(services().prefs().get_int(profile::kCoins)));
    levels_.every_frame();
}

void mainmenu::late_update() {
    back_key();
}

void mainmenu::back_key() {
    engine::Input& in = services().input();
    if (!in.back()) return;
    if (levels_.window_open()) {
        in.take_back();
        levels_.back();
    } else if (options) {
        in.take_back();
        settings_.Options();
    } else if (MenuSettings::kLanguageButtons < tlacitka.size() &&
               tlacitka[MenuSettings::kLanguageButtons] &&
               tlacitka[MenuSettings::kLanguageButtons]->active_self()) {
        // Leaving the language window keeps the language stored, as its delayed call does.
        in.take_back();
        settings_.nastavitJazyk();
    } else if (wardrobe_.back()) {
        // An open category (or the house view) went back to the main screen.
        in.take_back();
    }
    // On the main screen the key does nothing: leaving the game is the exit button's job.
}

// ---- Switching ------------------------------------------------------------------------------

bool mainmenu::show_control(std::size_t i, bool on) {
    if (i >= tlacitka.size() || !tlacitka[i]) return false;
    tlacitka[i]->set_active(on);
    return true;
}

bool mainmenu::control_shown(std::size_t i) const {
    return i < tlacitka.size() && tlacitka[i] && tlacitka[i]->active_self();
}

void mainmenu::show_controls(std::initializer_list<std::size_t> list, bool on) {
    for (std::size_t i : list)
        show_control(i, on);
}

void mainmenu::show_all_controls(bool on) {
    for (std::size_t i = 0; show_control(i, on); ++i) {
    }
}

void mainmenu::show_control_run(std::size_t first, std::size_t last, bool on) {
    for (std::size_t i = first; i <= last && show_control(i, on); ++i) {
    }
}

void mainmenu::show_window(std::size_t i, bool on) {
    if (i < okno.size() && okno[i])
        okno[i]->set_active(on);
    else
        missing_once("okno " + std::to_string(i));
}

void mainmenu::show_particles(bool on) {
    if (engine::Object* o = partikly.get()) o->set_active(on);
}

void mainmenu::show_quality_slider(bool on) {
    if (engine::Slider* s = SetQualityLevelSlider.get()) s->object().set_active(on);
}

void mainmenu::nastavCoiny() {
    settings_.write_coins();
}

// ---- The pet on the stage -------------------------------------------------------------------

void mainmenu::cancel_idle_timer() {
    cancel_invoke(kIdleOperation);
}

void mainmenu::restart_idle_timer(float first, float period) {
    cancel_invoke(kIdleOperation);
    invoke_repeating(kIdleOperation, first, period);
}

void mainmenu::idle_pose(std::size_t k) {
    engine::Animator* a = kockaAnimator.get();
    if (!a) {
        missing_once("kockaAnimator");
        return;
    }
    for (std::size_t i = 0; i < kIdleParameters.size(); ++i)
        a->set_bool(kIdleParameters[i], i == k);
}

void mainmenu::play_pet_state(std::string_view state) {
    if (engine::Animator* a = kockaAnimator.get())
        a->play(state);
    else
        missing_once("kockaAnimator");
}

void mainmenu::offer_rating() {
    if (!rating_.offer_due()) return;
    ++rating_offers_;
    rating_.rate();
}

void mainmenu::missing_once(const std::string& what) {
    if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
    warned_.push_back(what);
    engine::Log::write("mainmenu: missing " + what);
}

}  // namespace game
