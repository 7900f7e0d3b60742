// The silent receiver and the switch between it and the real one.
#include "game/ads/rewarded_ads.h"

namespace game::ads {

namespace {

class Silent final : public RewardedAds {
  public:
    void show_reward(engine::Object&) override {}
};

Silent silent;
RewardedAds* current = &silent;

}  // namespace

RewardedAds& rewarded() {
    return *current;
}

void set_rewarded(RewardedAds* receiver) {
    current = receiver ? receiver : &silent;
}

}  // namespace game::ads
