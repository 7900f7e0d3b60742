// mainmenu: the main menu, the one component the menu scene sees. Typed parts (settings and
// languages, level selection) call each other directly; all of their fields and operations are
// bound under flat names in mainmenu_bindings.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "game/menu/level_select.h"
#include "game/menu/menu_ads.h"
#include "game/menu/menu_rating.h"
#include "game/menu/menu_settings.h"
#include "game/menu/wardrobe.h"

namespace engine {
class Animator;
class Label;
class MeshRenderer;
class Slider;
}  // namespace engine

namespace game {

class mainmenu : public engine::Component {
  public:
    using LabelSet = std::vector<engine::CompRef<engine::Label>>;

    // The six idle parameters of the pet's animator, in draw order (see jinaAnim).
    static constexpr std::array<std::string_view, 6> kIdleParameters = {
        "menu_wriggle", "menu_idle1", "menu_idle2", "menu_picks", "menu_massage", "menu_play"};
    static constexpr std::string_view kStandUp = "postavi";  // on kockaAnimPostavi

    mainmenu();

    // ---- Scene references shared by the parts --------------------------------------------------
    // Controls and panels by index; the menu generator (tools/levels/menu.py) lists them.
    std::vector<engine::ObjectRef> tlacitka;
    // Windows: 0 the main window, 1 the level window, 2 the first-run language window.
    std::vector<engine::ObjectRef> okno;
    engine::CompRef<engine::MeshRenderer> kocka;  // the pet on the stage
    std::vector<std::string> textury;             // the nine coats, by "skin"
    engine::CompRef<engine::Animator> kockaAnimator, kockaAnimPostavi;
    engine::CompRef<engine::Slider> SetQualityLevelSlider, SetSoundLevelSlider, SetMusicLevelSlider;
    engine::ObjectRef MusicPlayerObject;  // found when the menu starts
    LabelSet labelyENG, labelyRU, labelyBRA, labelyESP, labelyTUR, labelyPOL, labelyITA, labelyGER,
        labelyIND, labelyFRA;
    LabelSet labelyProRu;        // 0: the Russian coin label, outside the language switching
    engine::ObjectRef partikly;  // the lively backdrop of the main screen
    bool options = false;        // the options panel is open
    int memory = 0;              // "ram" as last read, megabytes

    // Multiplayer entry (its lobby builds on these).
    std::string roomName, playerName;
    std::vector<std::string> poleNAzvuLevelu;

    // ---- What the parts share ------------------------------------------------------------------
    // Control i of tlacitka shown or hidden; a missing one is skipped. Returns whether it was
    // there.
    bool show_control(std::size_t i, bool on);
    bool control_shown(std::size_t i) const;  // active itself; false when missing
    void show_controls(std::initializer_list<std::size_t> list, bool on);
    // Every control from 0 up, stopping at the first missing one.
    void show_all_controls(bool on);
    // Controls first..last, stopping at the first missing one.
    void show_control_run(std::size_t first, std::size_t last, bool on);
    void show_window(std::size_t i, bool on);
    void show_particles(bool on);
    void show_quality_slider(bool on);  // the quality slider's object
    void nastavCoiny();                 // the coin label of the stored language
    // The idle-animation timer (jinaAnim): cancelled, or restarted with its first delay.
    void cancel_idle_timer();
    void restart_idle_timer(float first, float period);
    // Only idle parameter k true (k outside 0..5: all false); "postavi" left alone.
    void idle_pose(std::size_t k);
    // Plays a state on kockaAnimator (the wardrobe's "A_cry", "B_cry").
    void play_pet_state(std::string_view state);
    // The scene's mistakes, logged once per kind: "mainmenu: missing <what>".
    void missing_once(const std::string& what);
    // The start's rating step: the dialog when the rating part's rule says it is due.
    void offer_rating();
    int rating_offers() const { return rating_offers_; }

    // ---- The parts -----------------------------------------------------------------------------
    MenuSettings& settings() { return settings_; }
    LevelSelect& levels() { return levels_; }
    const LevelSelect& levels() const { return levels_; }
    Wardrobe& wardrobe() { return wardrobe_; }
    const Wardrobe& wardrobe() const { return wardrobe_; }
    MenuRating& rating() { return rating_; }
    MenuAds& ads() { return ads_; }

    void start() override;
    void update() override;
    void late_update() override;  // the back key, after open windows had their turn

    static void bind(engine::ClassBinder<mainmenu>& b);

  private:
    // Escape closes what is open, innermost first; the main screen keeps it.
    void back_key();

    MenuSettings settings_{*this};
    LevelSelect levels_{*this};
    Wardrobe wardrobe_{*this};
    MenuRating rating_{*this};
    MenuAds ads_{*this};
    int rating_offers_ = 0;
    std::vector<std::string> warned_;
};

}  // namespace game
