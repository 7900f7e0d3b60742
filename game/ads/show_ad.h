// ShowAD: the on-screen ad component: every 20 s of game time it asks the ad layer for its
// periodic ad and shows the scene's ad panel, whose buttons ask for the other kinds.
#pragma once

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace game {

class ShowAD : public engine::Component {
  public:
    static constexpr float kPeriod = 20.0f;  // seconds of game time between periodic ads

    float timer = 0;     // seconds since the last periodic ad
    engine::ObjectRef AD;  // the ad panel shown with each periodic ad (may be empty)

    void update() override;

    // The panel's buttons, one ad-layer call each.
    void ShowNav();   // a native strip
    void ShowCp();    // a full-screen video
    void ShowAwd();   // a rewarded ad worth 250 coins
    void ShowMore();  // more of our games
    void ShowYS();    // the privacy-policy page

    static void bind(engine::ClassBinder<ShowAD>& b);
};

}  // namespace game
