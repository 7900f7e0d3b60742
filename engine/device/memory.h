// The device's memory as the game sees it.
#pragma once

namespace engine {

// Total system memory in megabytes (MiB), 0 when the system does not say.
int system_memory_mb();

}  // namespace engine
