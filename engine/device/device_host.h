// DeviceHost: what the game asks of the phone it runs on: the store page, the rating dialog,
// local notifications and the memory size. The silent host (the default) shows nothing.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class RatingResult { Unavailable, Rated, Later, Declined };

class DeviceHost {
  public:
    virtual ~DeviceHost() = default;
    // Total memory in megabytes (MiB), 0 when the device does not say.
    virtual int memory_mb() = 0;
    virtual void open_store_page(std::string_view app_id) = 0;
    // `done` runs once with the player's answer (at once when no dialog can show).
    virtual void show_rating_dialog(std::function<void(RatingResult)> done) = 0;
    // A local notification `delay_seconds` from now, replacing one of the same id.
    virtual void schedule_notification(std::string_view id, std::string_view title,
                                       std::string_view text, double delay_seconds) = 0;
    virtual void cancel_notification(std::string_view id) = 0;
};

// This machine's memory and nothing else: no store, no dialog, no notifications.
class SilentDeviceHost final : public DeviceHost {
  public:
    int memory_mb() override;
    void open_store_page(std::string_view) override {}
    void show_rating_dialog(std::function<void(RatingResult)> done) override;
    void schedule_notification(std::string_view, std::string_view, std::string_view,
                               double) override {}
    void cancel_notification(std::string_view) override {}
};

}  // namespace engine
