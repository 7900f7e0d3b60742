// The end of a level: the score's rewards, the end screen, the profile's level keys, the
// doubled reward and the rewarded-ad request.
#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/ads/rewarded_ads.h"
#include "game/pet/kockaskript.h"
#include "game/profile/language_tables.h"
#include "game/profile/profile_keys.h"

namespace game {

namespace {
// Stars by score: more than each threshold earns one more.
constexpr int kOneStar = 200, kTwoStars = 300, kThreeStars = 400;
constexpr float kAdCoolDown = 5.0f;  // s between rewarded-ad requests
constexpr float kRewardLineEvery = 1.0f;
constexpr std::size_t kDoublingClip = 2;
constexpr std::size_t kRewardLine = 12;                                // in labelyENG
constexpr std::size_t kBanner = 0, kEndScreen = 1, kDoubleButton = 2;  // in middleGUI
constexpr const char* kEarnedStar = "Star Center";

int stars_for(int score) {
    if (score > kThreeStars) return 3;
    if (score > kTwoStars) return 2;
    if (score > kOneStar) return 1;
    return 0;
}
}  // namespace

void kockaskript::bind_level_end(engine::ClassBinder<kockaskript>& b) {
    b.field("skore", &kockaskript::skore)
        .field("scoreLabel", &kockaskript::scoreLabel)
        .field("hvezdy", &kockaskript::hvezdy)
        .field("label", &kockaskript::label)
        .method("addScore", &kockaskript::addScore)
        .method("odmena", &kockaskript::odmena)
        .method("odmenaTV", &kockaskript::odmenaTV)
        .method("odmenaVanoce", &kockaskript::odmenaVanoce)
        .method("ukazKonec", &kockaskript::ukazKonec)
        .method("setPlayerprefs", &kockaskript::setPlayerprefs)
        .method("doubleSkore", &kockaskript::doubleSkore)
        .method("showAdReward", &kockaskript::showAdReward)
        .method("updateLabel", &kockaskript::updateLabel);
}

// ============================================================================================
// Score
// ============================================================================================

int kockaskript::award(int lo, int hi) {
    const int points = engine().random().range(lo, hi);
    if (engine::Label* l = scoreLabel.get()) l->highlight();
    skore = profile::saturating_add(skore, points);
    show_score();
    return points;
}

void kockaskript::addScore(int points) {
    if (engine::Label* l = scoreLabel.get()) l->highlight();
    skore = profile::saturating_add(skore, points);
    show_score();
}

void kockaskript::show_score() {
    if (engine::Label* l = scoreLabel.get())
        l->set_text(std::to_string(skore));
    else
        missing_once("the score label (scoreLabel)");
}

void kockaskript::odmena() {
    if (engine().scenes().active_scene() == levels::kMarket)
        award(5, 14);
    else
        award(10, 29);
}

void kockaskript::odmenaTV() {
    award(50, 149);
}

void kockaskript::odmenaVanoce() {
    award(5, 59);
}

// ============================================================================================
// The end screen and the profile
// ============================================================================================

void kockaskript::ukazKonec() {
    // Scenes may call it too; a second end would pay the coins again, and the end test must
    // not follow a scene's call with one of its own.
    if (konec) return;
    konec = true;
    updateLabel();
    if (engine::Object* c = controls.get()) c->set_active(false);
    set_shown(pauseObj, 1, false);
    set_shown(ovladani, 1, false);
    set_shown(ovladani, 2, false);
    set_shown(middleGUI, kBanner, false);
    if (!middleGUI.empty() && (middleGUI.size() <= kEndScreen || !middleGUI[kEndScreen]))
        missing_once("the end screen (middleGUI 1)");
    set_shown(middleGUI, kEndScreen, true);
    engine::Log::write("KONEC");

    profile::add_coins(engine().prefs(), skore);

    const bool first_level = engine().scenes().active_scene() == levels::by_number(1)->scene;
    const int stars = stars_for(skore);
    if (stars > 0) {
        setPlayerprefs(stars);
    } else if (!first_level) {
        if (engine::Object* l = label.get()) l->set_active(true);
    }
    // The first level always opens the second, whatever the score.
    if (first_level) setPlayerprefs(0);

    if (animation_) animation_->play("A_idle");
    for (std::size_t i = 0; i < std::size_t(stars) && i < hvezdy.size(); ++i)
        if (engine::Sprite* s = hvezdy[i].get()) s->sprite = kEarnedStar;
}

void kockaskript::setPlayerprefs(int c) {
    // A star count outside 0 to 3 would read as a lock or as nothing the menu can show.
    c = std::clamp(c, profile::kLevelNoStars, profile::kLevelMaxStars);
    const std::string& scene = engine().scenes().active_scene();
    const std::optional<levels::Level> level = levels::by_scene(scene);
    if (!level) return;  // Christmas, the menu, room maps: no key of their own
    engine::Prefs& prefs = engine().prefs();
    const std::string own = profile::level_key(level->number);
    if (c >= prefs.get_int(own)) prefs.set_int(own, c);

    // Whatever the stars: the end decides whether to record at all (dum2 without a star
    // records nothing), and a recording opens the next level.
    const int next = levels::next_unlocked(scene);
    if (next == 0) return;
    const std::string next_key = profile::level_key(next);
    if (prefs.get_int(next_key) == profile::kLevelLocked)
        prefs.set_int(next_key, profile::kLevelNoStars);
}

void kockaskript::doubleSkore() {
    // The end screen pays the double once; a second press or a press before the end would
    // hand out coins the level never earned.
    if (!konec || doubled_) return;
    doubled_ = true;
    play_clip(kDoublingClip);
    profile::add_coins(engine().prefs(), skore);
    skore = profile::saturating_add(skore, skore);
    set_shown(middleGUI, kDoubleButton, false);
}

void kockaskript::play_clip(std::size_t index) {
    engine::AudioSource* source = object().get_component<engine::AudioSource>();
    if (!source || index >= klipy.size()) {
        missing_once(
            ("clip " + std::to_string(index) + " (klipy) or the pet's AudioSource").c_str());
        return;
    }
    source->play_one_shot(klipy[index]);
}

// ============================================================================================
// Rewarded ads and the reward line
// ============================================================================================

void kockaskript::showAdReward() {
    if (Reklama) return;
    Reklama = true;
    engine::Prefs& prefs = engine().prefs();
    const int ad = prefs.get_int(profile::kAd);
    if (ad == 2) {
        // Only the third network pays rewards.
        if (engine::Object* o = reklamy.size() > 2 ? reklamy[2].get() : nullptr)
            ads::rewarded().show_reward(*o);
        else
            missing_once("the third ad object (tag \"chartboost\")");
    }
    prefs.set_int(profile::kAd, ad >= 2 ? 0 : ad + 1);

    updateLabel();
    cancel_invoke("updateLabel");  // one refresh running, however often the button is used
    invoke_repeating("updateLabel", kRewardLineEvery, kRewardLineEvery);
    invoke("ReklamaFalse", kAdCoolDown);
}

void kockaskript::updateLabel() {
    const std::string_view word = lang::reward_word(lang);
    if (word.empty()) return;  // the scene's own text stays
    engine::Label* l = kRewardLine < labelyENG.size() ? labelyENG[kRewardLine].get() : nullptr;
    if (!l) {
        if (!labelyENG.empty()) missing_once("the reward line (labelyENG 12)");
        return;
    }
    l->set_text(std::string(word) + std::to_string(skore));
}

}  // namespace game
