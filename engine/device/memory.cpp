// System memory from sysconf; the game only needs a coarse size class.
#include "engine/device/memory.h"

#include <unistd.h>

#include <cstdint>

namespace engine {

int system_memory_mb() {
    long pages = sysconf(_SC_PHYS_PAGES);
    long page = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || page <= 0) return 0;
    int64_t mb = int64_t(pages) * int64_t(page) / (1024 * 1024);
    return mb > INT32_MAX ? INT32_MAX : int(mb);
}

}  // namespace engine
