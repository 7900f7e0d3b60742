// The pet's quests: the quest sets of the levels, their counters and rows, the common rule
// that advances them, the quest-done banner and the end-of-level test.
#include "game/pet/kockaskript.h"

namespace game {

void kockaskript::bind_quests(engine::ClassBinder<kockaskript>&) {}

void kockaskript::setup_quests() {}

void kockaskript::quests_every_frame() {}

}  // namespace game
