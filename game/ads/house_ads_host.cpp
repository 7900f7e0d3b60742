// Which card each call of the ad layer shows, and the rules that keep them few.
#include "game/ads/house_ads_host.h"

#include <array>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "game/ads/house_ad_card.h"

namespace game {

namespace {

using Kind = HouseAd::Kind;

// What a call shows. Periodic ones are what the game asks for on a timer, never the player.
struct CallCard {
    std::string_view method;
    // Periodic calls are held back by the clock rules in call(), and only they move turn_ on.
    bool periodic;
    bool shows;  // false: answered at once, nothing to show (a device question)
};
// A method missing here is refused before card_for runs. A row that shows but has no branch in
// card_for, such as ADShowNative, gets the strip at its end.
constexpr CallCard kCalls[] = {
    {"ADShowTable", true, true},  {"ADShowPop", true, true},      {"ADShowSceneNative", false, true},
    {"ADShowNative", false, true}, {"ShowCpVideoAd", false, true}, {"ADShowQuit", false, true},
    {"MoreExciting", false, true}, {"ADShowMobileType", false, false}, {"ADShowAward", false, true},
    {"RewardedVideo", false, true}, {"YinSiZhengCe", false, true},
};

// The match is exact, case included. The pointer is into the constant table, so it stays valid;
// nullptr means an unknown method.
const CallCard* find_call(std::string_view method) {
    for (const CallCard& c : kCalls)
        if (c.method == method) return &c;
    return nullptr;
}

// The interstitials take turns: what there is to do in the game.
const std::array<HouseAd, 3>& interstitials() {
    static const std::array<HouseAd, 3> cards = {{
        {Kind::Interstitial, "Collect every star!",
         "Finish a house with more points and earn up to three stars. New houses unlock as you go.",
         "Star Center", 3, {0.98f, 0.80f, 0.35f, 1}, 6, 2},
        {Kind::Interstitial, "Dress up your puppy",
         "Hats, glasses, flags, collars and charms are waiting in the wardrobe. Spend your coins!",
         "Coin", 1, {0.95f, 0.60f, 0.75f, 1}, 6, 2},
        {Kind::Interstitial, "Mischief time",
         "Scratch the carpets, catch the mice and break the vases. Every bit of mischief pays.",
         "Button Round", 1, {0.55f, 0.80f, 0.55f, 1}, 6, 2},
    }};
    return cards;
}

HouseAd card_for(std::string_view method, const std::vector<std::string>& args, int turn) {
    // The remainder wraps the turn: 0, 1 and 2 pick the three cards in order, and 3 starts again
    // at the first.
    if (method == "ADShowTable" || method == "ADShowPop")
        return interstitials()[std::size_t(turn) % interstitials().size()];
    if (method == "ADShowAward" || method == "RewardedVideo") {
        // The award comes as decimal text; anything else still shows, naming no amount.
        const std::string award = method == "ADShowAward" && !args.empty() ? args[0] : "";
        // With "50" the title is "+50 coins"; "-5", "1.5", an empty string or ten digits give "A
        // little reward". RewardedVideo leaves the award empty, so it takes the second title too.
        bool number = !award.empty() && award.size() <= 9;
        for (char ch : award)
            number = number && ch >= '0' && ch <= '9';
        return {Kind::Rewarded, number ? "+" + award + " coins" : "A little reward",
                "Stay until the bar is full and the reward is yours. Skip, and there is none.",
                "Coin", 1, {0.98f, 0.80f, 0.35f, 1}, 5, 0};
    }
    if (method == "ShowCpVideoAd")
        return {Kind::Interstitial, "Barkhollow at Christmas",
                "The Christmas room is open: pop the baubles and find the presents under the tree.",
                "Star Center", 1, {0.90f, 0.35f, 0.35f, 1}, 8, 3};
    if (method == "MoreExciting")
        return {Kind::Page, "More games from Barkhollow",
                "Our studio makes small, friendly games for pet lovers. Look for us in your store.",
                "Star Center", 5, {0.70f, 0.60f, 0.95f, 1}, 20, 0};
    if (method == "YinSiZhengCe")
        return {Kind::Page, "Privacy",
                "Your progress stays on this computer. The desktop game shows only its own cards: "
                "no other company's ads, no tracking, nothing sent anywhere.",
                "Lock", 1, {0.60f, 0.80f, 0.95f, 1}, 20, 0};
    if (method == "ADShowQuit")
        return {Kind::Page, "See you soon!", "Your puppy will be waiting for you.", "Star Center",
                1, {0.95f, 0.70f, 0.45f, 1}, 6, 0};
    return {Kind::Strip, "New in the wardrobe",
            "Five pet houses to buy: a kennel, an igloo, a barrel, a tower and a cottage.", "Coin",
            1, {0.55f, 0.75f, 0.98f, 1}, 8, 0};
}

}  // namespace

// The card is looked up by id each time, since it may have gone with its scene. An answered card
// no longer counts: HouseAdCard sets that flag before it runs done, so a callback can ask for the
// next card at once.
bool HouseAdsHost::showing() const {
    auto* c = dynamic_cast<HouseAdCard*>(engine::World::resolve(card_));
    return c && !c->answered();
}

void HouseAdsHost::call(std::string_view method, const std::vector<std::string>& args,
                        engine::AdDone done) {
    const std::string line = "ads: " + engine::describe_ad_call(method, args);
    auto say = [&](std::string_view why) {
        const std::string text = line + " (" + std::string(why) + ")";
        if (engine_)
            engine_->world().log(text);
        else
            engine::Log::write(text);
    };
    // Runs done before call() returns, so a refused caller still gets its one answer.
    auto refuse = [&](std::string_view why, engine::AdResult r) {
        say(why);
        if (done) done(r);
    };
    const CallCard* c = find_call(method);
    if (!c) return refuse("no such method", engine::AdResult::Unavailable);
    if (!engine_) return refuse("no game screen", engine::AdResult::Unavailable);
    // This comes before the check for a card on screen, so a device question gets Closed even
    // while one is up.
    if (!c->shows) return refuse("nothing to show", engine::AdResult::Closed);
    if (showing()) return refuse("another card is up", engine::AdResult::Unavailable);
    if (c->periodic) {
        const double now = engine_->time().unscaled_time();
        // The game's timer and this clock run apart by a frame or so: an ask that much early
        // is on time.
        constexpr double kSlack = 0.5;
        // With the default 60 s, an ask at 59.5 s passes and one at 59.4 s is refused.
        const bool early = now < options_.first_periodic - kSlack;
        // A negative last_periodic_ means none has shown, so no gap applies. After a card at 60 s,
        // the default 180 s gap lets the next through from 239.5 s.
        const bool soon =
            last_periodic_ >= 0 && now - last_periodic_ < options_.periodic_gap - kSlack;
        if (early || soon) return refuse("not now", engine::AdResult::Unavailable);
        // Set only once both checks have passed, so a refused ask does not start the gap again.
        last_periodic_ = now;
    }
    HouseAd ad = card_for(method, args, turn_);
    // Moved on after card_for has read it, and only for a card that shows, so refusals skip no
    // interstitial.
    if (c->periodic) ++turn_;
    say("shown");
    // done now belongs to the card, so refuse must not be used past this point. show() does not
    // run it, so card_ is set before the answer comes.
    HouseAdCard* card = HouseAdCard::show(*engine_, std::move(ad), std::move(done));
    card_ = card->id();
}

}  // namespace game
