// The quests of the levels as data: for each quest the quest book's counter, maximum and done
// fields, where its row and its Russian objects are, and which counting rule it follows; and
// for each quest set the quests of its rows, which are also the flags that end its levels.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "game/pet/quest_book.h"
#include "game/profile/level_catalogue.h"

namespace game {

enum class Quest : int {
    Koberce,
    Mysi,
    Vases,
    Food,
    Armchair,
    BallSlide,
    Pop,
    Ride,
    Trampoline,
    BallPool,
    Pokladny,
    Cedule,
    Kose,
    Tyce,
    SecretFood,
    Cooler,
    Pavouci,
    Monitor,
    Kopirka,
    Sklad,
};

enum class Counting {
    Limited,     // the common rule: stops at its maximum
    Unlimited,   // mice and spiders: may pass the maximum, the row is rewritten first
    WhileOpen,   // trash cans and poles: a done quest ignores further bumps
    Trampoline,  // counted only while not done, never limited
    Vases,       // nothing at all once above the maximum
};

struct QuestInfo {
    Quest quest;
    std::string_view counter_name, max_name, done_name;
    int QuestBook::*counter;
    int QuestBook::*max;
    bool QuestBook::*done;
    int row;           // in questy
    int ru_counter;    // questyRU object that shows the counter
    int ru_highlight;  // questyRU object that pulses with it
    Counting counting;
    bool rows_in_rooms;  // its row is rewritten in rooms as well as in single-player
};

const std::array<QuestInfo, 20>& quest_table();
const QuestInfo& quest_info(Quest q);
// The quest whose counter field has this name ("koberce", "popActual"...).
std::optional<Quest> quest_by_counter(std::string_view counter_name);

// A set's quests in row order (empty for the Christmas set).
std::span<const Quest> quests_of(levels::QuestSet set);
// The questyRU objects a set shows when the level starts in Russian.
std::span<const int> russian_objects_of(levels::QuestSet set);

}  // namespace game
