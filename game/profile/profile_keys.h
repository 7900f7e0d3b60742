// Every key the game keeps in the profile, the numbered key families, the level states, and the
// first-start initialisation that the main menu runs each time it starts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Prefs;
}

namespace game::profile {

// Game type of the running scene: kGameSingle while a single-player level runs, kGameRoom in a
// room.
inline constexpr std::string_view kSingle = "single";
inline constexpr int32_t kGameRoom = 0;
inline constexpr int32_t kGameSingle = 1;

// Settings.
inline constexpr std::string_view kLanguage = "language";          // int, language index 0..9
inline constexpr std::string_view kLanguageOkno = "languageOkno";  // int, 1 = offer the window
inline constexpr std::string_view kSetQualityLevel = "SetQualityLevel";  // float 0, .25 .. 1
inline constexpr std::string_view kSetSound = "SetSound";                // float volume 0..1
inline constexpr std::string_view kSetMusic = "SetMusic";                // float volume 0..1
inline constexpr std::string_view kRam = "ram";  // int, device memory in megabytes

// Progress and wardrobe. The bare names hold the worn index; numbered ones are bought flags.
inline constexpr std::string_view kCoins = "coins";
// Adds `amount` to the coin balance and returns the new balance, held between 0 and the
// largest int: a rich balance must not wrap round to a debt, nor a debt be stored.
int32_t add_coins(engine::Prefs& prefs, int64_t amount);
// `a` + `b` held to the int range (scores and balances saturate instead of wrapping).
int32_t saturating_add(int32_t a, int64_t b);
inline constexpr std::string_view kSkin = "skin";  // coat texture index 0..8
inline constexpr std::string_view kCepice = "cepice";
inline constexpr std::string_view kBrejle = "brejle";
inline constexpr std::string_view kFlags = "flags";
inline constexpr std::string_view kCollar = "collar";  // 0 = no collar
inline constexpr std::string_view kPendant = "pendant";
inline constexpr std::string_view kDomecek = "domecek";    // reserved, never read
inline constexpr std::string_view kTypKocky = "typKocky";  // written by nothing in the game
inline constexpr std::string_view kClothes = "clothes";    // written by nothing in the game

// Rating prompt, ads and the cross-promotion banner.
inline constexpr std::string_view kShowToast = "showToast";
inline constexpr std::string_view kRemindValue = "remindValue";
inline constexpr std::string_view kAd = "ad";
inline constexpr std::string_view kPoutac = "poutac";
inline constexpr std::string_view kIndex = "index";
inline constexpr std::string_view kIndexNahoda = "indexNahoda";
inline constexpr std::string_view kFirstStart = "FirstStart";
inline constexpr std::string_view kFirstStartGame = "FirstStartGame";  // only ever deleted

// Player names: two independent keys that differ only in case.
inline constexpr std::string_view kPlayerName = "PlayerName";         // stand-alone lobby
inline constexpr std::string_view kNetworkPlayerName = "playerName";  // WorkerMenu's copy

// Prefixes of the numbered families ("cepice" + 2 -> "cepice2").
inline constexpr std::string_view kLevelPrefix = "level";
inline constexpr std::string_view kCepicePrefix = kCepice;
inline constexpr std::string_view kBrejlePrefix = kBrejle;
inline constexpr std::string_view kFlagsPrefix = kFlags;
inline constexpr std::string_view kCollarPrefix = kCollar;
inline constexpr std::string_view kPendantPrefix = kPendant;
inline constexpr std::string_view kDomecekPrefix = kDomecek;
inline constexpr std::string_view kVypnoutPrefix = "vypnout";

// Numbers of the families, both ends included.
inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = 19;
inline constexpr int kFirstBoughtCoat = 2;  // coats 0 and 1 are free and have no flag
inline constexpr int kLastBoughtCoat = 8;
inline constexpr int kFirstBoughtHat = 2;  // "cepice0" and "cepice1" are never written
inline constexpr int kLastBoughtHat = 17;
inline constexpr int kLastGlassesFlag = 34;  // "brejle34" is written at first start, never read
inline constexpr int kLastFlagFlag = 27;
inline constexpr int kLastCollarFlag = 26;  // "collar26" is written at first start, never read
inline constexpr int kLastPendantFlag = 16;
inline constexpr int kLastHouseFlag = 4;

// Level states under level_key(n): locked, or unlocked with 0 to 3 stars.
inline constexpr int32_t kLevelLocked = 4;
inline constexpr int32_t kLevelNoStars = 0;
inline constexpr int32_t kLevelMaxStars = 3;

// Bought flags and other booleans.
inline constexpr int32_t kNo = 0;
inline constexpr int32_t kYes = 1;

// Volumes a fresh profile starts with.
inline constexpr float kDefaultSound = 1.0f;
inline constexpr float kDefaultMusic = 0.8f;

// `prefix` followed by `n` in decimal, no separator or leading zeros.
std::string family_key(std::string_view prefix, int n);

inline std::string level_key(int n) {
    return family_key(kLevelPrefix, n);
}
inline std::string coat_bought_key(int n) {
    return family_key({}, n);
}  // "2" .. "8"
inline std::string hat_bought_key(int n) {
    return family_key(kCepicePrefix, n);
}
inline std::string glasses_bought_key(int n) {
    return family_key(kBrejlePrefix, n);
}
inline std::string flag_bought_key(int n) {
    return family_key(kFlagsPrefix, n);
}
inline std::string collar_bought_key(int n) {
    return family_key(kCollarPrefix, n);
}
inline std::string pendant_bought_key(int n) {
    return family_key(kPendantPrefix, n);
}
inline std::string house_bought_key(int n) {
    return family_key(kDomecekPrefix, n);
}
inline std::string banner_off_key(int n) {
    return family_key(kVypnoutPrefix, n);
}

// Fills in whatever a profile lacks, in four blocks guarded by "ad", "language", "brejle" and
// "level10". A block runs only when its marker is missing and then overwrites its keys, so an
// older profile gains just the newer blocks. Runs in one transaction; cheap on a full profile.
void first_start(engine::Prefs& prefs);

}  // namespace game::profile
