// NetworkHost: the transport to a room service. The engine polls it between frames, when its
// messages reach the game; the silent host (the default) never connects.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace engine {

class NetworkHost {
  public:
    using Receiver = std::function<void(std::span<const uint8_t> message)>;

    virtual ~NetworkHost() = default;
    // Starts connecting; false when it cannot even try.
    virtual bool connect(std::string_view address, std::string_view game_version) = 0;
    virtual void disconnect() = 0;
    virtual bool connected() const = 0;
    // Queues a message for the service; dropped while not connected.
    virtual void send(std::span<const uint8_t> message, bool reliable) = 0;
    // Who gets the messages that arrive (one receiver; empty: they are dropped).
    virtual void set_receiver(Receiver receiver) = 0;
    // Delivers what arrived since the last poll, on the caller's thread.
    virtual void poll() = 0;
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
