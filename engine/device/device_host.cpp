// The silent device: the real memory size (the quality setting depends on it), no dialogs.
#include "engine/device/device_host.h"

#include "engine/device/memory.h"

namespace engine {

std::string_view rating_result_name(RatingResult r) {
    switch (r) {
        case RatingResult::Yes: return "yes";
        case RatingResult::No: return "no";
        case RatingResult::Rated: return "rated";
        case RatingResult::Remind: return "remind";
        case RatingResult::Declined: return "declined";
        case RatingResult::Closed: return "closed";
    }
    return "unknown";
}

int SilentDeviceHost::memory_mb() {
    return system_memory_mb();
}

void SilentDeviceHost::show_rate_dialog(const RateDialogRequest&, RatingDone done) {
    if (done) done(RatingResult::Closed);
}

}  // namespace engine
