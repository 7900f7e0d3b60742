// CoreDriver: a room server's core fed by hand, no transport: three greeted players (two in a
// room with an object each and a buffered call, one in the lobby), a fake clock and an outbox
// that keeps what went out. Shared by the fuzz target and the mutation tests.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "rooms/server/server_core.h"

namespace roomfuzz {

struct Sent {
    rooms::PeerId peer = 0;
    std::vector<uint8_t> bytes;
    bool reliable = true;
};

class RecordingOutbox final : public rooms::Outbox {
  public:
    void send(rooms::PeerId peer, std::span<const uint8_t> bytes, bool reliable) override {
        sent.push_back({peer, {bytes.begin(), bytes.end()}, reliable});
    }
    void drop(rooms::PeerId peer, rooms::Reason reason) override { drops.emplace_back(peer, reason); }
    size_t queued(rooms::PeerId) const override { return 0; }
    std::vector<Sent> sent;
    std::vector<std::pair<rooms::PeerId, rooms::Reason>> drops;
};

// The players' peers; kStranger connects but never says hello.
inline constexpr rooms::PeerId kMaster = 1, kGuest = 2, kLobby = 3, kStranger = 4;
inline constexpr const char* kRoom = "den";
inline constexpr const char* kVersion = "0.9";

class CoreDriver {
  public:
    CoreDriver();
    rooms::ServerCore& core() { return *core_; }
    RecordingOutbox out;
    double clock = 100;

    // The clock moves on 5 ms and the core runs its timers.
    void advance();
    // One message from `peer` as bytes off the wire. A peer the core dropped comes back (a new connection, the same player, its place taken
    // back), so a long run keeps reaching the room.
    void feed(rooms::PeerId peer, std::span<const uint8_t> bytes);
    void feed(rooms::PeerId peer, const rooms::Message& m);
    // "" when everything the core sent since the last call decodes as a server's message on
    // the channel its kind belongs to; else what did not.
    std::string check_sent();
    // The ids of the objects the two room players spawned at the start.
    uint32_t master_object = 0, guest_object = 0;
    uint64_t user_of(rooms::PeerId peer) const { return 1000 + peer; }

  private:
    void greet(rooms::PeerId peer);
    void bring_back(rooms::PeerId peer);
    std::unique_ptr<rooms::ServerCore> core_;
    size_t checked_ = 0;
    size_t drops_seen_ = 0;
};

// Encodings of every kind (the server's too) aimed at the driver's room, players and objects,
// the starting points for mutation.
std::vector<std::vector<uint8_t>> sample_encodings(const CoreDriver& d);

}  // namespace roomfuzz
