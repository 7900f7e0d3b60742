// DesktopNotifier: the game's reminders on a Linux desktop, over the session bus. One due now
// goes to the notification service (org.freedesktop.Notifications); one due later becomes a
// transient timer of the user's service manager (org.freedesktop.systemd1), which outlives the
// game and posts it when due. Without either, the reminder is written to the log.
#pragma once

#include <string>
#include <vector>

#include "engine/device/device_host.h"

namespace engine {

struct DesktopNotifierOptions {
    std::string bus_address;  // "" the user's session bus
    std::string app_name = "Barkhollow";
    // Reminder units are named PREFIX-ID.timer and PREFIX-ID.service; cancelling stops them all.
    std::string unit_prefix = "barkhollow-reminder";
    // The program the timer runs to post the notification; "" busctl where systemd keeps it.
    std::string busctl;
    double call_timeout_seconds = 2.0;  // a service that does not answer is given up
};

class DesktopNotifier {
  public:
    explicit DesktopNotifier(DesktopNotifierOptions options = {});

    // Stops every pending reminder timer of this game (the service manager's units under the
    // prefix).
    void cancel_all();
    void schedule(const Notification& n);

    // The command a timer runs for `n`: the program first, the texts each one argument.
    std::vector<std::string> post_command(const Notification& n) const;
    std::string unit_name(int id, const char* suffix) const;

  private:
    DesktopNotifierOptions options_;
};

}  // namespace engine
