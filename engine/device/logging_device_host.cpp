// The headless device's log lines.
#include "engine/device/logging_device_host.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/device/memory.h"

namespace engine {

// Also words the desktop notifier's log lines. The delay is rounded to whole seconds, so 2.6 reads
// "3". NaN, infinity and sizes from 1e15 up print "?", because llround has no defined result for
// values that do not fit.
std::string describe(const Notification& n) {
    const double s = n.delay_seconds;
    const std::string delay = std::isfinite(s) && std::abs(s) < 1e15
                                  ? std::to_string(static_cast<long long>(std::llround(s)))
                                  : std::string("?");
    return "notification " + std::to_string(n.id) + " \"" + n.title + "\": \"" + n.text +
           "\" in " + delay + " s (sound " + n.sound + ", icon " + n.icon + ")";
}

int LoggingDeviceHost::memory_mb() {
    return system_memory_mb();
}

void LoggingDeviceHost::open_url(std::string_view url) {
    Log::write("device: open " + std::string(url));
}

// Runs `done` before returning, so the caller must be ready for the answer during the call. An
// empty `done` is skipped, as calling it would throw.
void LoggingDeviceHost::show_rate_dialog(const RateDialogRequest& request, RatingDone done) {
    Log::write("device: rate dialog \"" + request.title + "\" for " + request.store_link +
               ": no screen, closed");
    if (done) done(RatingResult::Closed);
}

void LoggingDeviceHost::cancel_all_notifications() {
    Log::write("device: notifications cancelled");
}

void LoggingDeviceHost::schedule_notification(const Notification& n) {
    Log::write("device: " + describe(n));
}

}  // namespace engine
