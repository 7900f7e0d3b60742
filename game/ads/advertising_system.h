// AdvertisingSystem: the one bridge from the game to the native ad layer. Each operation logs
// its line, calls one method of the layer (the engine's ads host) and returns at once; a
// rewarded ad watched to its end pays through the reward route below.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Component;
class World;
}

namespace game {

class AdvertisingSystem {
  public:
    AdvertisingSystem() = delete;  // no state: the layer lives in the host

    // The caller's engine's host is asked; its scene is paid while the caller lives.
    static void ADShowTable(engine::Component& caller);        // the periodic interstitial
    static void ADShowSceneNative(engine::Component& caller);  // a native ad of the scene
    static void ADShowNative(engine::Component& caller);       // a native strip
    static void ADShowPop(engine::Component& caller);          // a pop-up
    static void ADShowCpVideoAd(engine::Component& caller);    // a full-screen video
    static void ADShowQuit(engine::Component& caller);         // the farewell card (no log line)
    static void ADShowMoreExciting(engine::Component& caller); // more of our games
    static void ADShowMobileType(engine::Component& caller);   // the device kind, shows nothing
    // A rewarded ad worth `award` (decimal text, "250").
    static void ADShowAward(engine::Component& caller, std::string_view award);
    static void YinSiZhengCe(engine::Component& caller);       // the privacy-policy page

    // A rewarded video of one ad network's own object ("chartboost"), paid by the same route.
    static void network_reward(engine::Component& caller, std::string_view network);

    // The reward route: the first receiver the running scene holds gets its operation
    // (the menu: `ReklamaRewards` of `mainmenu`, 250 coins; a level: `doubleSkore` of the
    // pet's `kockaskript`, the end screen's coins once more). False when nobody could take it.
    static bool pay_reward(engine::World& world);
};

}  // namespace game
