// The messages between a room client and the room server. Channel 0 (reliable, ordered)
// carries everything but the streams, which go on channel 1 (unreliable, sequenced).
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "rooms/protocol/value.h"

namespace rooms {

// Raised when the encoding changes; a server refuses a client of another protocol.
inline constexpr uint16_t kProtocolVersion = 1;

enum class RpcTarget : uint8_t { all = 0, others = 1, master = 2 };
// What a failure answers.
enum class Operation : uint8_t {
    hello = 0, create_room, join_room, join_random, rejoin_room, leave_room, set_properties,
    rpc, stream, spawn, destroy, set_level, set_name
};

// Why a server refuses an operation or drops a client (also the ENet disconnect code).
enum class Reason : uint16_t {
    none = 0,
    protocol_mismatch, server_full, malformed, too_large, rate_limit, queue_full, bad_order,
    name_taken, lobby_full, no_such_room, room_full, none_fits, not_in_room, already_in_room,
    rejoin_expired, bad_value, limit_reached, not_owner, unknown_object, unknown_template,
    cas_mismatch, not_master, server_shutdown, bad_hello
};
const char* reason_text(Reason r);

// Client to server.
struct Hello {
    uint16_t protocol = kProtocolVersion;
    std::string game_version;
    uint64_t user_id = 0;  // the client's own random identity, for rejoining
    std::string player_name;
    bool operator==(const Hello&) const = default;
};
struct Ping {
    double client_time = 0;
    bool operator==(const Ping&) const = default;
};
struct CreateRoom {
    std::string name;
    uint8_t max_players = 0;
    int32_t player_ttl_ms = 0;
    Properties props;
    std::vector<std::string> lobby_keys;
    bool operator==(const CreateRoom&) const = default;
};
struct JoinRoom {
    std::string name;
    bool rejoin = false;
    bool operator==(const JoinRoom&) const = default;
};
struct JoinRandom {
    Properties expected;  // lobby-visible properties a room must have
    bool operator==(const JoinRandom&) const = default;
};
struct LeaveRoom {
    bool operator==(const LeaveRoom&) const = default;
};
struct SetProperties {
    uint16_t actor = 0;  // 0: the room's own
    Properties props;
    Properties expected;  // compare-and-set: written only while these hold (null: absent)
    bool operator==(const SetProperties&) const = default;
};
struct SetName {
    std::string name;
    bool operator==(const SetName&) const = default;
};
struct Rpc {
    uint32_t object = 0;
    std::string method;
    RpcTarget target = RpcTarget::all;
    bool buffered = false;
    Values args;
    bool operator==(const Rpc&) const = default;
};
struct StreamData {
    uint32_t object = 0;
    uint32_t seq = 0;
    Values values;
    bool operator==(const StreamData&) const = default;
};
struct Spawn {
    uint32_t request = 0;  // the spawner's own number, answered in Spawned
    std::string template_name;
    Vec3 position;
    Quat rotation;
    Values data;
    bool operator==(const Spawn&) const = default;
};
struct Destroy {
    uint32_t object = 0;
    bool operator==(const Destroy&) const = default;
};
struct SetLevel {
    std::string scene;
    bool operator==(const SetLevel&) const = default;
};

// Server to client.
struct Welcome {
    uint16_t protocol = kProtocolVersion;
    uint64_t user_id = 0;
    double server_time = 0;
    bool operator==(const Welcome&) const = default;
};
struct Pong {
    double client_time = 0;
    double server_time = 0;
    bool operator==(const Pong&) const = default;
};
struct RoomInfo {
    std::string name;
    Properties props;  // the lobby-visible ones
    uint8_t players = 0;
    uint8_t max_players = 0;
    bool operator==(const RoomInfo&) const = default;
};
struct LobbyState {
    uint32_t players_online = 0;
    uint32_t rooms = 0;
    std::vector<RoomInfo> list;
    bool operator==(const LobbyState&) const = default;
};
struct PlayerInfo {
    uint16_t actor = 0;
    std::string name;
    bool active = true;
    Properties props;
    bool operator==(const PlayerInfo&) const = default;
};
struct RoomJoined {
    std::string name;
    uint16_t actor = 0;
    uint16_t master = 0;
    uint8_t max_players = 0;
    int32_t player_ttl_ms = 0;
    bool rejoined = false;
    std::string level;
    Properties props;
    std::vector<std::string> lobby_keys;
    std::vector<PlayerInfo> players;
    bool operator==(const RoomJoined&) const = default;
};
struct OperationFailed {
    Operation op = Operation::hello;
    Reason reason = Reason::none;
    std::string message;
    bool operator==(const OperationFailed&) const = default;
};
struct PlayerEntered {
    PlayerInfo player;
    bool operator==(const PlayerEntered&) const = default;
};
struct PlayerLeft {
    uint16_t actor = 0;
    bool inactive = false;  // dropped, its place kept for the room's time-to-live
    bool operator==(const PlayerLeft&) const = default;
};
struct MasterChanged {
    uint16_t master = 0;
    bool operator==(const MasterChanged&) const = default;
};
struct PropertiesChanged {
    uint16_t actor = 0;
    uint16_t by = 0;
    Properties props;  // null values: removed
    bool operator==(const PropertiesChanged&) const = default;
};
struct RpcEvent {
    uint16_t sender = 0;
    uint32_t object = 0;
    std::string method;
    Values args;
    bool operator==(const RpcEvent&) const = default;
};
struct StreamEvent {
    uint16_t sender = 0;
    uint32_t object = 0;
    uint32_t seq = 0;
    Values values;
    bool operator==(const StreamEvent&) const = default;
};
struct Spawned {
    uint32_t object = 0;
    uint16_t owner = 0;
    uint32_t request = 0;
    std::string template_name;
    Vec3 position;
    Quat rotation;
    Values data;
    bool operator==(const Spawned&) const = default;
};
struct Destroyed {
    uint32_t object = 0;
    bool operator==(const Destroyed&) const = default;
};
struct LevelChanged {
    std::string scene;
    bool operator==(const LevelChanged&) const = default;
};
struct RoomLeft {
    bool operator==(const RoomLeft&) const = default;
};
// Said before the server drops a client, or when it refuses something that has no answer.
struct Notice {
    Reason reason = Reason::none;
    std::string text;
    bool operator==(const Notice&) const = default;
};

// The order of the alternatives is the wire's message kind; never reorder, only append.
using Message = std::variant<Hello, Ping, CreateRoom, JoinRoom, JoinRandom, LeaveRoom,
                             SetProperties, SetName, Rpc, StreamData, Spawn, Destroy, SetLevel,
                             Welcome, Pong, LobbyState, RoomJoined, OperationFailed, PlayerEntered,
                             PlayerLeft, MasterChanged, PropertiesChanged, RpcEvent, StreamEvent,
                             Spawned, Destroyed, LevelChanged, RoomLeft, Notice>;

// Kinds a client may send; the rest only come from the server.
inline constexpr size_t kFirstServerKind = 13;  // Welcome
const char* kind_name(size_t kind);

}  // namespace rooms
