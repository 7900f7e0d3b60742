// RecordingDeviceHost: a device for tests that writes down every call in order and keeps
// each rating dialog open until the test answers it.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/device/device_host.h"

namespace testkit {

class RecordingDeviceHost final : public engine::DeviceHost {
  public:
    struct Call {
        std::string what;  // "open_url", "rate_dialog", "cancel_all", "next_id", "schedule"
        std::string url;
        engine::RateDialogRequest dialog;
        engine::Notification notification;
    };

    int memory = 2048;
    std::vector<Call> calls;

    int memory_mb() override { return memory; }
    void open_url(std::string_view url) override;
    void show_rate_dialog(const engine::RateDialogRequest& request,
                          engine::RatingDone done) override;
    void cancel_all_notifications() override;
    int next_notification_id() override;
    void schedule_notification(const engine::Notification& n) override;

    // Answers the oldest open dialog; false when none is open.
    bool answer(engine::RatingResult r);
    std::size_t open_dialogs() const { return open_.size(); }
    // The calls' names, in order.
    std::vector<std::string> names() const;
    std::vector<Call> of(std::string_view what) const;
    void clear() { calls.clear(); }

  private:
    std::deque<engine::RatingDone> open_;
    int last_id_ = 100;
};

}  // namespace testkit
