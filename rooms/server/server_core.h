// ServerCore: the room server's logic without a transport. It is told of connections and
// received bytes, answers through an Outbox, and runs its timers in tick(); the ENet server
// drives it, and a fuzzer or a test may drive it directly.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "rooms/protocol/codec.h"
#include "rooms/server/limits.h"
#include "rooms/server/room_directory.h"

namespace rooms {

class Outbox {
  public:
    virtual ~Outbox() = default;
    virtual void send(PeerId peer, std::span<const uint8_t> bytes, bool reliable) = 0;
    // The same bytes to several peers (a transport may share one copy among them).
    virtual void send_many(std::span<const PeerId> peers, std::span<const uint8_t> bytes, bool reliable) {
        for (PeerId p : peers) send(p, bytes, reliable);
    }
    // Ends the connection once what is queued for it has gone (a Notice first says why).
    virtual void drop(PeerId peer, Reason reason) = 0;
    // Commands waiting to go to this peer.
    virtual size_t queued(PeerId peer) const = 0;
};

struct ServerOptions {
    ServerLimits limits;
    size_t max_rooms = 1000;
    size_t max_clients = 4000;
    // The object templates a client may spawn; empty: any well-formed name.
    std::set<std::string, std::less<>> templates;
    // Lines for the server's log (refusals, drops, rooms coming and going).
    std::function<void(std::string_view)> log;
    uint64_t seed = 0;  // 0: from the system
};

struct ServerStats {
    uint64_t received = 0;
    uint64_t sent = 0;  // messages queued to peers
    uint64_t refused = 0;
    uint64_t dropped = 0;
};

class ServerCore {
  public:
    ServerCore(ServerOptions options, Outbox& out, std::function<double()> clock);
    ~ServerCore();

    void connected(PeerId peer);
    void received(PeerId peer, std::span<const uint8_t> bytes);
    void disconnected(PeerId peer);
    // Places kept past their time, lobby lists, queue limits; call often (every few ms).
    void tick();

    double now() const { return clock_(); }
    const ServerStats& stats() const { return stats_; }
    size_t clients() const { return clients_.size(); }
    size_t rooms() const { return rooms_->total(); }
    // Every client, room, actor, property, object and cached message in a fixed order: two
    // equal texts are the same state (counters, buckets and timers left out). For tests,
    // fuzzers and the odd debugging log line.
    std::string describe() const;
    // "" while clients and rooms agree (each active actor's peer is in that room as that
    // actor, masters are active, objects have owners); else the first disagreement.
    std::string broken_invariant() const;

  private:
    struct Bucket {
        double tokens = 0, rate = 0, burst = 0, at = 0;
        bool take(double n, double now);
    };
    struct Client {
        PeerId peer = 0;
        bool hello = false;
        bool dropping = false;
        std::string version;
        uint64_t user = 0;
        std::string name;
        Room* room = nullptr;
        uint16_t actor = 0;
        Bucket messages, bytes;
        uint64_t refusals = 0;
    };

    void handle(Client& c, Message& m);
    void on_hello(Client& c, Hello& m);
    void on_create(Client& c, CreateRoom& m);
    void on_join(Client& c, JoinRoom& m);
    void on_join_random(Client& c, JoinRandom& m);
    void on_leave(Client& c);
    void on_set_properties(Client& c, SetProperties& m);
    void on_set_name(Client& c, SetName& m);
    void on_rpc(Client& c, Rpc& m);
    void on_stream(Client& c, StreamData& m);
    void on_spawn(Client& c, Spawn& m);
    void on_destroy(Client& c, Destroy& m);
    void on_set_level(Client& c, SetLevel& m);

    void enter(Client& c, Room& room, Actor& a, bool rejoined);
    // Takes the actor out for good: its objects go for everyone, the master passes on.
    void remove_actor(Room& room, uint16_t actor);
    void keep_place(Room& room, Actor& a);
    void after_actor_change(Room& room);
    void close_if_empty(Room& room);
    void expire_places(double now);

    void send(Client& c, const Message& m);
    void send(PeerId peer, std::span<const uint8_t> bytes, bool reliable);
    void broadcast(Room& room, const Message& m, uint16_t except = 0);
    void fail(Client& c, Operation op, Reason r, const std::string& detail);
    void refuse(Client& c, Operation op, Reason r, const std::string& detail, bool answer = true);
    void drop(Client& c, Reason r, const std::string& detail);
    void log(const std::string& line);
    std::string who(const Client& c) const;

    bool check_name(Client& c, Operation op, std::string_view what, const std::string& s, size_t max);
    bool check_key(Client& c, Operation op, const std::string& k);
    bool check_values(Client& c, Operation op, const Values& v);
    bool check_value(Client& c, Operation op, const Value& v);
    bool check_props(Client& c, Operation op, const Properties& p);

    void lobby_changed(const std::string& version) { lobby_dirty_.insert(version); }
    void push_lobby(const std::string& version);
    LobbyState lobby_state(const std::string& version);

    ServerOptions options_;
    Outbox& out_;
    std::function<double()> clock_;
    std::unique_ptr<RoomDirectory> rooms_;
    std::unordered_map<PeerId, Client> clients_;
    std::unordered_map<uint64_t, PeerId> users_;  // connected users by id
    std::unordered_map<std::string, size_t> online_;  // clients by game version
    std::set<std::string> lobby_dirty_;
    double last_lobby_push_ = -1;
    double last_queue_check_ = -1;
    double last_expiry_check_ = -1;
    std::mt19937_64 random_;
    ServerStats stats_;
    std::vector<uint8_t> scratch_;
    std::vector<PeerId> fanout_;
};

}  // namespace rooms
