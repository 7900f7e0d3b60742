// DeviceHost: what the game asks of the device it runs on: links opened outside the game, the
// store-rating dialog, local notifications and the memory size. The silent host (the
// default) shows nothing and answers every dialog "closed" at once.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The rating dialog's answers, numbered as the phone's plug-in reports them.
enum class RatingResult { Yes = 0, No = 1, Rated = 2, Remind = 3, Declined = 4, Closed = 5 };
using RatingDone = std::function<void(RatingResult)>;
// The answer's name ("rated", "closed"...); "unknown" outside the six.
std::string_view rating_result_name(RatingResult r);

struct RateDialogRequest {
    std::string title;
    std::string message;     // line feeds kept
    std::string store_link;  // opened by the host when the player chooses to rate
};

// A local notification shown `delay_seconds` from now, even when the game is no longer running.
struct Notification {
    int id = 0;  // from the host's next_notification_id
    std::string title;
    std::string text;
    double delay_seconds = 0;
    std::string sound;  // the sound's resource name
    std::string icon;   // the icon's resource name
};

class DeviceHost {
  public:
    virtual ~DeviceHost() = default;
    // Total memory in megabytes (MiB), 0 when the device does not say.
    virtual int memory_mb() = 0;
    // A link for the device to open (a store page, a web page) outside the game.
    virtual void open_url(std::string_view url) = 0;
    // Shows the dialog; `done` runs exactly once per dialog with the player's answer (rating
    // opens the link first). It may run before this returns when no dialog can show.
    virtual void show_rate_dialog(const RateDialogRequest& request, RatingDone done) = 0;
    // Drops every pending notification of this game.
    virtual void cancel_all_notifications() = 0;
    virtual int next_notification_id() = 0;
    virtual void schedule_notification(const Notification& n) = 0;
};

// This machine's memory and nothing else: no links, no dialog, no notifications. A dialog
// answers Closed at once, which the game treats as "ask again another time".
class SilentDeviceHost final : public DeviceHost {
  public:
    int memory_mb() override;
    void open_url(std::string_view) override {}
    void show_rate_dialog(const RateDialogRequest&, RatingDone done) override;
    void cancel_all_notifications() override {}
    int next_notification_id() override { return ++last_id_; }
    void schedule_notification(const Notification&) override {}

  private:
    int last_id_ = 0;
};

}  // namespace engine
