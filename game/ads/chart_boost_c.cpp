// The third network's rewarded video.
#include "game/ads/chart_boost_c.h"

#include "game/ads/advertising_system.h"

namespace game {

void ChartBoostC::bind(engine::ClassBinder<ChartBoostC>& b) {
    b.method("reklamaChar", &ChartBoostC::reklamaChar).method("reward", &ChartBoostC::reward);
}

// No state is kept here: each call hands AdvertisingSystem this component and the network's name,
// and returns nothing.
void ChartBoostC::reward() {
    AdvertisingSystem::network_reward(*this, kNetwork);
}

}  // namespace game
