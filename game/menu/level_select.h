// LevelSelect: the level window of the menu: its two pages of level buttons, the locks of
// levels 2 to 7, starting a level behind the loading bar, the multiplayer wait's countdown and
// the way back from it to the main screen, and the choice of the room's level.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/refs.h"
#include "engine/core/routine.h"

namespace engine {
class Slider;
}

namespace game {

class mainmenu;

class LevelSelect {
  public:
    static constexpr float kWaitSeconds = 30.0f;  // the multiplayer wait's countdown
    static constexpr float kBarLead = 0.2f;       // the bar shows this long before loading
    static constexpr int kLockedFirst = 2;        // levels with a lock in the menu
    static constexpr int kLockedLast = 7;

    explicit LevelSelect(mainmenu& menu) : menu_(menu) {}

    // ---- Scene references and state ---------------------------------------------------------
    std::vector<engine::ObjectRef> levelyy;       // the two pages of level buttons
    int indexLevely = 0;                          // the page last shown by paging
    std::vector<engine::ObjectRef> zamky;         // locks of levels 2 to 7
    std::vector<engine::ObjectRef> PlayTlacitka;  // 1..6: play buttons of levels 2 to 7
    engine::CompRef<engine::Slider> loadingUI;    // the loading bar
    int indexCheckboxu = 0;                       // the room's level in poleNAzvuLevelu
    bool odpocet = false;                         // the multiplayer wait's countdown runs
    float cas = 0.0f;                             // game time of its last tick
    float cas2 = kWaitSeconds;                    // seconds left on it

    // ---- Operations -------------------------------------------------------------------------
    void play();
    void back();
    void nextLevels();
    // a1 .. a19: level N of the catalogue as a single-player level.
    template <int N>
    void a() {
        start_level(N);
    }
    void start_level(int number);
    engine::Routine PlayLoading(std::string NameLevel);
    // The multiplayer entry: first the music player's ad cool-down.
    void play2();
    void play3();
    template <int N>
    void checkbox_n() {
        indexCheckboxu = N - 1;
    }
    void checkbox(int a);

    // ---- Called by the menu -----------------------------------------------------------------
    void show_locks();   // at start: locks or play buttons of levels 2 to 7
    void every_frame();  // the countdown
    // The level window is open (window 1 shown).
    bool window_open() const;

  private:
    // Sets a field of the lobby component on the menu's object, when there is one.
    void set_lobby_flag(const char* field, bool value);

    mainmenu& menu_;
};

}  // namespace game
