// The per-scene rows of the level table.
#include "game/profile/level_info.h"

#include <array>

namespace game::levels {

namespace {

using K = SceneKind;
using Q = QuestSet;

constexpr int kFood = 0, kBigFood = 19;  // the garden and the supermarket have more to mess
constexpr float kJumpPerCharge = 5.2f, kJumpBonus = 2.0f;
constexpr PointRange kProp{10, 29}, kFloorHit{10, 34};

// `first` becomes always_unlocks_next and is set for "dum1" alone, matching the AfterPrevious rule
// of level 2 in the catalogue.
constexpr LevelInfo house(std::string_view scene, bool first = false) {
    return {scene, K::House, Q::House, kFood, kJumpPerCharge, kJumpBonus, kProp, kFloorHit, first};
}

// The supermarket's shelves are low and its things many: lower jumps, smaller awards.
constexpr LevelInfo kMarketRow{kMarket, K::Market, Q::Supermarket, kBigFood, 5.0f,
                               1.0f,    {5, 14},   {7, 19},        false};

// The size is the nineteen levels plus Christmas, the room map and the menu. Keep it equal to the
// number of rows: a size left too large still compiles and adds a zeroed row with an empty scene
// name.
constexpr std::array<LevelInfo, 22> kRows = {{
    house("dum1", true),
    house("dum2"),
    house("dum3"),
    house("dum4"),
    house("dum5"),
    house("dum6"),
    house("dum7"),
    {kGarden, K::Garden, Q::Garden, kBigFood, kJumpPerCharge, kJumpBonus, kProp, kFloorHit, false},
    kMarketRow,
    {kOffices, K::Offices, Q::Offices, kFood, kJumpPerCharge, kJumpBonus, kProp, kFloorHit, false},
    house("_dum1"),
    house("_dum2"),
    house("_dum3"),
    house("_dum4"),
    house("_dum5"),
    house("_dum6"),
    house("_dum7"),
    house("_dum8"),
    house("_dum9"),
    {kChristmas, K::Christmas, Q::Christmas, kFood, kJumpPerCharge, kJumpBonus, kProp, kFloorHit,
     false},
    {"dum1MP", K::Room, Q::House, kFood, kJumpPerCharge, kJumpBonus, kProp, kFloorHit, false},
    {kMenu, K::Other, Q::House, kFood, kJumpPerCharge, kJumpBonus, kProp, kFloorHit, false},
}};

// Kept outside kRows so that level_infos does not list it; its values equal the menu's row apart
// from the name.
constexpr LevelInfo kUnlisted{"",         K::Other, Q::House,  kFood, kJumpPerCharge,
                              kJumpBonus, kProp,    kFloorHit, false};

}  // namespace

// Never fails, and the reference may be kept, because both the rows and the fallback are constants
// that last for the whole program.
const LevelInfo& level_info(std::string_view scene) {
    for (const LevelInfo& row : kRows)
        if (row.scene == scene) return row;
    return kUnlisted;
}

std::span<const LevelInfo> level_infos() {
    return kRows;
}

}  // namespace game::levels
