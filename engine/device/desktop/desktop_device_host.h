// DesktopDeviceHost: the device of the windowed game on a Linux desktop. The rating dialog is
// drawn in the game itself; rating opens the store link with the desktop's opener; reminders
// go over the session bus (see DesktopNotifier).
#pragma once

#include <string>

#include "engine/device/desktop/desktop_notifier.h"
#include "engine/device/desktop/url_opener.h"
#include "engine/device/device_host.h"

namespace engine {

class Engine;

struct DesktopOptions {
    std::string url_opener = "xdg-open";
    DesktopNotifierOptions notifier;
};

class DesktopDeviceHost final : public DeviceHost {
  public:
    explicit DesktopDeviceHost(DesktopOptions options = {});

    // The engine whose interface shows the dialog (the host is made before it). Until then a
    // dialog answers Closed at once.
    void attach(Engine& engine) { engine_ = &engine; }

    int memory_mb() override;
    void open_url(std::string_view url) override;
    void show_rate_dialog(const RateDialogRequest& request, RatingDone done) override;
    void cancel_all_notifications() override;
    int next_notification_id() override { return ++last_id_; }
    void schedule_notification(const Notification& n) override;

  private:
    Engine* engine_ = nullptr;
    UrlOpener opener_;
    DesktopNotifier notifier_;
    // Ids go on from the clock, so a run never reuses the unit name of a reminder that an
    // earlier run left pending.
    int last_id_;
};

}  // namespace engine
