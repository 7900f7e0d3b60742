// The level window: opening and closing it, its pages, the locks of levels 2 to 7, starting a
// level behind the loading bar, the multiplayer entry's ad cool-down, and the multiplayer wait's
// countdown back to the main screen.
#include "game/menu/level_select.h"

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/device/network_host.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/slider.h"
#include "game/ads/music_player.h"
#include "game/menu/mainmenu.h"
#include "game/profile/level_catalogue.h"
#include "game/profile/profile_keys.h"

namespace game {

namespace {
// Positions in the menu's okno list.
constexpr std::size_t kMainWindow = 0;
constexpr std::size_t kLevelWindow = 1;
// Controls 26 to 30 (the main screen's extra buttons) go with the main screen.
constexpr std::size_t kExtrasFirst = 26;
constexpr std::size_t kExtrasLast = 30;
// Class name by which the lobby component is looked up at run time.
constexpr std::string_view kLobby = "WorkerMenu";
}  // namespace

// The menu's back key asks this first, and a true answer sends the key to back(). A missing window
// counts as closed.
bool LevelSelect::window_open() const {
    return kLevelWindow < menu_.okno.size() && menu_.okno[kLevelWindow] &&
           menu_.okno[kLevelWindow]->active_self();
}

void LevelSelect::play() {
    menu_.show_particles(false);
    menu_.show_controls({0, 1, 3, 5, 7}, false);
    menu_.show_control(2, true);
    menu_.show_control_run(kExtrasFirst, kExtrasLast, false);
    menu_.show_window(kMainWindow, false);
    menu_.show_window(kLevelWindow, true);
    menu_.show_quality_slider(false);
}

void LevelSelect::back() {
    menu_.show_particles(true);
    menu_.show_quality_slider(true);
    menu_.show_controls({0, 1, 3, 7}, false);
    menu_.show_controls({2, 5}, true);
    for (const engine::ObjectRef& page : levelyy)
        if (engine::Object* o = page.get()) o->set_active(false);
    menu_.show_window(kMainWindow, true);
    menu_.show_window(kLevelWindow, false);
}

// Flips between pages 0 and 1. A missing page is only logged, and the index moves on regardless,
// so the next call still works from the new value.
void LevelSelect::nextLevels() {
    auto show_page = [this](int i, bool on) {
        if (i >= 0 && std::size_t(i) < levelyy.size() && levelyy[std::size_t(i)])
            levelyy[std::size_t(i)]->set_active(on);
        else
            menu_.missing_once("levelyy " + std::to_string(i));
    };
    show_page(indexLevely, false);
    indexLevely = indexLevely == 1 ? 0 : indexLevely + 1;
    show_page(indexLevely, true);
}

// An unknown number returns before anything is stored or started. The single-player mode is
// written before the loading routine begins.
void LevelSelect::start_level(int number) {
    const auto level = levels::by_number(number);
    if (!level) return;
    menu_.services().prefs().set_int(profile::kSingle, profile::kGameSingle);
    menu_.start_routine(PlayLoading(std::string(level->scene)));
}

// The name is taken by value because the routine lives on across frames, after the temporary
// string in start_level is gone.
engine::Routine LevelSelect::PlayLoading(std::string NameLevel) {
    engine::Slider* bar = loadingUI.get();
    if (bar)
        bar->object().set_active(true);
    else
        menu_.missing_once("loadingUI");
    co_await engine::wait_seconds(kBarLead);
    auto load = menu_.services().scenes().load_async(NameLevel);
    // A built scene replaces the menu at the end of the next frame, so the line still gets out.
    while (!load->ready && !load->done) {
        // The bar is looked up again after each wait, since a pointer kept from an earlier frame
        // could outlive its object.
        co_await engine::next_frame();
        if (engine::Slider* b = loadingUI.get()) b->set_value(load->progress);
    }
    if (!load->failed) engine::Log::write("load done");
}

// Shows either the lock or the play button of each level. The lists are offset by one: level 2
// uses zamky[0] or PlayTlacitka[1], level 7 zamky[5] or PlayTlacitka[6]. Nothing here hides the
// other of the pair, so both must start out hidden.
void LevelSelect::show_locks() {
    engine::Prefs& prefs = menu_.services().prefs();
    for (int n = kLockedFirst; n <= kLockedLast; ++n) {
        const std::size_t i = std::size_t(n - kLockedFirst);
        const bool locked = prefs.get_int(profile::level_key(n)) == profile::kLevelLocked;
        const std::vector<engine::ObjectRef>& list = locked ? zamky : PlayTlacitka;
        const std::size_t at = locked ? i : i + 1;
        if (at < list.size() && list[at])
            list[at]->set_active(true);
        else
            menu_.missing_once((locked ? "zamky " : "PlayTlacitka ") + std::to_string(at));
    }
}

// Takes one second off the wait whenever more than a second of game time has passed since the last
// tick. Because cas restarts from now, a long frame costs one tick however long it was; from 30 it
// takes 30 ticks to reach zero.
void LevelSelect::every_frame() {
    if (!odpocet) return;
    const float now = float(menu_.services().time().time());
    if (now - cas <= 1.0f) return;
    cas = now;
    cas2 -= 1.0f;
    if (cas2 <= 0.0f) {
        // This also refills cas2, so the next wait starts from the full time.
        play3();
        odpocet = false;
    }
}

void LevelSelect::play2() {
    // On the player the menu found at its start; a menu run without one skips it.
    engine::Object* player = menu_.MusicPlayerObject.get();
    if (MusicPlayer* m = player ? player->get_component<MusicPlayer>() : nullptr) m->reklama();
}

// Returns from the multiplayer wait to the main screen, reached here when the countdown runs out:
// connection dropped, lobby flags cleared, controls and windows switched back.
void LevelSelect::play3() {
    menu_.show_particles(true);
    cas2 = kWaitSeconds;
    // Drops any delayed call of this same operation, which would otherwise run the return a second
    // time.
    menu_.cancel_invoke("play3");
    engine::NetworkHost& net = menu_.services().network();
    if (net.connected()) net.disconnect();  // leaving the room goes with the connection
    set_lobby_flag("play2", false);
    menu_.show_controls({0, 1, 3, 7, 9, 15, 16}, false);
    menu_.show_controls({2, 5, 10, 11, 14, 18, 24, 25}, true);
    // The run ends at the first missing control, so a gap in the list leaves the later ones
    // untouched.
    menu_.show_control_run(26, 30, true);
    menu_.show_window(kMainWindow, true);
    menu_.show_window(kLevelWindow, false);
    menu_.show_quality_slider(true);
    set_lobby_flag("show", false);
}

// The argument is ignored; the choice goes to entry 0, the same as checkbox_n<1>.
void LevelSelect::checkbox(int /*a*/) {
    indexCheckboxu = 0;
}

// Reaches the field by name through the class info, so this code doesn't depend on the lobby's
// type. A menu without a lobby is passed over silently, while an unknown field, one without a
// setter or a refused value is logged once under "WorkerMenu." and the field name.
void LevelSelect::set_lobby_flag(const char* field, bool value) {
    engine::Component* lobby = menu_.object().get_component(kLobby);
    if (!lobby) return;
    const engine::FieldInfo* f = lobby->class_info().field(field);
    std::string error;
    if (!f || !f->set || !f->set(*lobby, engine::Value(value), error))
        menu_.missing_once(std::string(kLobby) + "." + field);
}

}  // namespace game
