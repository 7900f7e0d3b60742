// The silent device: the real memory size (the quality setting depends on it), no dialogs.
#include "engine/device/device_host.h"

#include "engine/device/memory.h"

namespace engine {

int SilentDeviceHost::memory_mb() {
    return system_memory_mb();
}

void SilentDeviceHost::show_rating_dialog(std::function<void(RatingResult)> done) {
    if (done) done(RatingResult::Unavailable);
}

}  // namespace engine
