// Each message's fields are listed once (fields()), for writing and for reading alike, so the
// two directions cannot drift apart.
#include "rooms/protocol/codec.h"

#include "rooms/protocol/wire.h"

namespace rooms {
namespace {

// Names by kind number, for error texts. They must stand in the order of Message's alternatives:
// the assert below checks only how many there are, so two swapped names would still compile.
constexpr const char* kKindNames[] = {
    "Hello", "Ping", "CreateRoom", "JoinRoom", "JoinRandom", "LeaveRoom", "SetProperties",
    "SetName", "Rpc", "StreamData", "Spawn", "Destroy", "SetLevel", "Welcome", "Pong",
    "LobbyState", "RoomJoined", "OperationFailed", "PlayerEntered", "PlayerLeft",
    "MasterChanged", "PropertiesChanged", "RpcEvent", "StreamEvent", "Spawned", "Destroyed",
    "LevelChanged", "RoomLeft", "Notice"};
static_assert(std::size(kKindNames) == std::variant_size_v<Message>);

// The writing side of fields(): one overload per field type, each passing the value to the
// ByteWriter. The field name is ignored here; it is a parameter so that the same field list also
// fits In.
struct Out {
    ByteWriter w;
    void f(const char*, const std::string& v) { w.text(v); }
    void f(const char*, uint8_t v) { w.u8(v); }
    void f(const char*, uint16_t v) { w.u16(v); }
    void f(const char*, uint32_t v) { w.u32(v); }
    void f(const char*, uint64_t v) { w.u64(v); }
    void f(const char*, int32_t v) { w.i32(v); }
    void f(const char*, bool v) { w.boolean(v); }
    void f(const char*, double v) { w.f64(v); }
    void f(const char*, Vec3 v) { w.vec3(v); }
    void f(const char*, Quat v) { w.quat(v); }
    void f(const char*, const Properties& v) { w.properties(v); }
    void f(const char*, const Values& v) { w.values(v); }
    void f(const char*, const std::vector<std::string>& v) { w.texts(v); }
    // The enum's size picks one or two bytes. In reads Operation and RpcTarget as one byte and
    // Reason as two, so changing an enum's underlying type means changing its reader too.
    template <class E>
        requires std::is_enum_v<E>
    void f(const char*, E v) {
        if constexpr (sizeof(E) == 1) w.u8(uint8_t(v));
        else w.u16(uint16_t(v));
    }
    template <class T>
    void f(const char* name, const std::vector<T>& v);
    void f(const char* name, const PlayerInfo& p);
};

// Pins the last values that In's range checks rest on: 24 for Reason and 12 for Operation, each
// one below the limit passed to ranged(). A new enumerator at the end must move both this line and
// the limit.
static_assert(unsigned(Reason::bad_hello) == 24 && unsigned(Operation::set_name) == 12);

// The reading side of fields(): the same calls as Out, but taking references to fill. Overloads
// bind to the exact type, so a field of a new enum does not compile until it gets an overload with
// its own range.
struct In {
    ByteReader r;
    void f(const char* n, std::string& v) { v = r.text(n); }
    void f(const char* n, uint8_t& v) { v = r.u8(n); }
    void f(const char* n, uint16_t& v) { v = r.u16(n); }
    void f(const char* n, uint32_t& v) { v = r.u32(n); }
    void f(const char* n, uint64_t& v) { v = r.u64(n); }
    void f(const char* n, int32_t& v) { v = r.i32(n); }
    void f(const char* n, bool& v) { v = r.boolean(n); }
    void f(const char* n, double& v) { v = r.f64(n); }
    void f(const char* n, Vec3& v) { v = r.vec3(n); }
    void f(const char* n, Quat& v) { v = r.quat(n); }
    void f(const char* n, Properties& v) { v = r.properties(n); }
    void f(const char* n, Values& v) { v = r.values(n); }
    void f(const char* n, std::vector<std::string>& v) { v = r.texts(n); }
    void f(const char* n, RpcTarget& v) {
        // The offset is taken before the read, so that an error points at the value itself and not
        // at the byte after it.
        const size_t at = r.offset();
        v = RpcTarget(ranged(n, at, r.u8(n), 3));
    }
    void f(const char* n, Operation& v) {
        const size_t at = r.offset();
        v = Operation(ranged(n, at, r.u8(n), 13));
    }
    void f(const char* n, Reason& v) {
        const size_t at = r.offset();
        v = Reason(ranged(n, at, r.u16(n), 25));
    }
    template <class T>
    void f(const char* name, std::vector<T>& v);
    void f(const char* name, PlayerInfo& p);

    // Lets raw through when it is below count, else marks the read as failed and returns 0. For an
    // RpcTarget, with a count of 3, 2 passes and 3 fails. An earlier error is kept, since that is
    // the one that tells where the message went wrong.
    unsigned ranged(const char* n, size_t at, unsigned raw, unsigned count) {
        if (raw >= count && r.ok()) r.fail_at(at, n, "value " + std::to_string(raw) + " out of range");
        return raw < count ? raw : 0;
    }
};

// The fallback for types without a field list, such as LeaveRoom and RoomLeft. A message that
// gains fields but no BH_FIELDS entry still compiles, and those fields are then neither written
// nor read.
template <class IO, class T>
void fields(IO&, T&) {}  // messages without fields

// Defines fields() for one type. The constraint makes it win over the fallback above, and removing
// const lets one list serve both Out, which visits a const message, and In, which fills a mutable
// one. The order of the io.f calls is the order on the wire, and the comma operator keeps it left
// to right; adding, moving or retyping a field changes the format for both ends.
#define BH_FIELDS(Type) \
    template <class IO, class M> \
        requires std::is_same_v<std::remove_const_t<M>, Type> \
    void fields(IO& io, M& m)

BH_FIELDS(Hello) {
    io.f("protocol", m.protocol), io.f("game_version", m.game_version), io.f("user_id", m.user_id),
        io.f("player_name", m.player_name);
}
BH_FIELDS(Ping) { io.f("client_time", m.client_time); }
BH_FIELDS(CreateRoom) {
    io.f("name", m.name), io.f("max_players", m.max_players), io.f("player_ttl_ms", m.player_ttl_ms),
        io.f("props", m.props), io.f("lobby_keys", m.lobby_keys);
}
BH_FIELDS(JoinRoom) { io.f("name", m.name), io.f("rejoin", m.rejoin); }
BH_FIELDS(JoinRandom) { io.f("expected", m.expected); }
BH_FIELDS(SetProperties) { io.f("actor", m.actor), io.f("props", m.props), io.f("expected", m.expected); }
BH_FIELDS(SetName) { io.f("name", m.name); }
BH_FIELDS(Rpc) {
    io.f("object", m.object), io.f("method", m.method), io.f("target", m.target),
        io.f("buffered", m.buffered), io.f("args", m.args);
}
BH_FIELDS(StreamData) { io.f("object", m.object), io.f("seq", m.seq), io.f("values", m.values); }
BH_FIELDS(Spawn) {
    // The string is the name used in errors and need not match the member: `template` is a C++
    // keyword, so the member has another name.
    io.f("request", m.request), io.f("template", m.template_name), io.f("position", m.position),
        io.f("rotation", m.rotation), io.f("data", m.data);
}
BH_FIELDS(Destroy) { io.f("object", m.object); }
BH_FIELDS(SetLevel) { io.f("scene", m.scene); }
BH_FIELDS(Welcome) { io.f("protocol", m.protocol), io.f("user_id", m.user_id), io.f("server_time", m.server_time); }
BH_FIELDS(Pong) { io.f("client_time", m.client_time), io.f("server_time", m.server_time); }
// RoomInfo and PlayerInfo are not messages but parts of them; their lists are reached through the
// vector and PlayerInfo overloads of f().
BH_FIELDS(RoomInfo) {
    io.f("name", m.name), io.f("props", m.props), io.f("players", m.players),
        io.f("max_players", m.max_players);
}
BH_FIELDS(LobbyState) { io.f("players_online", m.players_online), io.f("rooms", m.rooms), io.f("list", m.list); }
BH_FIELDS(PlayerInfo) { io.f("actor", m.actor), io.f("name", m.name), io.f("active", m.active), io.f("props", m.props); }
BH_FIELDS(RoomJoined) {
    io.f("name", m.name), io.f("actor", m.actor), io.f("master", m.master),
        io.f("max_players", m.max_players), io.f("player_ttl_ms", m.player_ttl_ms),
        io.f("rejoined", m.rejoined), io.f("level", m.level), io.f("props", m.props),
        io.f("lobby_keys", m.lobby_keys), io.f("players", m.players);
}
BH_FIELDS(OperationFailed) { io.f("op", m.op), io.f("reason", m.reason), io.f("message", m.message); }
BH_FIELDS(PlayerEntered) { io.f("player", m.player); }
BH_FIELDS(PlayerLeft) { io.f("actor", m.actor), io.f("inactive", m.inactive); }
BH_FIELDS(MasterChanged) { io.f("master", m.master); }
BH_FIELDS(PropertiesChanged) { io.f("actor", m.actor), io.f("by", m.by), io.f("props", m.props); }
BH_FIELDS(RpcEvent) { io.f("sender", m.sender), io.f("object", m.object), io.f("method", m.method), io.f("args", m.args); }
BH_FIELDS(StreamEvent) {
    io.f("sender", m.sender), io.f("object", m.object), io.f("seq", m.seq), io.f("values", m.values);
}
BH_FIELDS(Spawned) {
    io.f("object", m.object), io.f("owner", m.owner), io.f("request", m.request),
        io.f("template", m.template_name), io.f("position", m.position), io.f("rotation", m.rotation),
        io.f("data", m.data);
}
BH_FIELDS(Destroyed) { io.f("object", m.object); }
BH_FIELDS(LevelChanged) { io.f("scene", m.scene); }
BH_FIELDS(Notice) { io.f("reason", m.reason), io.f("text", m.text); }
#undef BH_FIELDS

// A 16-bit count, then each element's fields with no kind byte between them. Lists of strings take
// the plain overload instead.
template <class T>
void Out::f(const char*, const std::vector<T>& v) {
    w.u16(uint16_t(v.size()));
    for (const T& x : v) fields(*this, x);
}
void Out::f(const char*, const PlayerInfo& p) { fields(*this, p); }

template <class T>
void In::f(const char* name, std::vector<T>& v) {
    // The count comes from the message and decides how much is reserved, so r.count also gets the
    // least size an element can have. An element type that could take fewer than 4 bytes would
    // need a lower figure here.
    const uint16_t n = r.count(name, 4);  // a room or a player takes at least 4 bytes
    v.clear();
    v.reserve(n);
    // Stops at the first failed read. The partly filled list does no harm, as decode() discards
    // the message when the reader has failed.
    for (uint16_t i = 0; i < n && r.ok(); ++i) fields(*this, v.emplace_back());
}
void In::f(const char*, PlayerInfo& p) { fields(*this, p); }

// Turns a kind number known only at run time into a type: it tries alternative 0, then 1 and so
// on, until the index matches, then reads that type's fields. It returns a message even when a
// field failed to read, so the caller must check the reader before using it. A number past the
// last alternative gives nullopt.
template <size_t I = 0>
std::optional<Message> read_kind(size_t kind, In& in) {
    if constexpr (I < std::variant_size_v<Message>) {
        if (kind == I) {
            std::variant_alternative_t<I, Message> m;
            fields(in, m);
            return Message(std::move(m));
        }
        return read_kind<I + 1>(kind, in);
    } else {
        return std::nullopt;
    }
}

}  // namespace

// Takes any number, so a log line can name a kind that was never checked; an unknown one gives
// "?".
const char* kind_name(size_t kind) { return kind < std::size(kKindNames) ? kKindNames[kind] : "?"; }

// There is no default case, so a compiler that warns about unhandled enumerators can point out a
// new Reason without a text. Numbers outside the enum, which a cast can produce, fall through to
// the last line.
const char* reason_text(Reason r) {
    switch (r) {
        case Reason::none: return "no reason";
        case Reason::protocol_mismatch: return "another protocol version";
        case Reason::server_full: return "server full";
        case Reason::malformed: return "malformed message";
        case Reason::too_large: return "message too large";
        case Reason::rate_limit: return "over the rate limit";
        case Reason::queue_full: return "too much waiting to be sent";
        case Reason::bad_order: return "message out of order";
        case Reason::name_taken: return "room name taken";
        case Reason::lobby_full: return "lobby full";
        case Reason::no_such_room: return "no such room";
        case Reason::room_full: return "room full";
        case Reason::none_fits: return "no room fits";
        case Reason::not_in_room: return "not in a room";
        case Reason::already_in_room: return "already in a room";
        case Reason::rejoin_expired: return "no place kept in that room";
        case Reason::bad_value: return "value refused";
        case Reason::limit_reached: return "limit reached";
        case Reason::not_owner: return "not the owner";
        case Reason::unknown_object: return "unknown object";
        case Reason::unknown_template: return "unknown template";
        case Reason::cas_mismatch: return "expected values differ";
        case Reason::not_master: return "not the master client";
        case Reason::server_shutdown: return "server shutting down";
        case Reason::bad_hello: return "hello refused";
    }
    return "unknown reason";
}

void encode(const Message& m, std::vector<uint8_t>& out) {
    Out o{ByteWriter(out)};
    // The first byte is the alternative's index in Message, which makes the order of the
    // alternatives part of the protocol: inserting one in the middle renumbers all that follow.
    o.w.u8(uint8_t(m.index()));
    std::visit([&](const auto& x) { fields(o, x); }, m);
}

std::vector<uint8_t> encode(const Message& m) {
    std::vector<uint8_t> out;
    encode(m, out);
    return out;
}

// Reads one whole message or reports an error; `message` is set only when every byte was read and
// accepted. The checks run from the kind byte to the fields and then to the end of the bytes.
Decoded decode(std::span<const uint8_t> bytes) {
    Decoded d;
    In in{ByteReader(bytes)};
    const uint8_t kind = in.r.u8("kind");
    if (!in.r.ok()) {
        d.error = {0, "empty message"};
        return d;
    }
    // Checked before read_kind(), and before the kind is used as an index into kKindNames in the
    // error text below.
    if (kind >= std::variant_size_v<Message>) {
        d.error = {0, "unknown message kind " + std::to_string(kind)};
        return d;
    }
    std::optional<Message> m = read_kind(kind, in);
    // Bytes left over mean the two ends disagree on the layout, so a Ping with one stray byte
    // after it is refused. This is tested only after a clean read, so that a field's own error is
    // not replaced.
    if (in.r.ok() && in.r.left() > 0)
        in.r.fail("end", std::to_string(in.r.left()) + " bytes after the message");
    if (!in.r.ok()) {
        // The kind's name goes in front of the reader's error, since the same field names occur in
        // several messages.
        d.error = {in.r.error_offset(), std::string(kKindNames[kind]) + "." + in.r.error()};
        return d;
    }
    d.message = std::move(m);
    return d;
}

}  // namespace rooms
