// RoomSession: one runner engine's seat in the room service: an ENet host and a RoomClient
// serviced between the engine's frames, and what reached it as event lines a script reads.
#pragma once

#include <deque>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/device/enet_network_host.h"
#include "engine/engine.h"
#include "rooms/client/room_client.h"

namespace runner {

class RoomSession {
  public:
    explicit RoomSession(engine::Engine& engine);
    ~RoomSession();
    RoomSession(const RoomSession&) = delete;
    RoomSession& operator=(const RoomSession&) = delete;

    rooms::RoomClient& client() { return client_; }
    engine::EnetNetworkHost& host() { return host_; }
    // What arrived, oldest first, as lines: "player_entered 2 B", "rpc bark 1 from 2 [3]"...
    std::deque<std::string>& events() { return events_; }
    // Real seconds `rooms wait` gives up after.
    double wait_seconds = 10;

  private:
    void note(std::string line) { events_.push_back(std::move(line)); }
    engine::Engine& engine_;
    engine::EnetNetworkHost host_;
    rooms::RoomClient client_;
    std::deque<std::string> events_;
    engine::FrameHookId hook_ = 0;
};

// Values as a script writes and reads them: numbers (whole ones are ints), text, true/false,
// null, [x, y] / [x, y, z] / [x, y, z, w] for the vectors and the quaternion, {"double": X}.
bool value_from_json(const nlohmann::json& j, rooms::Value& out, std::string& error);
nlohmann::json value_to_json(const rooms::Value& v);
nlohmann::json props_to_json(const rooms::Properties& p);
nlohmann::json values_to_json(const rooms::Values& v);
// One line of JSON; texts from the network may be broken UTF-8: replaced, never a throw.
std::string json_line(const nlohmann::json& j);

}  // namespace runner
