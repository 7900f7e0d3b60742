// One row per scene name: what kind of place it is, which quests it plays and the small
// differences the pet makes there (food needed, jump launch, awards). The pet reads its row
// once, when it is created in a scene, instead of comparing scene names wherever it matters.
#pragma once

#include <span>
#include <string_view>

#include "game/profile/level_catalogue.h"

namespace game::levels {

enum class SceneKind { House, Garden, Market, Offices, Christmas, Room, Other };

// Points drawn uniformly from lo to hi, both included.
struct PointRange {
    int lo, hi;
};

struct LevelInfo {
    std::string_view scene;  // "" for the row every unlisted scene gets
    SceneKind kind;
    QuestSet quests;
    int food_max;  // food messes that finish the food quest; 0 keeps the scene's own (7)
    // A released jump adds charge × jump_per_charge + jump_bonus to the base launch speed.
    float jump_per_charge, jump_bonus;
    PointRange knocked_prop;  // `odmena`: a prop knocked over or thrown
    PointRange floor_hit;     // the pet's body hitting a thing that scores on the ground
    // Finishing it opens the next level whatever the score, and no "no star" message shows.
    bool always_unlocks_next;
};

// The row of a scene; an unlisted name gets the house-like row of kind Other.
const LevelInfo& level_info(std::string_view scene);
// Every listed row (the catch-all row not included).
std::span<const LevelInfo> level_infos();

}  // namespace game::levels
