// LocalServer: a room server on a thread of this process, for the game that starts its own
// room service on loopback and for the tests. Stops and joins when destroyed.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "rooms/server/enet_server.h"

namespace rooms {

class LocalServer {
  public:
    // nullptr when the server could not listen; `error` says why.
    static std::unique_ptr<LocalServer> start(EnetServerOptions options, std::string* error = nullptr);
    ~LocalServer();

    uint16_t port() const { return port_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    // The server's clock (seconds since it started); safe from any thread.
    double now() const { return server_->now(); }

  private:
    LocalServer() = default;
    std::unique_ptr<EnetServer> server_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    uint16_t port_ = 0;
};

}  // namespace rooms
