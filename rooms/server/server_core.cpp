// The server's connections: the handshake, limits on size and rate, the lobby's lists, the
// checks every value passes, and the timers. Room operations are in room_ops.cpp.
#include "rooms/server/server_core.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace rooms {

// Takes each client from connection through handshake to removal, and passes its messages on to
// the room operations. received applies the size, rate and order checks before handle picks the
// handler by message type; drop is the forced way out and ends in disconnected, which clears the
// client from its room, users_ and online_. tick does the timed work: expiring kept places,
// pushing lobby lists and dropping clients whose queue has grown too long. Outgoing messages are
// encoded into the one shared scratch_ buffer, so the code has to run on one thread at a time.
bool ServerCore::Bucket::take(double n, double now) {
    // Refills for the time since the last call, up to the burst: at 200 a second, a bucket holding
    // 100 has 300 after one second and stops at 400 if that is the burst. The time is stored even
    // when the take fails, or the same interval would be credited twice.
    tokens = std::min(burst, tokens + (now - at) * rate);
    at = now;
    if (tokens < n) return false;
    tokens -= n;
    return true;
}

// A seed other than 0 makes the generated user ids and the random room picks repeatable; 0 draws a
// seed from the system.
ServerCore::ServerCore(ServerOptions options, Outbox& out, std::function<double()> clock)
    : options_(std::move(options)), out_(out), clock_(std::move(clock)),
      rooms_(std::make_unique<LocalRoomDirectory>()),
      random_(options_.seed ? options_.seed : std::random_device{}()) {}

ServerCore::~ServerCore() = default;

void ServerCore::log(const std::string& line) {
    if (options_.log) options_.log(line);
}

std::string ServerCore::who(const Client& c) const {
    std::string s = "client " + std::to_string(c.peer);
    if (!c.name.empty()) s += " \"" + c.name + "\"";
    if (c.room) s += " (actor " + std::to_string(c.actor) + " in \"" + c.room->name() + "\")";
    return s;
}

// Both buckets start full, so a new client may send its whole burst at once. It does not count
// towards max_clients until its Hello is accepted.
void ServerCore::connected(PeerId peer) {
    const ServerLimits& l = options_.limits;
    const double t = now();
    Client& c = clients_[peer];
    c.peer = peer;
    c.messages = {l.message_burst, l.messages_per_second, l.message_burst, t};
    c.bytes = {l.byte_burst, l.bytes_per_second, l.byte_burst, t};
}

// Reached from drop as well as for a closed link, so a peer that is already gone is simply
// ignored. The client reference stays good until the erase at the end.
void ServerCore::disconnected(PeerId peer) {
    auto it = clients_.find(peer);
    if (it == clients_.end()) return;
    Client& c = it->second;
    if (c.room) {
        Room& room = *c.room;
        Actor* a = room.actor(c.actor);
        // Cleared before the room is touched, since close_if_empty may destroy it. With a
        // time-to-live above 0 the actor's place is kept, otherwise it is removed at once.
        c.room = nullptr;
        if (a && room.ttl_ms() > 0) keep_place(room, *a);
        else if (a) remove_actor(room, a->number);
        close_if_empty(room);
    }
    if (c.hello) {
        // The user entry is erased only while it still names this peer, so that a newer connection
        // of the same player would not lose its own.
        if (auto u = users_.find(c.user); u != users_.end() && u->second == peer) users_.erase(u);
        if (--online_[c.version] == 0) online_.erase(c.version);
        lobby_changed(c.version);
    }
    clients_.erase(it);
}

// The cheap checks come first: size, then rate, then decoding, so a malformed message has already
// been charged for. After a drop the client no longer exists, which is why each of these returns
// at once.
void ServerCore::received(PeerId peer, std::span<const uint8_t> bytes) {
    auto it = clients_.find(peer);
    if (it == clients_.end() || it->second.dropping) return;
    Client& c = it->second;
    ++stats_.received;
    const double t = now();
    if (bytes.size() > options_.limits.max_message_bytes)
        return drop(c, Reason::too_large, std::to_string(bytes.size()) + " bytes");
    // A message costs one token and its size in bytes. With a full 96 KiB byte bucket, 24 messages
    // of 4096 bytes pass at once before the refill matters.
    if (!c.messages.take(1, t) || !c.bytes.take(double(bytes.size()), t))
        return drop(c, Reason::rate_limit, "");
    Decoded d = decode(bytes);
    if (!d) return drop(c, Reason::malformed, d.error.text());
    // The message kinds are ordered with the clients' own first, so one comparison sorts out those
    // that only a server sends.
    if (d.message->index() >= kFirstServerKind)
        return drop(c, Reason::malformed, std::string("a server's message, ") + kind_name(d.message->index()));
    if (!c.hello && !std::holds_alternative<Hello>(*d.message))
        return drop(c, Reason::bad_order, std::string(kind_name(d.message->index())) + " before Hello");
    handle(c, *d.message);
}

// A message type without a branch here is silently ignored, so a new client message needs a line
// of its own. Handlers get the message by non-const reference and may move its contents out.
void ServerCore::handle(Client& c, Message& m) {
    std::visit(
        [&](auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, Hello>) on_hello(c, x);
            else if constexpr (std::is_same_v<T, Ping>) send(c, Pong{x.client_time, now()});
            else if constexpr (std::is_same_v<T, CreateRoom>) on_create(c, x);
            else if constexpr (std::is_same_v<T, JoinRoom>) on_join(c, x);
            else if constexpr (std::is_same_v<T, JoinRandom>) on_join_random(c, x);
            else if constexpr (std::is_same_v<T, LeaveRoom>) on_leave(c);
            else if constexpr (std::is_same_v<T, SetProperties>) on_set_properties(c, x);
            else if constexpr (std::is_same_v<T, SetName>) on_set_name(c, x);
            else if constexpr (std::is_same_v<T, Rpc>) on_rpc(c, x);
            else if constexpr (std::is_same_v<T, StreamData>) on_stream(c, x);
            else if constexpr (std::is_same_v<T, Spawn>) on_spawn(c, x);
            else if constexpr (std::is_same_v<T, Destroy>) on_destroy(c, x);
            else if constexpr (std::is_same_v<T, SetLevel>) on_set_level(c, x);
        },
        m);
}

// Until all the checks have passed nothing is recorded in users_ or online_, so a client dropped
// for a bad Hello leaves nothing there to undo.
void ServerCore::on_hello(Client& c, Hello& m) {
    if (c.hello) return drop(c, Reason::bad_order, "a second Hello");
    if (m.protocol != kProtocolVersion)
        return drop(c, Reason::protocol_mismatch,
                    "protocol " + std::to_string(m.protocol) + ", this server speaks " +
                        std::to_string(kProtocolVersion));
    if (m.game_version.empty() || m.game_version.size() > options_.limits.max_name_bytes)
        return drop(c, Reason::bad_hello, "game version of " + std::to_string(m.game_version.size()) + " bytes");
    if (m.player_name.size() > options_.limits.max_name_bytes)
        return drop(c, Reason::bad_hello, "player name of " + std::to_string(m.player_name.size()) + " bytes");
    size_t greeted = 0;
    for (const auto& [p, other] : clients_) greeted += other.hello;
    if (greeted >= options_.max_clients) return drop(c, Reason::server_full, "");
    // Id 0 asks for a new one, drawn until it is neither 0 nor in use by a connected player. An id
    // already in use moves to this connection: dropping the old one runs disconnected, which keeps
    // its place when the room has a time-to-live, ready for on_join to give back.
    if (m.user_id == 0) {
        do m.user_id = random_();
        while (m.user_id == 0 || users_.contains(m.user_id));
    } else if (auto u = users_.find(m.user_id); u != users_.end() && u->second != c.peer) {
        // The same player back on a new connection before the old one timed out.
        if (auto old = clients_.find(u->second); old != clients_.end())
            drop(old->second, Reason::none, "replaced by a new connection of the same player");
    }
    // hello and version go together with the count in online_, which disconnected takes back. The
    // count is raised before lobby_state is built, so the player's first list includes them.
    c.hello = true;
    c.version = m.game_version;
    c.user = m.user_id;
    c.name = m.player_name;
    users_[c.user] = c.peer;
    ++online_[c.version];
    send(c, Welcome{kProtocolVersion, c.user, now()});
    send(c, lobby_state(c.version));
    lobby_changed(c.version);
}

// The actor has its own copy of the name, which is what joined_by and info read, so both copies
// are written.
void ServerCore::on_set_name(Client& c, SetName& m) {
    if (!check_name(c, Operation::set_name, "player name", m.name, options_.limits.max_name_bytes)) return;
    c.name = m.name;
    if (c.room)
        if (Actor* a = c.room->actor(c.actor)) a->name = m.name;
}

// ---- checks ----

bool ServerCore::check_name(Client& c, Operation op, std::string_view what, const std::string& s,
                            size_t max) {
    // The cast matters where char is signed: bytes of 0x80 and up, as in UTF-8 text, would be
    // negative and pass for control characters.
    const bool control = std::any_of(s.begin(), s.end(), [](char ch) { return uint8_t(ch) < 0x20; });
    if (s.empty() || s.size() > max || control) {
        // The check has already answered the client when it returns false, so callers just return.
        // Sizes are in bytes, not characters.
        refuse(c, op, Reason::bad_value,
               std::string(what) + " of " + std::to_string(s.size()) + " bytes" +
                   (control ? " with control characters" : ""));
        return false;
    }
    return true;
}

bool ServerCore::check_key(Client& c, Operation op, const std::string& k) {
    return check_name(c, op, "key", k, options_.limits.max_key_bytes);
}

bool ServerCore::check_value(Client& c, Operation op, const Value& v) {
    // Text is the one kind of value with a limit here; with a maximum of 256, 256 bytes pass and
    // 257 are refused.
    if (const auto* s = std::get_if<std::string>(&v); s && s->size() > options_.limits.max_text_bytes) {
        refuse(c, op, Reason::bad_value, "text value of " + std::to_string(s->size()) + " bytes");
        return false;
    }
    return true;
}

bool ServerCore::check_values(Client& c, Operation op, const Values& v) {
    if (v.size() > options_.limits.max_values) {
        refuse(c, op, Reason::bad_value, std::to_string(v.size()) + " values");
        return false;
    }
    // Stops at the first bad value, so one message brings one refusal.
    return std::all_of(v.begin(), v.end(), [&](const Value& x) { return check_value(c, op, x); });
}

// Nulls are let through, since in a property message they mean deletion or an expected absence.
bool ServerCore::check_props(Client& c, Operation op, const Properties& p) {
    if (p.size() > options_.limits.max_properties) {
        refuse(c, op, Reason::bad_value, std::to_string(p.size()) + " properties");
        return false;
    }
    for (const auto& [k, v] : p)
        if (!check_key(c, op, k) || !check_value(c, op, v)) return false;
    return true;
}

// ---- sending ----

void ServerCore::send(PeerId peer, std::span<const uint8_t> bytes, bool reliable) {
    ++stats_.sent;
    out_.send(peer, bytes, reliable);
}

void ServerCore::send(Client& c, const Message& m) {
    // scratch_ is reused by the next send, broadcast or lobby push, so the outbox must be done
    // with these bytes by the time its send returns.
    scratch_.clear();
    encode(m, scratch_);
    send(c.peer, scratch_, !goes_unreliable(m));
}

// Encodes once and hands the same bytes to all recipients. Dropped actors are skipped, as they
// have no peer to dereference, and sent counts one per recipient.
void ServerCore::broadcast(Room& room, const Message& m, uint16_t except) {
    scratch_.clear();
    encode(m, scratch_);
    fanout_.clear();
    for (const auto& [n, a] : room.actors())
        if (a.active() && n != except) fanout_.push_back(*a.peer);
    if (fanout_.empty()) return;
    stats_.sent += fanout_.size();
    out_.send_many(fanout_, scratch_, !goes_unreliable(m));
}

// For outcomes an honest client can run into, such as a taken name or a full room: an answer, with
// no count and no log line.
void ServerCore::fail(Client& c, Operation op, Reason r, const std::string& detail) {
    send(c, OperationFailed{op, r, detail.empty() ? reason_text(r) : std::string(reason_text(r)) + ": " + detail});
}

// The client stays connected. Refusals 1 to 20 are logged, then number 1000, 2000 and so on, with
// the running count added to the line.
void ServerCore::refuse(Client& c, Operation op, Reason r, const std::string& detail, bool answer) {
    ++stats_.refused;
    // A client that keeps trying fills the log only at the start and then now and again.
    if (++c.refusals <= 20 || c.refusals % 1000 == 0)
        log("refused " + who(c) + ": " + reason_text(r) + (detail.empty() ? "" : ", " + detail) +
            (c.refusals > 20 ? " (" + std::to_string(c.refusals) + " refusals)" : ""));
    if (answer) fail(c, op, r, detail);
}

// The client is erased before this returns, so callers must not use their reference afterwards.
// The notice is sent before the outbox is told to drop the link, and the flag stops a second drop
// of the same client while this one is under way.
void ServerCore::drop(Client& c, Reason r, const std::string& detail) {
    if (c.dropping) return;
    ++stats_.dropped;
    log("dropped " + who(c) + ": " + reason_text(r) + (detail.empty() ? "" : ", " + detail));
    send(c, Notice{r, detail.empty() ? reason_text(r) : std::string(reason_text(r)) + ": " + detail});
    c.dropping = true;
    out_.drop(c.peer, r);
    // Out of its room at once: a client that stopped reading would otherwise hold its place
    // (and the others' messages to it) until its link times out.
    disconnected(c.peer);
}

// ---- lobby ----

LobbyState ServerCore::lobby_state(const std::string& version) {
    // players_online counts everyone of this version who has said Hello, in a room or not. rooms
    // is the full count while the list is cut: with 250 rooms and a limit of 100, the client sees
    // 250 and the first 100 by name.
    LobbyState s;
    auto it = online_.find(version);
    s.players_online = uint32_t(it == online_.end() ? 0 : it->second);
    s.rooms = uint32_t(rooms_->count(version));
    s.list = rooms_->list(version, options_.limits.max_listed_rooms);
    return s;
}

// Clients in a room are passed over; on_leave sends them a fresh state when they come back to the
// lobby.
void ServerCore::push_lobby(const std::string& version) {
    scratch_.clear();
    encode(lobby_state(version), scratch_);
    for (auto& [p, c] : clients_)
        if (c.hello && !c.room && !c.dropping && c.version == version) send(p, scratch_, true);
}

// Numbers are collected first because remove_actor erases from the map being walked. Closing a
// room inside the loop is fine, since all() returned a separate list, but the room must not be
// used after close_if_empty.
void ServerCore::expire_places(double t) {
    for (Room* room : rooms_->all()) {
        std::vector<uint16_t> gone;
        for (const auto& [n, a] : room->actors())
            if (!a.active() && a.inactive_until <= t) gone.push_back(n);
        if (gone.empty()) continue;
        for (uint16_t n : gone) {
            log("actor " + std::to_string(n) + " of \"" + room->name() + "\" lost its place");
            remove_actor(*room, n);
        }
        close_if_empty(*room);
    }
}

// Runs nothing by itself: the three timers advance only as often as this is called. Places expire
// before the lists are built, so a room closed in this call is already missing from them.
void ServerCore::tick() {
    const double t = now();
    // Kept places are looked at ten times a second: a time-to-live is milliseconds late at most.
    if (t - last_expiry_check_ >= 0.1) {
        last_expiry_check_ = t;
        expire_places(t);
    }
    // Lists go out at most twice a second: a burst of joins costs each lobby client one
    // message, not one per join (a full list is a few KiB to every client in the lobby).
    if (!lobby_dirty_.empty() && t - last_lobby_push_ >= 0.5) {
        last_lobby_push_ = t;
        for (const std::string& v : lobby_dirty_) push_lobby(v);
        lobby_dirty_.clear();
    }
    if (t - last_queue_check_ >= 0.1) {
        last_queue_check_ = t;
        // The peers are gathered first because drop erases from clients_, which would upset the
        // loop over it. Each is then looked up again in case it has gone meanwhile.
        std::vector<PeerId> full;
        for (auto& [p, c] : clients_)
            if (!c.dropping && out_.queued(p) > options_.limits.max_queued_commands) full.push_back(p);
        for (PeerId p : full)
            if (auto it = clients_.find(p); it != clients_.end())
                drop(it->second, Reason::queue_full, std::to_string(out_.queued(p)) + " commands waiting");
    }
}


// ---- state, for tests ----

namespace {
// Values are shown as the hex bytes of an encoded message holding that one property, so no value
// type needs its own printing code. The stream goes back to decimal after each byte for the
// numbers that follow.
void describe_props(std::ostringstream& o, const Properties& p) {
    for (const auto& [k, v] : p) {
        const std::vector<uint8_t> bytes = encode(PropertiesChanged{0, 0, {{k, v}}});
        o << " " << k << "=";
        for (uint8_t b : bytes) o << std::hex << unsigned(b) << std::dec << ".";
    }
}
}  // namespace

// Equal states should give equal text, so clients, rooms and online counts are put in sorted order
// instead of the order their containers happen to have.
std::string ServerCore::describe() const {
    std::ostringstream o;
    const std::map<PeerId, const Client*> by_peer = [&] {
        std::map<PeerId, const Client*> m;
        for (const auto& [p, c] : clients_) m.emplace(p, &c);
        return m;
    }();
    for (const auto& [p, c] : by_peer)
        o << "client " << p << " hello=" << c->hello << " dropping=" << c->dropping << " version="
          << c->version << " user=" << c->user << " name=" << c->name << " room="
          << (c->room ? c->room->name() : "-") << " actor=" << c->actor << "\n";
    std::vector<const Room*> rooms;
    for (Room* r : rooms_->all()) rooms.push_back(r);
    std::sort(rooms.begin(), rooms.end(), [](const Room* a, const Room* b) {
        return std::tie(a->version(), a->name()) < std::tie(b->version(), b->name());
    });
    for (const Room* r : rooms) {
        o << "room " << r->version() << "/" << r->name() << " max=" << int(r->max_players())
          << " ttl=" << r->ttl_ms() << " master=" << r->master() << " level=" << r->level << " keys=";
        for (const std::string& k : r->lobby_keys) o << k << ",";
        describe_props(o, r->props);
        o << "\n";
        for (const auto& [n, a] : r->actors()) {
            o << "  actor " << n << " user=" << a.user << " name=" << a.name << " peer="
              << (a.peer ? std::to_string(*a.peer) : "-");
            describe_props(o, a.props);
            o << "\n";
        }
        for (const auto& [id, obj] : r->objects())
            o << "  object " << id << " owner=" << obj.owner << " template=" << obj.template_name << "\n";
        for (const Room::Cached& c : r->cached()) {
            uint64_t h = 1469598103934665603ull;  // FNV-1a of the bytes a joiner would get
            for (uint8_t b : c.bytes) h = (h ^ b) * 1099511628211ull;
            o << "  cached " << c.object << (c.spawn ? " spawn " : " call ") << c.bytes.size() << " bytes " << h << "\n";
        }
    }
    o << "users " << users_.size() << " online";
    for (const auto& [v, n] : std::map<std::string, size_t>(online_.begin(), online_.end())) o << " " << v << "=" << n;
    o << "\n";
    return o.str();
}

// Returns the first rule found broken, or an empty string when all hold. Meant to be asked between
// calls: halfway through one, such as a join before enter, the rules may not hold yet.
std::string ServerCore::broken_invariant() const {
    for (const auto& [p, c] : clients_) {
        // drop erases the client before it returns, so the flag must not be seen from outside.
        if (c.dropping) return "client " + std::to_string(p) + " kept after its drop";
        if (!c.room) continue;
        // Compares addresses, not names, so a pointer to a closed room is caught even if a new one
        // has taken its name.
        if (rooms_->find(c.room->version(), c.room->name()) != c.room)
            return "client " + std::to_string(p) + " in a room the directory does not hold";
        const auto a = c.room->actors().find(c.actor);
        // An actor without a peer compares unequal to any peer, so a kept place does not pass as
        // this client's actor.
        if (a == c.room->actors().end() || a->second.peer != p)
            return "client " + std::to_string(p) + " is not its room's actor " + std::to_string(c.actor);
    }
    for (Room* r : rooms_->all()) {
        const std::string where = " in \"" + r->name() + "\"";
        if (r->taken() == 0) return "empty room" + where;
        bool any_active = false;
        for (const auto& [n, a] : r->actors()) {
            if (!a.active()) continue;
            any_active = true;
            const auto c = clients_.find(*a.peer);
            if (c == clients_.end() || c->second.room != r || c->second.actor != n)
                return "actor " + std::to_string(n) + where + " has no client";
        }
        const Actor* m = r->actors().contains(r->master()) ? &r->actors().at(r->master()) : nullptr;
        // With somebody active the master must be one of the active actors; with nobody active it
        // must be 0.
        if (any_active ? !(m && m->active()) : r->master() != 0)
            return "master " + std::to_string(r->master()) + where + " is not an active actor";
        // The owner may be a dropped actor whose place is kept, but it must still be in the room.
        for (const auto& [id, o] : r->objects())
            if (!r->actors().contains(o.owner))
                return "object " + std::to_string(id) + where + " owned by a gone actor";
        if (r->taken() > r->max_players()) return "more players than places" + where;
    }
    return "";
}

}  // namespace rooms
