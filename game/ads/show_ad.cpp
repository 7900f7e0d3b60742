// The periodic ad and the ad panel's buttons.
#include "game/ads/show_ad.h"

#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "game/ads/advertising_system.h"

namespace game {

void ShowAD::bind(engine::ClassBinder<ShowAD>& b) {
    b.field("timer", &ShowAD::timer)
        .field("AD", &ShowAD::AD)
        .method("ShowNav", &ShowAD::ShowNav)
        .method("ShowCp", &ShowAD::ShowCp)
        .method("ShowAwd", &ShowAD::ShowAwd)
        .method("ShowMore", &ShowAD::ShowMore)
        .method("ShowYS", &ShowAD::ShowYS);
}

// Adds each frame's delta to the timer and returns early until kPeriod is reached. Restarting at
// zero drops the overshoot: 19.99 plus a 0.03 frame fires at 20.02, and the next period counts
// from 0, not 0.02.
void ShowAD::update() {
    timer += services().time().delta();
    if (timer < kPeriod) return;
    AdvertisingSystem::ADShowTable(*this);
    // An empty panel reference skips only this step; the ad request has already gone out and the
    // timer still restarts.
    if (engine::Object* panel = AD.get()) panel->set_active(true);
    timer = 0;
}

void ShowAD::ShowNav() {
    AdvertisingSystem::ADShowNative(*this);
}
void ShowAD::ShowCp() {
    AdvertisingSystem::ADShowCpVideoAd(*this);
}
void ShowAD::ShowAwd() {
    AdvertisingSystem::ADShowAward(*this, "250");
}
void ShowAD::ShowMore() {
    AdvertisingSystem::ADShowMoreExciting(*this);
}
void ShowAD::ShowYS() {
    AdvertisingSystem::YinSiZhengCe(*this);
}

}  // namespace game
