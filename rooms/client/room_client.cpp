// The client's connection, its states and what it sends; what arrives is in
// room_client_dispatch.cpp.
#include "rooms/client/room_client.h"

#include <chrono>
#include <random>

#include "engine/core/log.h"
#include "rooms/protocol/codec.h"
#include "rooms/protocol/scene_name.h"

namespace rooms {

// The array is indexed by the enum's value, so the strings must stand in the order in which
// ClientState declares its states; a new state needs its name at the same position.
const char* state_name(ClientState s) {
    constexpr const char* names[] = {"uninitialised", "created", "connecting", "handshaking",
                                     "in lobby", "joining", "in room", "leaving",
                                     "disconnecting", "disconnected"};
    return names[size_t(s)];
}

RoomClient::RoomClient() = default;

RoomClient::RoomClient(engine::NetworkHost& host, ClientOptions options) { attach(host, std::move(options)); }

// The two callbacks set in attach hold this pointer. Clearing them keeps the host from calling
// into a destroyed client, and it requires the host to outlive the client. A client that was never
// attached has nothing to clear.
RoomClient::~RoomClient() {
    if (host_) {
        host_->set_receiver({});
        host_->set_status_listener({});
    }
}

void RoomClient::attach(engine::NetworkHost& host, ClientOptions options) {
    host_ = &host;
    options_ = std::move(options);
    state_ = ClientState::created;
    std::random_device rd;
    // One draw fills the upper 32 bits and another the lower. Zero is drawn again, so an attached
    // client's id is never 0.
    do user_id_ = (uint64_t(rd()) << 32) ^ rd();
    while (user_id_ == 0);
    host.set_receiver([this](std::span<const uint8_t> b) { on_bytes(b); });
    host.set_status_listener([this](const engine::LinkStatus& s) { on_link(s); });
}

// The steady clock does not jump when the system time is changed, which the ping and stream
// schedules rely on. A clock given in the options replaces it everywhere in this class.
double RoomClient::now() const {
    if (options_.clock) return options_.clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void RoomClient::log(const std::string& line) const {
    if (options_.log) options_.log("rooms: " + line);
    else engine::Log::write("rooms: " + line);
}

// Folds the finer states into five. In lobby, joining, in room and leaving all fall to the default
// and count as connected, so pings go on through a room change.
ConnectionState RoomClient::connection_state() const {
    switch (state_) {
        case ClientState::uninitialised:
        case ClientState::created:
        case ClientState::disconnected: return ConnectionState::disconnected;
        case ClientState::connecting: return ConnectionState::connecting;
        case ClientState::handshaking: return ConnectionState::initialising;
        case ClientState::disconnecting: return ConnectionState::disconnecting;
        default: return ConnectionState::connected;
    }
}

bool RoomClient::connect(std::string_view address, std::string_view game_version) {
    if (!ready() || (state_ != ClientState::created && state_ != ClientState::disconnected)) return false;
    if (game_version.empty() || game_version.size() > 32) {
        log("a game version of 1 to 32 bytes is needed, not " + std::to_string(game_version.size()));
        return false;
    }
    version_ = std::string(game_version);
    last_notice_ = {};
    queue_.clear();
    // Set before the host is asked, so a status callback that comes during the call already finds
    // the client connecting.
    state_ = ClientState::connecting;
    if (!host_->connect(address, game_version)) {
        state_ = ClientState::disconnected;
        if (on.connect_failed) on.connect_failed({Disconnection::Cause::connect_failed, Reason::none, "could not start"});
        return false;
    }
    return true;
}

void RoomClient::disconnect() {
    if (!ready() || connection_state() == ConnectionState::disconnected ||
        state_ == ClientState::disconnecting)
        return;
    // Read before the host is told to disconnect, since that call may change the answer. The state
    // is tested again afterwards because the listener may already have completed the change.
    const bool linked = host_->connected();
    state_ = ClientState::disconnecting;
    host_->disconnect();
    // A host that had no link says nothing more; one that had tells of the goodbye later.
    if (!linked && state_ == ClientState::disconnecting) {
        queue_.clear();
        apply_link({engine::LinkStatus::Event::disconnected, 0, "closed by the client"});
    }
}

// The name is stored in any state, but sent at once only while connected.
void RoomClient::set_player_name(std::string name) {
    name_ = std::move(name);
    if (connection_state() == ConnectionState::connected) send_message(SetName{name_});
}

// The shared way out for everything this class sends. True means the message was handed to the
// host, not that it arrived. A message of exactly max_message_bytes still goes; one byte more is
// logged and dropped.
bool RoomClient::send_message(const Message& m) {
    if (!ready() || !host_->connected()) return false;
    scratch_.clear();
    encode(m, scratch_);
    if (scratch_.size() > options_.max_message_bytes) {
        log(std::string(kind_name(m.index())) + " of " + std::to_string(scratch_.size()) +
            " bytes not sent: over " + std::to_string(options_.max_message_bytes));
        return false;
    }
    host_->send(scratch_, !goes_unreliable(m));
    return true;
}

bool RoomClient::create_room(std::string name, RoomOptions o) {
    if (state_ != ClientState::in_lobby) return false;
    if (!send_message(CreateRoom{std::move(name), o.max_players, o.player_ttl_ms, std::move(o.props),
                                 std::move(o.lobby_keys)}))
        return false;
    // The state moves only after a successful send, so a failed one leaves the client in the
    // lobby, free to try again. The join and leave calls below keep the same order.
    state_ = ClientState::joining;
    creating_ = true;
    return true;
}

bool RoomClient::join_room(std::string name) {
    if (state_ != ClientState::in_lobby || !send_message(JoinRoom{std::move(name), false})) return false;
    state_ = ClientState::joining;
    return true;
}

bool RoomClient::rejoin_room(std::string name) {
    if (state_ != ClientState::in_lobby || !send_message(JoinRoom{std::move(name), true})) return false;
    state_ = ClientState::joining;
    return true;
}

bool RoomClient::join_random(Properties expected) {
    if (state_ != ClientState::in_lobby || !send_message(JoinRandom{std::move(expected)})) return false;
    state_ = ClientState::joining;
    return true;
}

bool RoomClient::leave_room() {
    if (state_ != ClientState::in_room || !send_message(LeaveRoom{})) return false;
    state_ = ClientState::leaving;
    return true;
}

// Null for an unknown actor. The pointer leads into room_.players, so do not hold it across
// changes to the room.
const Player* RoomClient::player(uint16_t actor) const {
    auto it = room_.players.find(actor);
    return it == room_.players.end() ? nullptr : &it->second;
}

bool RoomClient::set_properties(uint16_t actor, Properties props, Properties expected) {
    if (!in_room()) return false;
    return send_message(SetProperties{actor, std::move(props), std::move(expected)});
}

double RoomClient::server_time() const { return clock_est_.server_time(now()); }

bool RoomClient::rpc(uint32_t object, std::string method, RpcTarget target, Values args, bool buffered) {
    if (!in_room()) return false;  // a call outside a room is dropped
    return send_message(Rpc{object, std::move(method), target, buffered, std::move(args)});
}

bool RoomClient::is_mine(uint32_t object) const {
    const NetObjectView* o = this->object(object);
    return o && in_room() && o->owner == actor_;
}

// Stores the values for the next send_streams and sends nothing itself. A second write for the
// same object before then replaces the first, so only the newest values go out.
bool RoomClient::write_stream(uint32_t object, Values values) {
    if (!is_mine(object)) return false;
    pending_streams_[object] = std::move(values);
    return true;
}

void RoomClient::set_send_rate(double per_second) {
    // Zero, negative and NaN rates all become 10, which keeps the division in send_streams from
    // meeting a zero.
    options_.send_rate = per_second > 0 ? per_second : 10;
}

uint32_t RoomClient::spawn(std::string template_name, Vec3 position, Quat rotation, Values data) {
    if (!in_room()) return 0;
    // The result is a request number, not an object id, and 0 means nothing was sent. A failed
    // send still uses up its number.
    const uint32_t request = next_request_++;
    if (!send_message(Spawn{request, std::move(template_name), position, rotation, std::move(data)})) return 0;
    return request;
}

bool RoomClient::destroy(uint32_t object) {
    // Ownership is the server's to judge: it refuses another's object and says so.
    return in_room() && send_message(Destroy{object});
}

const NetObjectView* RoomClient::object(uint32_t id) const {
    auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : &it->second;
}

bool RoomClient::load_level(const std::string& scene) {
    // The server would refuse it, but only after this client had paused itself and told the
    // game to load a path.
    if (!is_catalogue_name(scene)) {
        log("load_level: \"" + scene + "\" is not a catalogue name");
        return false;
    }
    if (!is_master() || !send_message(SetLevel{scene})) return false;
    // Reached only by the master, and only once SetLevel has gone out, so a failed send neither
    // pauses this client nor changes its level.
    room_.level = scene;
    ask_level(scene);
    return true;
}

void RoomClient::ask_level(const std::string& scene) {
    // Set before the callback, so the pause already holds while the game's own code runs.
    paused_ = true;  // what arrives waits for the level's start
    if (on.load_level) on.load_level(scene);
}

void RoomClient::send_pings(double t) {
    if (connection_state() != ConnectionState::connected || t < next_ping_) return;
    send_message(Ping{t});
    // A few quick ones first, so the clock is good soon after connecting.
    next_ping_ = t + (quick_pings_ > 0 ? 0.05 : options_.ping_interval);
    if (quick_pings_ > 0) --quick_pings_;
}

// Streams written outside a room are thrown away, so none of them leaks into the next room.
void RoomClient::send_streams(double t) {
    if (!in_room()) {
        pending_streams_.clear();
        return;
    }
    if (t < next_send_) return;
    const double step = 1.0 / options_.send_rate;
    // Keeps a steady beat without bursts. At 10 per second the step is 0.1: due at 5.00 and called
    // at 5.03, the next is 5.10; called at 5.25, more than a step late, it restarts from now at
    // 5.35.
    next_send_ = t - next_send_ > step ? t + step : next_send_ + step;
    // The game's chance to call write_stream. It must come before the loop, which walks the same
    // map that write_stream fills.
    if (on.serialize) on.serialize();
    // Ownership is tested again because it may have changed since the write. Each object has its
    // own sequence, whose number rises only for streams that pass this test.
    for (auto& [id, values] : pending_streams_)
        if (is_mine(id)) send_message(StreamData{id, ++stream_seq_[id], std::move(values)});
    pending_streams_.clear();
}

// To be called regularly, as sending and delivery both hang on it. Arrivals are handled first, so
// pings and streams see the newest state, and the flush comes last so that what this call queued
// leaves with it.
void RoomClient::service() {
    if (!ready()) return;
    if (options_.poll_host) host_->poll();
    deliver();
    const double t = now();
    send_pings(t);
    send_streams(t);
    host_->flush();
}

}  // namespace rooms
