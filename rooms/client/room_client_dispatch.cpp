// What reaches the client: messages and link changes wait in one queue, in order, while
// processing is paused; the clock's pongs are taken at once so a paused client keeps time.
#include <algorithm>

#include "rooms/client/room_client.h"
#include "rooms/protocol/codec.h"

namespace rooms {

namespace {
// Accepts 1 to 64 characters, each an ASCII letter, digit, underscore, hyphen or space. The level
// name comes from the server and goes on to the game as a scene to load, so dots and slashes are
// kept out: "Arena 2" passes, "../arena" does not. Both callers log a refused name and load
// nothing.
bool plain_scene_name(const std::string& s) {
    return !s.empty() && s.size() <= 64 && std::all_of(s.begin(), s.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
               ch == '_' || ch == '-' || ch == ' ';
    });
}
}  // namespace

// Decodes one message and queues it for deliver(). Bytes that do not decode end the connection,
// since nothing of the message can be applied.
void RoomClient::on_bytes(std::span<const uint8_t> bytes) {
    Decoded d = decode(bytes);
    if (!d) {
        log("a message from the server that does not read, " + d.error.text() + "; disconnecting");
        disconnect();
        return;
    }
    // A pong skips the queue: waiting there during a pause would count as travel time and spoil
    // the clock estimate.
    if (const Pong* p = std::get_if<Pong>(&*d.message)) {
        // One reading of the clock serves both the estimate and the callback. A ping stamped 12.00
        // and answered at 12.08 gives a round trip of 0.08 seconds.
        const double t = now();
        clock_est_.add(p->client_time, t, p->server_time);
        if (on.pong) on.pong(t - p->client_time);
        return;
    }
    queue_.emplace_back(std::move(*d.message));
    deliver();
}

// Link changes share the queue with messages so that they cannot overtake them: a Notice that came
// before the link closed is applied first, and apply_link() can then report its reason.
void RoomClient::on_link(const engine::LinkStatus& s) {
    queue_.emplace_back(s);
    deliver();
}

// Applies what waits, oldest first, until the queue is empty or a callback pauses.
// resume_messages() only clears the flag, so what was held back goes out at the next call of this
// method.
void RoomClient::deliver() {
    // A callback may pause (a level to load) or disconnect; both are seen before the next item.
    while (!paused_ && !queue_.empty()) {
        // The item leaves the queue before it is applied, so a callback that changes the queue
        // cannot pull it away.
        Item item = std::move(queue_.front());
        queue_.pop_front();
        if (auto* m = std::get_if<Message>(&item)) apply(*m);
        else apply_link(std::get<engine::LinkStatus>(item));
    }
}

// Drops all that belongs to one room. Object ids and actor numbers mean nothing outside it, so
// this runs on entering a room, on leaving one and on losing the link.
void RoomClient::leave_room_state() {
    room_ = {};
    actor_ = 0;
    objects_.clear();
    pending_streams_.clear();
    stream_seq_.clear();
    creating_ = false;
}

// Handles the link's two turns: once connected it opens the handshake, and any other event counts
// as the end of the connection.
void RoomClient::apply_link(const engine::LinkStatus& s) {
    using E = engine::LinkStatus::Event;
    if (s.event == E::connected) {
        // Only an attempt still under way sends a Hello; a late connected event after the state
        // has moved on is ignored.
        if (state_ != ClientState::connecting) return;
        state_ = ClientState::handshaking;
        send_message(Hello{kProtocolVersion, version_, user_id_, name_});
        host_->flush();
        return;
    }
    // The earlier state decides which callback runs and what cause it gets, so it is kept before
    // being overwritten. A second closing event finds `disconnected` and reports nothing.
    const ClientState was = state_;
    if (was == ClientState::disconnected) return;
    state_ = ClientState::disconnected;
    leave_room_state();
    Disconnection d;
    d.reason = last_notice_.reason;
    // The server's own words from its last Notice win over the link's reason text.
    d.text = last_notice_.text.empty() ? s.reason : last_notice_.text;
    if (was == ClientState::connecting || was == ClientState::handshaking) {
        d.cause = Disconnection::Cause::connect_failed;
        log("could not connect: " + d.text);
        if (on.connect_failed) on.connect_failed(d);
        return;
    }
    // The client's own disconnect comes first, whatever reason is at hand. Otherwise a Notice
    // reason or a nonzero link code means the server ended it, and the code stands in when no
    // Notice gave a reason. With neither, as when code is 0 and no Notice came, the link was lost.
    if (was == ClientState::disconnecting) d.cause = Disconnection::Cause::client;
    else if (d.reason != Reason::none || s.code != 0) {
        d.cause = Disconnection::Cause::server_dropped;
        if (d.reason == Reason::none) d.reason = Reason(s.code);
    } else d.cause = Disconnection::Cause::lost;
    log("disconnected: " + d.text);
    if (on.disconnected) on.disconnected(d);
}

// Builds the room afresh from the server's full picture. State, actor and players are all in place
// before a callback runs, so the game can query them from inside it.
void RoomClient::apply_joined(RoomJoined& m) {
    leave_room_state();
    state_ = ClientState::in_room;
    actor_ = m.actor;
    room_.name = std::move(m.name);
    room_.max_players = m.max_players;
    room_.player_ttl_ms = m.player_ttl_ms;
    room_.level = std::move(m.level);
    room_.props = std::move(m.props);
    room_.lobby_keys = std::move(m.lobby_keys);
    room_.master = m.master;
    for (PlayerInfo& p : m.players)
        room_.players[p.actor] = Player{p.actor, std::move(p.name), p.active, std::move(p.props)};
    const bool made = creating_;
    creating_ = false;
    if (made && on.created) on.created();
    if (on.joined) on.joined();
    // The joined callback may have left the room or disconnected, hence the second look at the
    // state. An empty level means there is none to load.
    if (auto_sync_ && !room_.level.empty() && state_ == ClientState::in_room) {
        if (plain_scene_name(room_.level)) ask_level(room_.level);
        else log("the room's level \"" + room_.level + "\" is not a scene name; not loaded");
    }
}

// Applies one message by its type. A `return` inside a branch ends only that message, and a type
// with no branch is dropped silently.
void RoomClient::apply(Message& msg) {
    std::visit(
        [&](auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, Welcome>) {
                if (state_ != ClientState::handshaking) return;
                user_id_ = m.user_id;
                state_ = ClientState::in_lobby;
                clock_est_.seed(now(), m.server_time);
                quick_pings_ = 10;
                next_ping_ = 0;
                connected_once_ = true;
                if (on.connected) on.connected();
            } else if constexpr (std::is_same_v<T, LobbyState>) {
                lobby_ = std::move(m);
                if (on.room_list) on.room_list();
            } else if constexpr (std::is_same_v<T, RoomJoined>) {
                apply_joined(m);
            } else if constexpr (std::is_same_v<T, OperationFailed>) {
                log(std::string("refused: ") + m.message);
                const bool joining = m.op == Operation::create_room || m.op == Operation::join_room ||
                                     m.op == Operation::join_random || m.op == Operation::rejoin_room;
                // Only a client still waiting to join gets join_failed, and it is back in the
                // lobby before the callback so that it can try again there. A join refused in
                // another state, such as in_room, goes to `refused` and changes no state.
                if (joining && state_ == ClientState::joining) {
                    state_ = ClientState::in_lobby;
                    creating_ = false;
                    if (on.join_failed) on.join_failed(m.op, m.reason, m.message);
                } else {
                    if (m.op == Operation::leave_room && state_ == ClientState::leaving) state_ = ClientState::in_lobby;
                    if (on.refused) on.refused(m.op, m.reason, m.message);
                }
            } else if constexpr (std::is_same_v<T, PlayerEntered>) {
                if (!in_room()) return;
                // Creates the entry or overwrites it: a player coming back under the same actor
                // number replaces the inactive entry kept for it.
                Player& p = room_.players[m.player.actor];
                p = Player{m.player.actor, std::move(m.player.name), m.player.active, std::move(m.player.props)};
                if (on.player_entered) on.player_entered(p);
            } else if constexpr (std::is_same_v<T, PlayerLeft>) {
                auto it = room_.players.find(m.actor);
                if (!in_room() || it == room_.players.end()) return;
                // The callback needs the player's data after the entry may be gone, so it gets a
                // copy, marked inactive in both cases. When the place is kept, the entry stays
                // with its properties.
                Player p = it->second;
                p.active = false;
                if (m.inactive) it->second.active = false;
                else room_.players.erase(it);
                if (on.player_left) on.player_left(p, m.inactive);
            } else if constexpr (std::is_same_v<T, MasterChanged>) {
                if (!in_room()) return;
                room_.master = m.master;
                if (on.master_switched) on.master_switched(m.master);
            } else if constexpr (std::is_same_v<T, PropertiesChanged>) {
                if (!in_room()) return;
                Properties* target = &room_.props;
                if (m.actor != 0) {
                    auto it = room_.players.find(m.actor);
                    if (it == room_.players.end()) return;
                    target = &it->second.props;
                }
                // A null value deletes its key; other values replace or add. With {score: 1, team:
                // 2}, a change of {score: 5, team: null} leaves {score: 5}. The callback gets the
                // change itself, nulls included.
                for (const auto& [k, v] : m.props) {
                    if (is_null(v)) target->erase(k);
                    else target->insert_or_assign(k, v);
                }
                if (on.properties_changed) on.properties_changed(m.actor, m.props);
            } else if constexpr (std::is_same_v<T, RpcEvent>) {
                // RpcCall refers to the method and arguments inside this message, so a callback
                // that wants them later must copy them.
                if (in_room() && on.rpc) on.rpc(RpcCall{m.sender, m.object, m.method, m.args});
            } else if constexpr (std::is_same_v<T, StreamEvent>) {
                auto it = objects_.find(m.object);
                if (!in_room() || it == objects_.end()) return;  // before its spawn, or gone
                NetObjectView& o = it->second;
                // Channel 1 keeps order per link; the check also holds across a rejoin.
                if (o.has_stream && int32_t(m.seq - o.stream_seq) <= 0) return;
                o.has_stream = true;
                o.stream_seq = m.seq;
                o.latest = std::move(m.values);
                if (on.stream) on.stream(m.sender, m.object, o.latest);
            } else if constexpr (std::is_same_v<T, Spawned>) {
                if (!in_room()) return;
                NetObjectView& o = objects_[m.object];
                // Overwriting the whole view also resets has_stream, so the first stream is
                // accepted whatever its number. Request numbers are counted per client, so another
                // player's could equal one of ours; it is stored as 0.
                o = NetObjectView{m.object, m.owner, m.owner == actor_ ? m.request : 0,
                                  std::move(m.template_name), m.position, m.rotation, std::move(m.data),
                                  {}, 0, false};
                if (on.spawned) on.spawned(o);
            } else if constexpr (std::is_same_v<T, Destroyed>) {
                // An unknown id, or one already destroyed, erases nothing and raises no callback.
                if (!in_room() || !objects_.erase(m.object)) return;
                pending_streams_.erase(m.object);
                if (on.destroyed) on.destroyed(m.object);
            } else if constexpr (std::is_same_v<T, LevelChanged>) {
                if (!in_room()) return;
                // The level is recorded even without automatic sync, so room() shows it and the
                // game can load it itself.
                room_.level = m.scene;
                if (!auto_sync_) return;
                if (plain_scene_name(m.scene)) ask_level(m.scene);
                else log("the room's level \"" + m.scene + "\" is not a scene name; not loaded");
            } else if constexpr (std::is_same_v<T, RoomLeft>) {
                // Accepted in in_room as well as leaving, so the server can end a stay the client
                // did not ask to end.
                if (state_ != ClientState::leaving && state_ != ClientState::in_room) return;
                leave_room_state();
                state_ = ClientState::in_lobby;
                if (on.left) on.left();
            } else if constexpr (std::is_same_v<T, Notice>) {
                last_notice_ = m;
                log("the server says: " + m.text);
            }
        },
        msg);
}

}  // namespace rooms
