// The end of a level: the score's rewards, the end screen, the profile's level keys, the
// doubled reward and the rewarded-ad request.
#include "game/pet/kockaskript.h"

namespace game {

void kockaskript::bind_level_end(engine::ClassBinder<kockaskript>&) {}

}  // namespace game
