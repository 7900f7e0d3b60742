// MenuAds: the main menu's side of the ad layer: the rewarded-coins button and its reward,
// the ad panel's close button and the menu's ad cool-down.
#pragma once

#include "engine/core/refs.h"

namespace game {

class mainmenu;

class MenuAds {
  public:
    static constexpr int kReward = 250;         // coins for a rewarded ad watched to its end
    static constexpr float kCoolDown = 60.0f;   // seconds

    explicit MenuAds(mainmenu& menu) : menu_(menu) {}
    MenuAds(const MenuAds&) = delete;
    MenuAds& operator=(const MenuAds&) = delete;

    engine::ObjectRef AD;  // the menu's ad panel (the periodic ad shows it)
    bool Reklama = false;  // the cool-down runs

    void Get250Coins();     // asks for a rewarded ad worth kReward
    void ReklamaRewards();  // the reward: coins, then both coin labels
    void OffADPlane();      // hides the ad panel
    void reklama();         // starts the cool-down unless it runs
    void ReklamaFalse();

  private:
    mainmenu& menu_;
};

}  // namespace game
