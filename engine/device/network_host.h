// NetworkHost: the transport to a room service. The engine polls it between frames, when its
// messages reach the game; the silent host (the default) never connects.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// What became of the link, told from poll() like the messages.
struct LinkStatus {
    enum class Event { connected, connect_failed, disconnected };
    Event event = Event::disconnected;
    uint32_t code = 0;   // the service's reason for a disconnection, 0 when none was given
    std::string reason;  // for the log: "no answer from 127.0.0.1:40700", "closed by the client"
};

class NetworkHost {
  public:
    using Receiver = std::function<void(std::span<const uint8_t> message)>;
    using StatusListener = std::function<void(const LinkStatus& status)>;

    virtual ~NetworkHost() = default;
    // Starts connecting; false when it cannot even try. An empty address: the host's own
    // configured one.
    virtual bool connect(std::string_view address, std::string_view game_version) = 0;
    virtual void disconnect() = 0;
    virtual bool connected() const = 0;
    // Queues a message for the service; dropped while not connected.
    virtual void send(std::span<const uint8_t> message, bool reliable) = 0;
    // Who gets the messages that arrive (one receiver; empty: they are dropped).
    virtual void set_receiver(Receiver receiver) = 0;
    // Delivers what arrived since the last poll, on the caller's thread.
    virtual void poll() = 0;
    // Who hears of connections made, failed and lost (one listener). A client that must tell a
    // failed attempt from a lost link needs it; hosts without links need not implement it.
    virtual void set_status_listener(StatusListener) {}
    // Sends what send() queued now rather than at the next poll.
    virtual void flush() {}
};

class SilentNetworkHost final : public NetworkHost {
  public:
    bool connect(std::string_view, std::string_view) override { return false; }
    void disconnect() override {}
    bool connected() const override { return false; }
    void send(std::span<const uint8_t>, bool) override {}
    void set_receiver(Receiver) override {}
    void poll() override {}
};

}  // namespace engine
