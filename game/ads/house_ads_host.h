// HouseAdsHost: the ad layer of the desktop game. Instead of other companies' ads it shows
// cards of our own (the wardrobe, the levels, our other games), drawn by the game. Every call
// is written to the log; one card shows at a time, and the periodic ones at most every few
// minutes, so the game stays a game.
#pragma once

#include <string_view>

#include "engine/core/handle.h"
#include "engine/device/ads_host.h"

namespace engine {
class Engine;
}

namespace game {

class HouseAdsHost final : public engine::AdsHost {
  public:
    struct Options {
        double first_periodic = 60;   // s of real time after start before the first one
        double periodic_gap = 180;    // s between two periodic cards
    };
    HouseAdsHost() : HouseAdsHost(Options{}) {}
    explicit HouseAdsHost(Options options) : options_(options) {}

    // The engine whose interface draws the cards (the host is made before it). Until then
    // every call is logged and answered Unavailable.
    void attach(engine::Engine& engine) { engine_ = &engine; }

    void call(std::string_view method, const std::vector<std::string>& args,
              engine::AdDone done) override;

    bool showing() const;  // a card of this host is up

  private:
    Options options_;
    engine::Engine* engine_ = nullptr;
    double last_periodic_ = -1;  // s of real time; -1 none yet
    engine::ComponentId card_;   // the card up, if any
    int turn_ = 0;               // which interstitial comes next
};

}  // namespace game
