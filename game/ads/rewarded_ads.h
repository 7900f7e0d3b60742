// Where a level's rewarded-ad requests go. The native ad layer is not built yet: until it plugs
// itself in, requests go to a sink that does nothing, so levels run the same with or without it.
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

// The current receiver; never null.
RewardedAds& rewarded();
// Installs a receiver (nullptr: back to the silent one). The caller keeps it alive.
void set_rewarded(RewardedAds* receiver);

}  // namespace game::ads
