// The level's label sets in the ten languages and their switching.
#include "game/pet/kockaskript.h"

namespace game {

void kockaskript::bind_labels(engine::ClassBinder<kockaskript>&) {}

void kockaskript::apply_language() {}

}  // namespace game
