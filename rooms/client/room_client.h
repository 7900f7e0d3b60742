// RoomClient: the game's side of the room service, on an engine NetworkHost: connection and
// detailed client states, lobby, rooms, properties (with compare-and-set), master client,
// shared clock, remote calls, streams, network spawn and destroy, level sync, and the pause
// of message processing. Callbacks run inside service() or the host's poll, between frames.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/device/network_host.h"
#include "rooms/client/clock_estimate.h"
#include "rooms/protocol/messages.h"

namespace rooms {

// The order is part of the game's contract.
enum class ConnectionState : uint8_t { disconnected, connecting, connected, disconnecting, initialising };
// Detailed: `uninitialised` has no host yet; `created` has never connected in this run.
enum class ClientState : uint8_t {
    uninitialised, created, connecting, handshaking, in_lobby, joining, in_room, leaving,
    disconnecting, disconnected
};
const char* state_name(ClientState s);

struct Disconnection {
    enum class Cause : uint8_t { client, connect_failed, server_dropped, lost } cause = Cause::client;
    Reason reason = Reason::none;  // the server's, when it gave one
    std::string text;
};

struct RoomOptions {
    uint8_t max_players = 0;  // 0: the server's most
    int32_t player_ttl_ms = 0;
    Properties props;
    std::vector<std::string> lobby_keys;
};

struct Player {
    uint16_t actor = 0;
    std::string name;
    bool active = true;
    Properties props;
};

struct NetObjectView {
    uint32_t id = 0;
    uint16_t owner = 0;
    uint32_t request = 0;  // the spawner's number from spawn(); 0 for others' objects
    std::string template_name;
    Vec3 position;
    Quat rotation;
    Values data;
    Values latest;  // the newest stream values that arrived
    uint32_t stream_seq = 0;
    bool has_stream = false;
};

struct RoomView {
    std::string name;
    uint8_t max_players = 0;
    int32_t player_ttl_ms = 0;
    std::string level;
    Properties props;
    std::vector<std::string> lobby_keys;
    std::map<uint16_t, Player> players;
    uint16_t master = 0;
};

struct RpcCall {
    uint16_t sender;
    uint32_t object;
    const std::string& method;
    const Values& args;
};

struct ClientCallbacks {
    std::function<void()> connected;
    std::function<void(const Disconnection&)> connect_failed;
    std::function<void(const Disconnection&)> disconnected;
    std::function<void()> room_list;  // the list or the counts changed
    std::function<void()> created;    // a room made by create_room; joined follows
    std::function<void()> joined;
    std::function<void(Operation, Reason, const std::string&)> join_failed;  // create, join, random, rejoin
    std::function<void(Operation, Reason, const std::string&)> refused;      // anything else
    std::function<void()> left;
    std::function<void(const Player&)> player_entered;
    std::function<void(const Player&, bool keeps_place)> player_left;
    std::function<void(uint16_t master)> master_switched;
    std::function<void(uint16_t actor, const Properties& changed)> properties_changed;  // 0: the room
    std::function<void(const RpcCall&)> rpc;
    std::function<void(uint16_t sender, uint32_t object, const Values& values)> stream;
    std::function<void(const NetObjectView&)> spawned;
    std::function<void(uint32_t object)> destroyed;
    // The room's level: the game loads this scene (a catalogue name, never a path). Message
    // processing is paused until the game resumes it.
    std::function<void(const std::string& scene)> load_level;
    // At each send tick, before the streams go: owners write their objects' state here.
    std::function<void()> serialize;
    // Each clock ping's round trip, seconds (taken at once, also while paused).
    std::function<void(double round_trip)> pong;
};

struct ClientOptions {
    double send_rate = 10;       // stream ticks a second
    double ping_interval = 1.0;  // seconds between clock pings
    size_t max_message_bytes = 4096;
    // Local seconds; the steady clock when empty.
    std::function<double()> clock;
    // Where the client's lines go; the engine's log when empty.
    std::function<void(std::string_view)> log;
    // service() also polls the host (off when the engine polls it between frames anyway).
    bool poll_host = true;
};

class RoomClient {
  public:
    RoomClient();  // uninitialised until attach()
    explicit RoomClient(engine::NetworkHost& host, ClientOptions options = {});
    ~RoomClient();
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;
    void attach(engine::NetworkHost& host, ClientOptions options = {});

    ClientCallbacks on;

    // Connection. An empty address: the host's own.
    bool connect(std::string_view address, std::string_view game_version);
    void disconnect();
    ConnectionState connection_state() const;
    ClientState state() const { return state_; }
    const std::string& game_version() const { return version_; }
    uint64_t user_id() const { return user_id_; }

    void set_player_name(std::string name);
    const std::string& player_name() const { return name_; }

    // Lobby.
    const std::vector<RoomInfo>& room_list() const { return lobby_.list; }
    uint32_t players_online() const { return lobby_.players_online; }
    uint32_t rooms_online() const { return lobby_.rooms; }
    bool create_room(std::string name, RoomOptions options);
    bool join_room(std::string name);
    bool join_random(Properties expected = {});
    // Takes back a place kept after a dropped connection (same actor, same properties).
    bool rejoin_room(std::string name);
    bool leave_room();

    // The room.
    bool in_room() const { return state_ == ClientState::in_room; }
    const RoomView& room() const { return room_; }
    uint16_t local_actor() const { return actor_; }
    bool is_master() const { return in_room() && room_.master == actor_; }
    const Player* player(uint16_t actor) const;
    const Player* local_player() const { return player(actor_); }
    // Actor 0 writes the room's; the server refuses another player's. `expected`: only while
    // these values hold (null: while the key is absent).
    bool set_properties(uint16_t actor, Properties props, Properties expected = {});
    bool set_room_properties(Properties props, Properties expected = {}) {
        return set_properties(0, std::move(props), std::move(expected));
    }
    bool set_player_properties(Properties props, Properties expected = {}) {
        return set_properties(actor_, std::move(props), std::move(expected));
    }

    // The shared clock, seconds; the round trip in milliseconds.
    double server_time() const;
    int round_trip_ms() const { return clock_est_.round_trip_ms(); }

    // Objects.
    bool rpc(uint32_t object, std::string method, RpcTarget target, Values args = {}, bool buffered = false);
    // The owner's state of its object, sent at the next tick (only the newest of a tick goes).
    bool write_stream(uint32_t object, Values values);
    void set_send_rate(double per_second);
    // The request number (answered in the spawned object's `request`); 0 when not sent.
    uint32_t spawn(std::string template_name, Vec3 position, Quat rotation = {}, Values data = {});
    bool destroy(uint32_t object);
    const NetObjectView* object(uint32_t id) const;
    const std::map<uint32_t, NetObjectView>& objects() const { return objects_; }
    bool is_mine(uint32_t object) const;

    // The level: the master records it for the room; with automatic sync every player loads it.
    bool load_level(const std::string& scene);
    void set_automatic_scene_sync(bool on) { auto_sync_ = on; }
    bool automatic_scene_sync() const { return auto_sync_; }

    // While paused, what arrives waits, in order, and is delivered after resume.
    void pause_messages() { paused_ = true; }
    void resume_messages() { paused_ = false; }
    bool messages_paused() const { return paused_; }

    // Once a frame: the host's messages (see ClientOptions::poll_host), pings, stream ticks,
    // and what waited while paused.
    void service();

    // A message as it is, for tools and tests that play a client that does not play fair.
    bool send_message(const Message& m);

  private:
    using Item = std::variant<Message, engine::LinkStatus>;
    void on_bytes(std::span<const uint8_t> bytes);
    void on_link(const engine::LinkStatus& s);
    void deliver();
    void apply(Message& m);
    void apply_link(const engine::LinkStatus& s);
    void apply_joined(RoomJoined& m);
    void leave_room_state();
    void ask_level(const std::string& scene);
    void send_pings(double now);
    void send_streams(double now);
    double now() const;
    void log(const std::string& line) const;
    bool ready() const { return host_ != nullptr; }

    engine::NetworkHost* host_ = nullptr;
    ClientOptions options_;
    ClientState state_ = ClientState::uninitialised;
    std::string version_;
    std::string name_;
    uint64_t user_id_ = 0;
    LobbyState lobby_;
    RoomView room_;
    uint16_t actor_ = 0;
    std::map<uint32_t, NetObjectView> objects_;
    std::map<uint32_t, Values> pending_streams_;
    std::map<uint32_t, uint32_t> stream_seq_;  // what the next tick sends per own object
    uint32_t next_request_ = 1;
    bool creating_ = false;
    bool paused_ = false;
    bool auto_sync_ = false;
    std::deque<Item> queue_;
    ClockEstimate clock_est_;
    double next_ping_ = 0;
    int quick_pings_ = 0;
    double next_send_ = 0;
    Notice last_notice_;
    bool connected_once_ = false;
    std::vector<uint8_t> scratch_;
};

}  // namespace rooms
