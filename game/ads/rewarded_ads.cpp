// The bridge from the game's rewarded-ad requests to its engine's advertising host.
#include "game/ads/rewarded_ads.h"

#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/world.h"
#include "engine/device/ads_host.h"

namespace game::ads {

namespace {

// Holds nothing: every engine has its own host, so engines in one process stay apart.
class ToEngineHost final : public RewardedAds {
  public:
    void show_reward(engine::Object& ad_object) override {
        if (engine::Services* s = ad_object.world().services())
            s->ads().show_rewarded(ad_object.name(), {});
    }
};

}  // namespace

RewardedAds& rewarded() {
    static ToEngineHost bridge;
    return bridge;
}

}  // namespace game::ads
