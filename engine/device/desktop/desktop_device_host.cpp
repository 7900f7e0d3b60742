// The desktop device: the in-game dialog, the opener, the session bus.
#include "engine/device/desktop/desktop_device_host.h"

#include <ctime>

#include "engine/core/log.h"
#include "engine/device/memory.h"
#include "engine/device/rate_dialog.h"

namespace engine {

// The remainder keeps the first id below 1000000000, which fits a 32-bit int: a clock of
// 1700000000 gives 700000000.
DesktopDeviceHost::DesktopDeviceHost(DesktopOptions options)
    : opener_(std::move(options.url_opener)),
      notifier_(std::move(options.notifier)),
      last_id_(int(std::time(nullptr) % 1000000000)) {}

int DesktopDeviceHost::memory_mb() {
    return system_memory_mb();
}

void DesktopDeviceHost::open_url(std::string_view url) {
    opener_.open(url);
}

void DesktopDeviceHost::show_rate_dialog(const RateDialogRequest& request, RatingDone done) {
    // Without an engine there is nowhere to draw, so the caller is answered Closed at once instead
    // of waiting for a dialog.
    if (!engine_) {
        Log::write("device: no game screen for the rate dialog \"" + request.title + "\"; closed");
        if (done) done(RatingResult::Closed);
        return;
    }
    // The link is copied because `request` is only borrowed for this call. The callback keeps
    // `this`, so the host must outlive the dialog. On Rated the store opens before `done` hears
    // the result.
    RateDialog::show(*engine_, request,
                     [this, link = request.store_link, done = std::move(done)](RatingResult r) {
                         if (r == RatingResult::Rated) open_url(link);
                         if (done) done(r);
                     });
}

void DesktopDeviceHost::cancel_all_notifications() {
    notifier_.cancel_all();
}

void DesktopDeviceHost::schedule_notification(const Notification& n) {
    notifier_.schedule(n);
}

}  // namespace engine
