// EnetNetworkHost: the engine's link to a room service over ENet (channel 0 reliable and
// ordered, channel 1 unreliable and sequenced). Without an address of its own it asks its
// owner to start a server (the game's own on loopback) and connects there.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/device/network_host.h"

namespace engine {

struct EnetHostOptions {
    // "HOST:PORT" (or "HOST", port 40700) used when connect() is given no address.
    std::string address;
    // Called once when there is no address: starts a server and returns its "HOST:PORT",
    // "" when it could not.
    std::function<std::string()> start_local_server;
    // Seconds an attempt waits for an answer before it fails.
    double connect_timeout = 5;
};

class EnetNetworkHost final : public NetworkHost {
  public:
    explicit EnetNetworkHost(EnetHostOptions options = {});
    ~EnetNetworkHost() override;

    bool connect(std::string_view address, std::string_view game_version) override;
    void disconnect() override;
    bool connected() const override;
    void send(std::span<const uint8_t> message, bool reliable) override;
    void set_receiver(Receiver receiver) override;
    void set_status_listener(StatusListener listener) override;
    void poll() override;
    void flush() override;

    // The address of the last attempt, as "HOST:PORT".
    const std::string& address() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// ENet's keep-alive ping on a room link, ms: longer than the room client's own clock pings
// (a second apart), whose acknowledgements already show the link alive, so ENet pings only a
// link gone quiet rather than adding a datagram each way twice a second.
inline constexpr uint32_t kRoomLinkPingMs = 1500;

// "HOST:PORT" or "HOST" (port `default_port`) into its parts; false with `error` set when
// it is neither.
bool split_address(std::string_view text, uint16_t default_port, std::string& host,
                   uint16_t& port, std::string& error);

}  // namespace engine
