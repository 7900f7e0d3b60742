// The recording device's log of calls and its open dialogs.
#include "recording_device_host.h"

namespace testkit {

// Each device call appends a Call to calls, filling in only the fields it uses, and does nothing
// else outside this object. The rating dialog also queues its callback in open_, where answer
// takes the oldest first; names and of return copies from the log.
void RecordingDeviceHost::open_url(std::string_view url) {
    calls.push_back({"open_url", std::string(url), {}, {}});
}

void RecordingDeviceHost::show_rate_dialog(const engine::RateDialogRequest& request,
                                           engine::RatingDone done) {
    calls.push_back({"rate_dialog", {}, request, {}});
    open_.push_back(std::move(done));
}

void RecordingDeviceHost::cancel_all_notifications() {
    calls.push_back({"cancel_all", {}, {}, {}});
}

int RecordingDeviceHost::next_notification_id() {
    calls.push_back({"next_id", {}, {}, {}});
    // Counts up before returning, so the first id is 101.
    return ++last_id_;
}

void RecordingDeviceHost::schedule_notification(const engine::Notification& n) {
    calls.push_back({"schedule", {}, {}, n});
}

bool RecordingDeviceHost::answer(engine::RatingResult r) {
    if (open_.empty()) return false;
    engine::RatingDone done = std::move(open_.front());
    // Removed before the callback runs, so a callback that shows another dialog or answers again
    // finds this one already gone.
    open_.pop_front();
    if (done) done(r);
    return true;
}

std::vector<std::string> RecordingDeviceHost::names() const {
    std::vector<std::string> out;
    for (const Call& c : calls)
        out.push_back(c.what);
    return out;
}

std::vector<RecordingDeviceHost::Call> RecordingDeviceHost::of(std::string_view what) const {
    std::vector<Call> out;
    for (const Call& c : calls)
        if (c.what == what) out.push_back(c);
    return out;
}

}  // namespace testkit
