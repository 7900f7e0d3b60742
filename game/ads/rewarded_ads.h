// Where a level's rewarded-ad requests go: to the advertising host of the requesting object's
// engine (EngineOptions::ads), which is silent until the native ad layer plugs in there.
#pragma once

namespace engine {
class Object;
}

namespace game::ads {

class RewardedAds {
  public:
    virtual ~RewardedAds() = default;
    // Asks one of the level's ad objects (found by its network's tag) to show a rewarded ad.
    virtual void show_reward(engine::Object& ad_object) = 0;
};

// The receiver: it hands the request to the ad object's engine, named by the object's name.
RewardedAds& rewarded();

}  // namespace game::ads
