// FakeSessionBus: a private D-Bus session daemon for one test, and a small service on it that
// answers as the desktop's notification service and the user's service manager, writing down
// every call it gets. Tests skip when dbus-daemon is not installed.
#pragma once

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

#include "temp_dir.h"

namespace testkit {

class FakeSessionBus {
  public:
    struct Call {
        std::string member;               // "Notify", "StartTransientUnit"...
        std::vector<std::string> values;  // every basic value in order, numbers in decimal
    };

    FakeSessionBus();
    ~FakeSessionBus();
    FakeSessionBus(const FakeSessionBus&) = delete;
    FakeSessionBus& operator=(const FakeSessionBus&) = delete;

    bool running() const { return !address_.empty(); }
    const std::string& why_not() const { return why_not_; }
    const std::string& address() const { return address_; }

    // Takes the services' names on the bus and answers for them until destroyed.
    bool serve(bool notifications, bool manager, const std::set<std::string>& units = {});
    std::vector<Call> calls() const;
    std::vector<Call> calls(const std::string& member) const;
    std::set<std::string> units() const;  // loaded units of the fake manager

    // The bus thread's handler of one method call (an sd_bus_message).
    int handle(void* message);

  private:
    void loop(void* bus);

    TempDir dir_{"bh-bus"};
    pid_t daemon_ = -1;
    std::string address_, why_not_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::set<std::string> units_;
};

}  // namespace testkit
