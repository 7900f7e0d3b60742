// The memory probe's one step.
#include "game/menu/get_memory.h"

#include "engine/device/device_host.h"
#include "game/profile/profile_keys.h"

namespace game {

void GetMemory::start() {
    memory = services().device().memory_mb();
    engine().prefs().set_int(profile::kRam, memory);
}

}  // namespace game
