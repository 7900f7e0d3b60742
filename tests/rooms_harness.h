// A room server on a thread of the test process (any free loopback port) and clients on ENet
// hosts that record what reached them, pumped together until something holds.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/device/enet_network_host.h"
#include "rooms/client/room_client.h"
#include "rooms/server/local_server.h"

namespace roomtest {

class Server {
  public:
    // `bind`: the address it listens on and clients reach it at; `round_us`: the length of
    // its rounds (what streams it relays go at a round's end).
    explicit Server(rooms::ServerOptions options = {}, int events_per_round = 4096,
                    std::string bind = "127.0.0.1", int round_us = rooms::EnetServerOptions{}.round_us);
    std::string address() const { return bind_ + ":" + std::to_string(server_->port()); }
    double now() const { return server_->now(); }
    // Whether a line of the server's log holds `part`.
    bool logged(const std::string& part) const;
    std::string log_text() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::string bind_;
    std::unique_ptr<rooms::LocalServer> server_;
};

struct Client {
    explicit Client(std::string name);
    engine::EnetNetworkHost host;
    rooms::RoomClient room;
    std::vector<std::string> events;  // "entered 2", "left 1 kept", "master 2", "rpc a 1"...
    std::vector<rooms::Disconnection> drops;
    std::vector<std::pair<rooms::Operation, rooms::Reason>> failures;  // join_failed and refused
    bool has(const std::string& event) const;
};

// Services every client until `done` holds; false after 10 s of real time, so a broken build
// fails instead of hanging.
bool pump(const std::vector<Client*>& clients, const std::function<bool()>& done);
// Connects and waits for the lobby.
bool connect(Client& c, const Server& s, const std::string& version = "0.9");
// Creates a room of five (time-to-live `ttl_ms`) and waits until it is in it. `serviced` are
// the clients kept serviced meanwhile (empty: `c` alone), so none is timed out over a slow link.
bool create(Client& c, const std::string& room, int32_t ttl_ms = 0, rooms::Properties props = {},
            const std::vector<Client*>& serviced = {});
bool join(Client& c, const std::string& room, const std::vector<Client*>& serviced = {});

}  // namespace roomtest
