// The end of a level: the score's awards, the end screen, the profile's level keys, the
// doubled reward, the rewarded-ad request and the ad cool-down.
#include "game/pet/level_end.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/services.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/ads/chart_boost_c.h"
#include "game/pet/kockaskript.h"
#include "game/profile/language_tables.h"
#include "game/profile/profile_keys.h"

namespace game {

namespace {
// Stars by score: more than each threshold earns one more.
constexpr int kOneStar = 200, kTwoStars = 300, kThreeStars = 400;
constexpr float kAdCoolDown = 5.0f;  // s between rewarded-ad requests
constexpr float kLevelCoolDown = 30.0f;
constexpr float kRewardLineEvery = 1.0f;
constexpr std::size_t kDoublingClip = 2;
constexpr std::size_t kBanner = 0, kEndScreen = 1, kDoubleButton = 2;  // in middleGUI
constexpr const char* kEarnedStar = "Star Center";

int stars_for(int score) {
    if (score > kThreeStars) return 3;
    if (score > kTwoStars) return 2;
    if (score > kOneStar) return 1;
    return 0;
}
}  // namespace

// ============================================================================================
// Score
// ============================================================================================

int LevelEnd::award(int lo, int hi) {
    const int points = pet_.services().random().range(lo, hi);
    addScore(points);
    return points;
}

void LevelEnd::addScore(int points) {
    if (engine::Label* l = scoreLabel.get()) l->highlight();
    skore = profile::saturating_add(skore, points);
    show_score();
}

void LevelEnd::show_score() {
    if (engine::Label* l = scoreLabel.get())
        l->set_text(std::to_string(skore));
    else
        pet_.missing_once("the score label (scoreLabel)");
}

void LevelEnd::odmena() {
    const levels::PointRange r = pet_.level().knocked_prop;
    award(r.lo, r.hi);
}

void LevelEnd::odmenaTV() {
    award(50, 149);
}

void LevelEnd::odmenaVanoce() {
    award(5, 59);
}

// ============================================================================================
// The end screen and the profile
// ============================================================================================

void LevelEnd::ukazKonec() {
    QuestBook& quests = pet_.quests();
    // Scenes may call it too; a second end would pay the coins again, and the end test must
    // not follow a scene's call with one of its own.
    if (quests.konec) return;
    quests.konec = true;
    updateLabel();
    if (engine::Object* c = pet_.controls.get()) c->set_active(false);
    pet_.set_shown(pet_.pauseObj, 1, false);
    pet_.set_shown(pet_.ovladani, 1, false);
    pet_.set_shown(pet_.ovladani, 2, false);
    const std::vector<engine::ObjectRef>& middle = quests.middleGUI;
    pet_.set_shown(middle, kBanner, false);
    if (!middle.empty() && (middle.size() <= kEndScreen || !middle[kEndScreen]))
        pet_.missing_once("the end screen (middleGUI 1)");
    pet_.set_shown(middle, kEndScreen, true);
    engine::Log::write("KONEC");

    profile::add_coins(pet_.services().prefs(), skore);

    // The first level always opens the second, whatever the score.
    const bool opens_anyway = pet_.level().always_unlocks_next;
    const int stars = stars_for(skore);
    if (stars > 0) {
        setPlayerprefs(stars);
    } else if (!opens_anyway) {
        if (engine::Object* l = label.get()) l->set_active(true);
    }
    if (opens_anyway) setPlayerprefs(0);

    if (engine::Animator* a = pet_.animation()) a->play("A_idle");
    for (std::size_t i = 0; i < std::size_t(stars) && i < hvezdy.size(); ++i)
        if (engine::Sprite* s = hvezdy[i].get()) s->sprite = kEarnedStar;
}

void LevelEnd::setPlayerprefs(int c) {
    // A star count outside 0 to 3 would read as a lock or as nothing the menu can show.
    c = std::clamp(c, profile::kLevelNoStars, profile::kLevelMaxStars);
    const std::string& scene = pet_.services().scenes().active_scene();
    const std::optional<levels::Level> level = levels::by_scene(scene);
    if (!level) return;  // Christmas, the menu, room maps: no key of their own
    engine::Prefs& prefs = pet_.services().prefs();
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

void LevelEnd::doubleSkore() {
    // The end screen pays the double once; a second press or a press before the end would
    // hand out coins the level never earned.
    if (!pet_.quests().konec || doubled_) return;
    doubled_ = true;
    pet_.play_clip(kDoublingClip);
    profile::add_coins(pet_.services().prefs(), skore);
    skore = profile::saturating_add(skore, skore);
    pet_.set_shown(pet_.quests().middleGUI, kDoubleButton, false);
}

// ============================================================================================
// Rewarded ads, the reward line and the cool-down
// ============================================================================================

void LevelEnd::showAdReward() {
    if (Reklama) return;
    Reklama = true;
    engine::Prefs& prefs = pet_.services().prefs();
    const int ad = prefs.get_int(profile::kAd);
    if (ad == 2) {
        // Only the third network pays rewards.
        engine::Object* o = pet_.reklamy.size() > 2 ? pet_.reklamy[2].get() : nullptr;
        if (!o)
            pet_.missing_once("the third ad object (tag \"chartboost\")");
        else if (ChartBoostC* c = o->get_component<ChartBoostC>())
            c->reward();
        else
            pet_.missing_once("ChartBoostC on the third ad object \"" + o->name() + "\"");
    }
    prefs.set_int(profile::kAd, ad >= 2 ? 0 : ad + 1);

    updateLabel();
    pet_.cancel_invoke("updateLabel");  // one refresh running, however often the button is used
    pet_.invoke_repeating("updateLabel", kRewardLineEvery, kRewardLineEvery);
    pet_.invoke("ReklamaFalse", kAdCoolDown);
}

void LevelEnd::updateLabel() {
    const std::string_view word = lang::reward_word(pet_.lang);
    if (word.empty()) return;  // the scene's own text stays
    engine::Label* l = pet_.labels().reward_line();
    if (!l) {
        if (!pet_.labels().labelyENG.empty()) pet_.missing_once("the reward line (labelyENG 12)");
        return;
    }
    l->set_text(std::string(word) + std::to_string(skore));
}

void LevelEnd::reklama() {
    if (Reklama) return;
    Reklama = true;
    pet_.invoke("ReklamaFalse", kLevelCoolDown);
}

void LevelEnd::ReklamaFalse() {
    Reklama = false;
}

}  // namespace game
