// The pet's mischief: what touching objects does (trigger and collision contacts), the scratch
// and open sequences, and the operations props call.
#include "game/pet/kockaskript.h"

namespace game {

void kockaskript::bind_mischief(engine::ClassBinder<kockaskript>&) {}

}  // namespace game
