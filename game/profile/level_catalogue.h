// The level catalogue: the nineteen numbered levels with their scenes, state keys, unlock rules,
// quest sets and the chain of next levels, plus the game's other scene names. Scenes are known
// by name only, compared exactly.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game::levels {

enum class QuestSet { House, Garden, Supermarket, Offices, Christmas };

enum class Unlock {
    Always,         // playable from the first start
    AfterPrevious,  // finishing the level before it, whatever the score
    AfterStar,      // finishing the level before it with more than 200 points
};

struct Level {
    int number;              // 1 to 19
    std::string_view scene;  // its scene's name
    int first_state;         // its state key at first start: 0 playable, 4 locked
    Unlock unlock;
    QuestSet quests;
};

inline constexpr std::string_view kMenu = "menu";
inline constexpr std::string_view kChristmas = "Vanoce_level";
inline constexpr std::string_view kGarden = "dum1MPZahrada";
inline constexpr std::string_view kMarket = "market";
inline constexpr std::string_view kOffices = "kancelare";
// The seven maps offered for rooms: "dum1MP" and the scenes of levels 2 to 7.
inline constexpr std::array<std::string_view, 7> kRoomMaps = {"dum1MP", "dum2", "dum3", "dum4",
                                                              "dum5",   "dum6", "dum7"};
// Points a finished level must exceed to unlock the next one where a star is needed.
inline constexpr int kUnlockScore = 200;

// All nineteen levels, by number (index 0 is level 1).
const std::array<Level, 19>& all();
// The level of a scene, or nullopt ("menu", "Vanoce_level", "dum1MP" and unknown names).
std::optional<Level> by_scene(std::string_view scene);
// The level numbered n, or nullopt outside 1 to 19.
std::optional<Level> by_number(int n);
// Whether a scene is a single-player level: one of the nineteen or the Christmas level (the
// room map "dum1MP", the menu and test scenes are not).
bool is_single_player_level(std::string_view scene);
// The scene that "next level" leads to from `scene`, or "" when it leads nowhere.
std::string_view next_scene(std::string_view scene);
// The quest set a scene plays.
QuestSet quest_set(std::string_view scene);
// The level that finishing `scene` with `score` points unlocks, or 0 for none.
int unlocked_by(std::string_view scene, int score);
// The level whose lock recording progress on `scene` lifts, whatever the stars recorded
// (levels 1 to 6 open the one after them), or 0 for none.
int next_unlocked(std::string_view scene);

}  // namespace game::levels
