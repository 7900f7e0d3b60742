// Wardrobe: the menu's dressing room and shop: browsing skins, hats, glasses, flags, collars
// and pendants on the stage pet, buying them with coins, wearing them, the camera's close-up
// on the pet's head, and the flight to and from the pet houses.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/refs.h"

namespace engine {
class AudioSource;
class LegacyAnimation;
}

namespace game {

class mainmenu;
class Wardrobe;

// One kind of item: the order of the table is the order of the scene's button and arrow pairs
// (kind k owns tlacitkaBuy 2k (choose) and 2k + 1 (buy), tlacitkaSipky 2k (left), 2k + 1
// (right)).
struct WardrobeKind {
    std::size_t pair;        // the kind's place in the table: its button and arrow pair
    std::string_view name;   // for the log
    int entries;             // 0 .. entries - 1
    int free_entries;        // entries below this need no purchase
    int price;               // coins
    std::string_view owned;  // owned key: this prefix + n (skins: the bare number)
    std::string_view chosen; // the worn entry's key; "" when the kind is never worn
    int Wardrobe::*position;
    // The stage objects, one per entry; nullptr for skins, which are the menu's textures.
    std::vector<engine::ObjectRef> Wardrobe::*items;
    // The pet's state on choosing ("" for houses, which are never chosen).
    std::string_view cry;
    constexpr int last() const { return entries - 1; }
    constexpr std::size_t choose_button() const { return 2 * pair; }
    constexpr std::size_t buy_button() const { return 2 * pair + 1; }
    constexpr std::size_t left_arrow() const { return 2 * pair; }
    constexpr std::size_t right_arrow() const { return 2 * pair + 1; }
};

class Wardrobe {
  public:
    enum Kind : std::size_t { kSkin, kHat, kHouse, kGlasses, kFlag, kCollar, kPendant, kKinds };
    static const std::array<WardrobeKind, kKinds>& kinds();

    // The menu's controls the wardrobe switches (tlacitka of mainmenu).
    static constexpr std::size_t kPanelLeft = 0, kPanelRight = 1, kPanelBottom = 3;
    static constexpr std::size_t kMainButtons = 2, kLanguageButtons = 7, kCoinBar = 5;
    static constexpr std::size_t kHouseBack = 6, kHouseTitle = 10, kHouseCoins = 13;
    static constexpr std::size_t kSkinExtras[] = {12, 19, 20, 21, 22};
    static constexpr std::size_t kMenuRow = 14, kOptionsPanel = 23, kStageButtons = 25;
    // Hidden again when the house view is left.
    static constexpr std::size_t kAfterHouse[] = {7, 9, 12, 13, 15, 16, 19, 20, 21, 22, 23};
    // What the category and house views show and the main screen does not: the flight back
    // from the houses shows them all again, so a back press there puts them away.
    static constexpr std::size_t kWardrobeOnly[] = {kPanelLeft, kPanelRight, kPanelBottom,
                                                    kHouseBack};

    static constexpr float kFlightSeconds = 5.0f;
    static constexpr std::string_view kCloseUpClip = "AniamceKameryVmenuObojek";
    static constexpr std::string_view kHouseClip = "AniamceKameryVMenu";
    enum Clip : std::size_t { kClipBuy, kClipChoose, kClipRefuse };

    explicit Wardrobe(mainmenu& menu) : menu_(menu) {}

    // ---- Scene references and state (bound under these names on mainmenu) ------------------
    std::vector<engine::ObjectRef> klobouky, kociciDomecky, brejle, flags, collars, pendants;
    std::vector<engine::ObjectRef> tlacitkaBuy;    // choose/buy pairs, see WardrobeKind
    std::vector<engine::ObjectRef> tlacitkaSipky;  // left/right pairs
    std::vector<std::string> klipy;                // 0 purchase, 1 choice, 2 refusal
    // Plays `klipy`. Not a source on the menu's own object: the menu's buttons send "play" to
    // every component there, and a sound source answers to that name too.
    engine::CompRef<engine::AudioSource> clipSource;
    engine::CompRef<engine::LegacyAnimation> AnimaceNaKamere;
    bool zazoomovany = false;  // the camera is in the close-up
    // Browse positions: skin, hat, house, glasses, flag, collar, pendant.
    int index = 0, index2 = 0, index3 = 0, index4 = 0, index5 = 0, index6 = 0, index7 = 0;

    // ---- The menu's start ---------------------------------------------------------------------
    // Browse positions from the worn keys, the worn items shown, the coat on the pet.
    void restore_from_profile();
    void hide_skin_buy();

    // ---- Categories -----------------------------------------------------------------------------
    void choose();   // skins
    void choose2();  // hats
    void choose3();  // glasses
    void choose4();  // flags
    void choose5();  // collars
    void choose6();  // pendants
    void Kocicidum();  // the flight to the houses

    // ---- Browsing, buying, choosing -------------------------------------------------------------
    void browse(Kind kind, int step);
    template <Kind K>
    void right() {
        browse(K, +1);
    }
    template <Kind K>
    void left() {
        browse(K, -1);
    }
    void buy(Kind kind);
    template <Kind K>
    void buy() {
        buy(K);
    }
    void choose_item(Kind kind);
    template <Kind K>
    void choose_item() {
        choose_item(K);
    }

    void nastavitZpet();  // the worn look from the profile, adopting bought browsed entries
    void zaZoomovatKamerou();
    void odZoomovatKamerou();
    void Kocicidumzpatky();  // the flight back from the houses

    // ---- Internal steps (bound: the delayed calls reach them by name) ---------------------------
    void spolecnyProChoose();
    void pomocnaNaChoose();
    void na2();  // only "menu_idle2"
    void na4();  // only "menu_idle1"
    void zapniOvladani();
    void Kocicidumzpatky2();

    // The back key: an open category returns to the main screen, the house view flies back,
    // and on the main screen the wardrobe's own controls left shown are put away (no sound).
    // False when the wardrobe had nothing open or shown.
    bool back();
    void close() { back(); }

    int& position(Kind k) { return this->*kinds()[k].position; }
    int position(Kind k) const { return this->*kinds()[k].position; }
    // Whether entry n of a kind is free or its owned key holds anything but 0.
    bool available(Kind k, int n) const;

  private:
    std::string owned_key(Kind k, int n) const;
    int stored(std::string_view key) const;
    void store(std::string_view key, int value);
    std::vector<engine::ObjectRef>* items(Kind k);
    void show_item(Kind k, int n, bool on);
    void show_all_items(Kind k, bool on);
    void set_coat(int n);
    void show_button(std::size_t i, bool on);
    void show_arrow(std::size_t i, bool on);
    // Only kind k's arrows shown (none for kKinds); only `button` of the 14 shown (none: 14).
    void only_arrows(std::size_t kind);
    void only_button(std::size_t button);
    void choose_or_buy(Kind k, bool available);
    void play_clip(Clip c);
    void set_stand_up(bool on);
    void far_view();  // skins, hats, flags: the close-up ends
    // Hides kWardrobeOnly when any of it shows; whether it did.
    bool put_away();
    engine::LegacyAnimation* camera(std::string_view clip);

    enum class Screen { Main, Category, HouseFlight, House, FlightBack };
    mainmenu& menu_;
    Screen screen_ = Screen::Main;
};

}  // namespace game
