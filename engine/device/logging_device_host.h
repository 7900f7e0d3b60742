// LoggingDeviceHost: the device of headless runs: every link, dialog and notification the
// game asks for becomes a line of the engine's log; nothing shows and nothing is kept.
#pragma once

#include "engine/device/device_host.h"

namespace engine {

class LoggingDeviceHost final : public DeviceHost {
  public:
    int memory_mb() override;
    void open_url(std::string_view url) override;
    // Answers Closed at once: without a screen nobody can answer.
    void show_rate_dialog(const RateDialogRequest& request, RatingDone done) override;
    void cancel_all_notifications() override;
    int next_notification_id() override { return ++last_id_; }
    void schedule_notification(const Notification& n) override;

  private:
    int last_id_ = 0;
};

// One line naming a notification and when it is due, for logs.
std::string describe(const Notification& n);

}  // namespace engine
