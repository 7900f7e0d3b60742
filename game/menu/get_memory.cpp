// The memory probe's one step.
#include "game/menu/get_memory.h"

#include "engine/core/services.h"
#include "engine/device/device_host.h"
#include "engine/prefs/prefs.h"
#include "game/profile/profile_keys.h"

namespace game {

void GetMemory::start() {
    memory = services().device().memory_mb();
    services().prefs().set_int(profile::kRam, memory);
}

}  // namespace game
