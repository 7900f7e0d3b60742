// Input state (to be filled in).
#include "engine/input/input.h"

namespace engine {

void Input::begin_frame() {}

}  // namespace engine
