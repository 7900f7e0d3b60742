// Poutac: the menu's strip of banners for the studio's other games. One banner shows at a
// time and the next follows every 6 seconds (or at once on the back key); a tapped banner
// opens its store page and never returns; every third start shows nothing. All of its
// rotation lives in the profile, so it goes on across runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace game {

class Poutac : public engine::Component {
  public:
    static constexpr float kPeriodSeconds = 6.0f;       // one banner's turn
    static constexpr float kSettledSeconds = 1.0f;      // until a start counts as lived
    static constexpr float kTapHideSeconds = 1.0f;      // the strip stays this long after a tap
    static constexpr int32_t kHiddenStart = 2;          // "indexNahoda" of a start without banner
    static constexpr const char* kStoreLinkPrefix = "market://details?id=";

    std::vector<engine::ObjectRef> poutac;  // the banners; a switched-off one is cleared
    std::vector<std::string> ID_hry;        // per banner, the advertised game's package
    int Index = 0;                          // the banner shown now
    int Index2 = 0;                         // the hide counter as this start left it
    int PocetPoutacu = 0;                   // how many banners
    int PoutacIndex = 0;                    // "poutac" as this start read it
    bool amazon;                            // the Amazon store's build: no banner at all
    bool reset = false;                     // this start was the very first one
    int cislo = 0;                          // switched-off banners the last count found

    Poutac();

    void start() override;
    void update() override;

    void NextReklama();
    void Odkliknuto();
    void ShowAd();
    void Kontrola();
    void poutacRandom();
    void invisible();

    static void bind(engine::ClassBinder<Poutac>& b);

  private:
    // Counts the switched-off banners into `cislo`; when every one is, hides the strip.
    bool all_switched_off();
    void clear_switched_off();
    // The banner after stored "index", wrapping past the last.
    void advance_from_stored();
    // `Index` back on a banner when something outside put it off the list.
    void keep_index_in_range();
    bool switched_off(int i) const;
    engine::Object* banner(int i) const;
    void show_banner(int i, bool on);
    void complain(const std::string& what) const;
};

}  // namespace game
