// Audio device (to be filled in).
#include "engine/audio/audio.h"

namespace engine {

Audio::Audio(bool) {}
Audio::~Audio() = default;

}  // namespace engine
