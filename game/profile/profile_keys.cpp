// Key families and the menu's first-start fill of the profile.
#include "game/profile/profile_keys.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/prefs/prefs.h"

namespace game::profile {
namespace {

void set_range(engine::Prefs& prefs, std::string_view prefix, int first, int last, int32_t v) {
    for (int n = first; n <= last; ++n)
        prefs.set_int(family_key(prefix, n), v);
}

}  // namespace

std::string family_key(std::string_view prefix, int n) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    std::string key;
    key.reserve(prefix.size() + static_cast<std::size_t>(end - digits));
    key.append(prefix).append(digits, end);
    return key;
}

int32_t saturating_add(int32_t a, int64_t b) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    // b is clamped first so that the sum itself cannot overflow 64 bits.
    return int32_t(std::clamp(int64_t(a) + std::clamp(b, 2 * lo, 2 * hi), lo, hi));
}

int32_t add_coins(engine::Prefs& prefs, int64_t amount) {
    // A balance below 0 is no balance the game writes (an older build's wrap-round, a hand
    // edit): it pays from 0.
    const int32_t stored = std::max(prefs.get_int(kCoins), 0);
    const int32_t balance = std::max(saturating_add(stored, amount), 0);
    prefs.set_int(kCoins, balance);
    return balance;
}

void first_start(engine::Prefs& prefs) {
    // One transaction: ~170 writes cost one commit, and a kill midway leaves the markers unset
    // so the next start redoes the whole block.
    const auto batch = prefs.batch();

    // The original release: settings, coins, coats, hats, houses and levels 1 to 7.
    if (!prefs.has_key(kAd)) {
        prefs.set_int(kAd, 0);
        prefs.set_int(kSkin, 0);
        prefs.set_int(kShowToast, 0);
        prefs.set_int(kRemindValue, 0);
        prefs.set_int(kCoins, 0);
        prefs.set_float(kSetQualityLevel, 0.0f);
        prefs.set_float(kSetSound, kDefaultSound);
        prefs.set_float(kSetMusic, kDefaultMusic);
        prefs.set_int(kPoutac, 0);
        set_range(prefs, {}, kFirstBoughtCoat, kLastBoughtCoat, kNo);
        set_range(prefs, kDomecekPrefix, 0, kLastHouseFlag, kNo);
        prefs.set_int(kCepice, 0);
        set_range(prefs, kCepicePrefix, kFirstBoughtHat, kLastBoughtHat, kNo);
        prefs.set_int(level_key(1), kLevelNoStars);
        set_range(prefs, kLevelPrefix, 2, 7, kLevelLocked);
    }

    // Languages, the game type and level 8. Writes "cepice" again, so a profile that had block 1
    // but no language loses its worn hat here.
    if (!prefs.has_key(kLanguage)) {
        prefs.set_int(kLanguage, 0);
        prefs.set_int(kLanguageOkno, kYes);
        prefs.set_int(kSingle, kGameRoom);
        prefs.set_int(kCepice, 0);
        prefs.set_int(kDomecek, 0);
        prefs.set_int(level_key(8), kLevelNoStars);
    }

    // Glasses, flags, collars, pendants and level 9.
    if (!prefs.has_key(kBrejle)) {
        prefs.set_int(level_key(9), kLevelNoStars);
        prefs.set_int(kBrejle, 0);
        set_range(prefs, kBrejlePrefix, 0, kLastGlassesFlag, kNo);
        prefs.set_int(kFlags, 0);
        set_range(prefs, kFlagsPrefix, 0, kLastFlagFlag, kNo);
        prefs.set_int(kCollar, 0);
        set_range(prefs, kCollarPrefix, 0, kLastCollarFlag, kNo);
        prefs.set_int(kPendant, 0);
        set_range(prefs, kPendantPrefix, 0, kLastPendantFlag, kNo);
    }

    // Levels 10 to 19, which start unlocked.
    if (!prefs.has_key(level_key(10))) {
        set_range(prefs, kLevelPrefix, 10, kLastLevel, kLevelNoStars);
    }
}

}  // namespace game::profile
