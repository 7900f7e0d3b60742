// MenuSettings: the menu's start-up in its fixed order, the quality, sound and music sliders,
// the coin label in each language, the language window and its ten buttons, the options
// panel, the pet's idle animations on the stage, and leaving the game.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/refs.h"

namespace engine {
class Label;
}

namespace game {

class mainmenu;

// One language of the menu, by its index under "language".
struct MenuLanguage {
    std::string_view button;  // the operation of its button
    std::vector<engine::CompRef<engine::Label>> mainmenu::*labels;
    // The coin label: index 9 of the set after this prefix, or (Russian) the bare number in
    // labelyProRu 0.
    std::string_view coin_prefix;
    bool bare_coins;
};

class MenuSettings {
  public:
    static constexpr std::size_t kCoinLabel = 9;  // in every set but the Russian one
    // The language window's controls: shown again once a language applies.
    static constexpr std::size_t kLanguageButtons = 7;
    static constexpr std::size_t kOptionsPanel = 23;
    static constexpr std::size_t kMainButtons = 2;

    explicit MenuSettings(mainmenu& menu) : menu_(menu) {}

    // Index 0 to 9 of "language".
    static const std::array<MenuLanguage, 10>& languages();

    // The menu's start, every step in order.
    void start_up();

    void QualityLevelSlider();
    void QualitySoundSlider();
    void QualityMusicSlider();
    void Options();
    void showLanguages();
    void nastavitJazyk();
    template <int N>
    void pick_language() {
        choose_language(N);
    }
    void choose_language(int index);  // stores it, then applies it
    void write_coins();               // nastavCoiny
    void jinaAnim();
    void exit();
    // The social and more-games buttons lead nowhere on this platform.
    void google();
    void google2() {}
    void moregames() {}
    void facebook() {}
    void youtube() {}

  private:
    void apply_texture_limit();

    mainmenu& menu_;
};

}  // namespace game
