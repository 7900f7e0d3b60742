// The texts a level writes itself, by Language index: the quest captions at level start and on
// later updates, the reward line's word and the Christmas row. Everything else on screen is
// authored in the scenes, one prepared label set per language.
#pragma once

#include <string_view>

#include "game/profile/level_catalogue.h"

namespace game::lang {

// Language index under "language"; 0 is the default set, whose code texts are Chinese.
inline constexpr int kDefault = 0;
inline constexpr int kRussian = 1;
inline constexpr int kFrench = 9;
inline constexpr int kCount = 10;

inline bool valid(int lang) {
    return lang >= 0 && lang < kCount;
}

// Rows a quest set shows, in row order (0 for the Christmas set, which writes its own row).
int rows_of(levels::QuestSet set);

// The caption of quest row `row` of `set` when the level starts, ending in a colon and two
// spaces. Empty for Russian (its captions are authored), an unknown index or a row the set
// lacks.
std::string_view start_caption(levels::QuestSet set, int row, int lang);
// The caption written when that row's counter changes later; mostly the start caption, a few
// of the default set's rows read differently.
std::string_view update_caption(levels::QuestSet set, int row, int lang);

// The word before the score on the end screen's reward line; empty for an unknown index,
// where the line keeps its scene text.
std::string_view reward_word(int lang);

// The Christmas level's only row: alone at the start, then followed by the countdown.
inline constexpr std::string_view kChristmasStart = "MAKE MONEY";
inline constexpr std::string_view kChristmasPrefix = "MAKE MONEY   ";

}  // namespace game::lang
