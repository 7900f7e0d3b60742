// What each quest counts in a scene, as one table: how the pet (or a prop that reports to it)
// recognises an object (its name, tag, and a component with some flags), what the object must
// carry for the contact to happen at all, and whether each object counts only once.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "game/pet/quest_table.h"

namespace engine {
class Object;
}

namespace game {

enum class NameTest { Any, Equals, Prefix };

// What an object needs for the pet to reach it: a trigger it walks into, any collider its
// trigger volume or body meets, or a collider on a moving body (a prop that falls and breaks).
enum class Reach { Trigger, Collider, Body };

struct FlagTest {
    std::string_view field;  // a bool field of the row's component; "" for none
    bool value;
};

struct QuestTarget {
    Quest quest;
    NameTest name_test;
    std::string_view name;
    std::string_view tag;        // "" for any tag
    std::string_view component;  // a component class it must carry, "" for none
    std::array<FlagTest, 2> flags;
    Reach reach;
    // Counted objects are renamed, retagged or hidden: a level needs one object per count.
    // Otherwise the same object counts again (a water cooler).
    bool once;
};

// Every row; a quest may have several (armchairs by four prefixes) or none yet (quests whose
// props report through operations of their own: slides, the pool, the warehouse).
std::span<const QuestTarget> quest_targets();

// Whether `o` is recognised by the row (name, tag, component and flags all hold).
bool target_matches(const QuestTarget& t, const engine::Object& o);
// Whether `o` carries what the row's reach needs; `why` says what is missing.
bool target_reachable(const QuestTarget& t, const engine::Object& o, std::string& why);
// A row as a reader would name it: "name starts with \"carpet\"", "tag \"meal\"", ...
std::string describe(const QuestTarget& t);

}  // namespace game
