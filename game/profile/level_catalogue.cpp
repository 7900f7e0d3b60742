// The catalogue's tables and the next-level chain.
#include "game/profile/level_catalogue.h"

#include <utility>

#include "game/profile/level_info.h"

namespace game::levels {

namespace {

using enum Unlock;
using enum QuestSet;

// Row order matters: by_number reads level n at index n - 1, so a row out of place would return
// the wrong level. The rows with an unlock condition, levels 2 to 7, start at state 4; the Always
// rows start at 0.
constexpr std::array<Level, 19> kLevels = {{
    {1, "dum1", 0, Always, House},         {2, "dum2", 4, AfterPrevious, House},
    {3, "dum3", 4, AfterStar, House},      {4, "dum4", 4, AfterStar, House},
    {5, "dum5", 4, AfterStar, House},      {6, "dum6", 4, AfterStar, House},
    {7, "dum7", 4, AfterStar, House},      {8, "dum1MPZahrada", 0, Always, Garden},
    {9, "market", 0, Always, Supermarket}, {10, "kancelare", 0, Always, Offices},
    {11, "_dum1", 0, Always, House},       {12, "_dum2", 0, Always, House},
    {13, "_dum3", 0, Always, House},       {14, "_dum4", 0, Always, House},
    {15, "_dum5", 0, Always, House},       {16, "_dum6", 0, Always, House},
    {17, "_dum7", 0, Always, House},       {18, "_dum8", 0, Always, House},
    {19, "_dum9", 0, Always, House},
}};

// The next-level chain: the house run with its detours, and the second run that ends at
// Christmas. It ignores the state keys, so a locked level can be reached this way.
constexpr std::pair<std::string_view, std::string_view> kNext[] = {
    {"dum1", "dum1MPZahrada"}, {"dum1MPZahrada", "dum2"}, {"dum2", "dum3"},
    {"dum3", "dum4"},          {"dum4", "kancelare"},     {"kancelare", "dum5"},
    {"dum5", "dum6"},          {"dum6", "dum7"},          {"dum7", "market"},
    {"market", "dum1"},        {"_dum1", "_dum2"},        {"_dum2", "_dum3"},
    {"_dum3", "_dum4"},        {"_dum4", "_dum5"},        {"_dum5", "_dum6"},
    {"_dum6", "_dum7"},        {"_dum7", "_dum8"},        {"_dum8", "_dum9"},
    {"_dum9", "Vanoce_level"}, {"Vanoce_level", "dum1"},
};

}  // namespace

const std::array<Level, 19>& all() {
    return kLevels;
}

// Returns a copy of the row, whose scene view points at a string literal and so stays valid. The
// leading underscore counts: "dum1" gives level 1, "_dum1" level 11.
std::optional<Level> by_scene(std::string_view scene) {
    for (const Level& l : kLevels)
        if (l.scene == scene) return l;
    return std::nullopt;
}

std::optional<Level> by_number(int n) {
    // The range check must come before the subtraction is used as an index: n = 0 would turn into
    // a huge unsigned value. unlocked_by relies on this, passing 0 when there is nothing to
    // unlock.
    if (n < 1 || n > int(kLevels.size())) return std::nullopt;
    return kLevels[std::size_t(n - 1)];
}

bool is_single_player_level(std::string_view scene) {
    return scene == kChristmas || by_scene(scene).has_value();
}

std::string_view next_scene(std::string_view scene) {
    for (const auto& [from, to] : kNext)
        if (from == scene) return to;
    return {};
}

// Taken from the scene's level_info row, not from Level::quests, so the two tables have to agree.
// A scene without a row gets House.
QuestSet quest_set(std::string_view scene) {
    return level_info(scene).quests;
}

// Follows level numbers, not kNext: "dum1" gives 2 although its next scene is the garden, level 8.
int next_unlocked(std::string_view scene) {
    std::optional<Level> l = by_scene(scene);
    if (!l || l->number > 6) return 0;  // levels 7 to 19 unlock nothing
    return l->number + 1;
}

int unlocked_by(std::string_view scene, int score) {
    std::optional<Level> next = by_number(next_unlocked(scene));
    if (!next) return 0;
    if (next->unlock == AfterPrevious) return next->number;
    // The score must exceed the limit: finishing "dum2" with 200 points gives 0, with 201 it gives
    // 3. "dum1" never gets here, since level 2 opens at any score.
    if (next->unlock == AfterStar && score > kUnlockScore) return next->number;
    return 0;
}

}  // namespace game::levels
