// HouseAdCard: one of the desktop game's own ad cards, drawn over the game: a full-screen card
// (an interstitial or a page), a timed rewarded card that pays only when watched to its end, or
// a strip along the bottom. It closes by itself when its timer runs out, so it never holds the
// game longer than that; until then Escape (the back key) skips or closes it.
#pragma once

#include <string>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/value.h"
#include "engine/device/ads_host.h"
#include "engine/ui/gui_skin.h"

namespace engine {
class Engine;
}

namespace game {

struct HouseAd {
    enum class Kind { Interstitial, Rewarded, Page, Strip };
    Kind kind = Kind::Interstitial;
    std::string title;
    std::string text;
    std::string picture;    // a sprite image drawn large ("Coin", "Star Center"...)
    int pictures = 1;       // how many of it, side by side (1 to 5)
    engine::Color colour{0.55f, 0.75f, 0.98f, 1};  // the header band
    float seconds = 6;      // the timer (s of real time): the card ends itself then
    float close_after = 0;  // s before the close button works (a rewarded card skips at once)
};

class HouseAdCard : public engine::Component {
  public:
    static constexpr const char* kClose = "Close";
    static constexpr const char* kSkip = "Skip";

    HouseAd ad;
    float shown = 0;  // seconds of real time it has been up

    // A card in `engine`'s running scene, going with it. `done` runs exactly once: Rewarded
    // when a rewarded card runs out, Skipped when one is left early, Closed for the others.
    static HouseAdCard* show(engine::Engine& engine, HouseAd ad, engine::AdDone done);

    bool answered() const { return answered_; }
    bool can_close() const { return shown >= ad.close_after; }
    // The player's close (or skip); refused while the close button does not work yet.
    bool close();

    void update() override;
    void on_gui() override;
    void on_destroy() override;

    static void bind(engine::ClassBinder<HouseAdCard>& b);

  private:
    void finish(engine::AdResult r);
    void make_skin();
    void draw_card(float sw, float sh);
    void draw_strip(float sw, float sh);

    engine::AdDone done_;
    bool answered_ = false;
    engine::GuiSkin skin_;
    bool skinned_ = false;
};

}  // namespace game
