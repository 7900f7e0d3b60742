// The bridge's ten calls, their log lines and the route a completed reward takes.
#include "game/ads/advertising_system.h"

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/world.h"
#include "engine/device/ads_host.h"

namespace game {

namespace {

// Who is paid for a rewarded ad watched to the end, first match wins.
struct RewardReceiver {
    std::string_view component;
    std::string_view operation;
};
constexpr RewardReceiver kRewardReceivers[] = {
    {"mainmenu", "ReklamaRewards"},
    {"kockaskript", "doubleSkore"},
};

// The layer answers later (a card runs for seconds): by then the caller may be gone with its
// scene, so the route keeps its handle, not the caller.
engine::AdDone pay_when_rewarded(engine::Component& caller) {
    return [id = caller.id()](engine::AdResult r) {
        if (r != engine::AdResult::Rewarded) return;
        if (engine::Component* c = engine::World::resolve(id))
            AdvertisingSystem::pay_reward(c->world());
    };
}

// One bridge call: the log line (none when empty), then the layer's method. A world without
// services (a bare test world) has no layer, which is the same as a device without one.
void bridge(engine::Component& caller, std::string_view line, std::string_view method,
            std::vector<std::string> args = {}, engine::AdDone done = {}) {
    engine::World& world = caller.world();
    if (!line.empty()) world.log(line);
    if (engine::Services* s = world.services()) s->ads().call(method, args, std::move(done));
}

}  // namespace

void AdvertisingSystem::ADShowTable(engine::Component& w) {
    bridge(w, "ADShowTable", "ADShowTable");
}
void AdvertisingSystem::ADShowSceneNative(engine::Component& w) {
    bridge(w, "ADShowSceneNative", "ADShowSceneNative");
}
void AdvertisingSystem::ADShowNative(engine::Component& w) {
    bridge(w, "ADShowNative", "ADShowNative");
}
void AdvertisingSystem::ADShowPop(engine::Component& w) {
    bridge(w, "ADShowPop", "ADShowPop");
}
void AdvertisingSystem::ADShowCpVideoAd(engine::Component& w) {
    bridge(w, "ADShowCpVideoAd", "ShowCpVideoAd");
}
void AdvertisingSystem::ADShowQuit(engine::Component& w) {
    bridge(w, "", "ADShowQuit");
}
void AdvertisingSystem::ADShowMoreExciting(engine::Component& w) {
    bridge(w, "ADShowMoreExciting", "MoreExciting");
}
void AdvertisingSystem::ADShowMobileType(engine::Component& w) {
    bridge(w, "ADShowMobileType", "ADShowMobileType");
}
void AdvertisingSystem::ADShowAward(engine::Component& w, std::string_view award) {
    bridge(w, "ADShowAward:" + std::string(award), "ADShowAward", {std::string(award)},
           pay_when_rewarded(w));
}
void AdvertisingSystem::YinSiZhengCe(engine::Component& w) {
    bridge(w, "YinSiZhengCe", "YinSiZhengCe");
}

void AdvertisingSystem::network_reward(engine::Component& w, std::string_view network) {
    bridge(w, "", "RewardedVideo", {std::string(network)}, pay_when_rewarded(w));
}

bool AdvertisingSystem::pay_reward(engine::World& world) {
    for (const RewardReceiver& r : kRewardReceivers)
        for (engine::Object* o : world.all_objects(true))
            if (!o->destroying())
                if (engine::Component* c = o->get_component(r.component))
                    if (c->call(r.operation)) return true;
    world.log("ads: a reward with nobody in the scene to take it");
    return false;
}

}  // namespace game
