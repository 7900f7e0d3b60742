// EnetServer: the room server on ENet, one single-threaded event loop: channel 0 reliable and
// ordered, channel 1 unreliable and sequenced for the streams.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "rooms/server/server_core.h"

namespace rooms {

struct EnetServerOptions {
    std::string bind = "0.0.0.0";
    uint16_t port = 40700;  // 0: any free port (see port())
    ServerOptions core;
    // Events handled in one round before the timers run, so a flood cannot starve them.
    int events_per_round = 4096;
    // A round's length, microseconds: what is sent in a round goes out at its end, packed
    // into as few datagrams per peer as fit (so a reply waits up to this long).
    int round_us = 4000;
};

class EnetServer {
  public:
    explicit EnetServer(EnetServerOptions options);
    ~EnetServer();
    EnetServer(const EnetServer&) = delete;
    EnetServer& operator=(const EnetServer&) = delete;

    // False when the address could not be bound; error() says why.
    bool ok() const;
    const std::string& error() const;
    uint16_t port() const;

    // One round: waits up to `timeout_ms` for traffic, handles what comes until the round's
    // time is up, runs the timers and sends what was queued.
    void service(int timeout_ms);
    // Rounds until `stop` is set; the peers are told the server is going.
    void run(const std::atomic<bool>& stop);

    const ServerCore& core() const;
    double now() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rooms
