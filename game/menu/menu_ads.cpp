// The menu's rewarded coins, its ad panel and its cool-down.
#include "game/menu/menu_ads.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/ui/label.h"
#include "game/ads/advertising_system.h"
#include "game/menu/mainmenu.h"
#include "game/profile/profile_keys.h"

namespace game {

void MenuAds::Get250Coins() {
    AdvertisingSystem::ADShowAward(menu_, std::to_string(kReward));
}

void MenuAds::ReklamaRewards() {
    engine::Prefs& prefs = menu_.services().prefs();
    const int coins = profile::add_coins(prefs, kReward);
    menu_.nastavCoiny();
    // The English set's coin label shows the count whatever the language (its code text).
    const std::size_t at = MenuSettings::kCoinLabel;
    engine::Label* l = at < menu_.labelyENG.size() ? menu_.labelyENG[at].get() : nullptr;
    if (l)
        l->set_text(std::string(MenuSettings::languages()[0].coin_prefix) + std::to_string(coins));
    else
        menu_.missing_once("the coin label of USA");
}

void MenuAds::OffADPlane() {
    if (engine::Object* panel = AD.get()) panel->set_active(false);
}

void MenuAds::reklama() {
    if (Reklama) return;
    Reklama = true;
    menu_.invoke("ReklamaFalse", kCoolDown);
}

void MenuAds::ReklamaFalse() {
    Reklama = false;
}

}  // namespace game
