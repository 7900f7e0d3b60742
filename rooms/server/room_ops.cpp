// The room operations of the server: create, join, leave, properties with compare-and-set,
// remote calls, streams, spawn and destroy with their ownership rules, and the level.
#include <algorithm>

#include "rooms/protocol/scene_name.h"
#include "rooms/server/server_core.h"

namespace rooms {

// Carries out the clients' room requests: a handler makes its checks first and changes the room
// only after the last of them, then tells the players concerned. fail just answers the client,
// while refuse also counts and logs the attempt. Creating and joining both end in enter; leaving,
// disconnecting and expiry share remove_actor and close_if_empty, with keep_place for a dropped
// player whose room has a time-to-live. A client in a room holds a pointer to it, which must be
// cleared before the room can close.
void ServerCore::on_create(Client& c, CreateRoom& m) {
    const ServerLimits& l = options_.limits;
    if (c.room) return fail(c, Operation::create_room, Reason::already_in_room, "");
    if (!check_name(c, Operation::create_room, "room name", m.name, l.max_name_bytes)) return;
    if (!check_props(c, Operation::create_room, m.props)) return;
    if (m.lobby_keys.size() > l.max_lobby_keys)
        return refuse(c, Operation::create_room, Reason::bad_value,
                      std::to_string(m.lobby_keys.size()) + " lobby keys");
    for (const std::string& k : m.lobby_keys)
        if (!check_key(c, Operation::create_room, k)) return;
    // 0 players passes this check and becomes the server's limit in the create call below.
    if (m.max_players > l.max_players || m.player_ttl_ms < 0 || m.player_ttl_ms > l.max_player_ttl_ms)
        return refuse(c, Operation::create_room, Reason::bad_value,
                      std::to_string(m.max_players) + " players, time-to-live " +
                          std::to_string(m.player_ttl_ms) + " ms");
    // Names clash within one game version, but max_rooms counts the rooms of all versions
    // together.
    if (rooms_->find(c.version, m.name)) return fail(c, Operation::create_room, Reason::name_taken, m.name);
    if (rooms_->total() >= options_.max_rooms) return fail(c, Operation::create_room, Reason::lobby_full, "");
    Room& room = rooms_->create(c.version, m.name, m.max_players ? m.max_players : l.max_players,
                                m.player_ttl_ms);
    // Nulls are not stored, so a missing key is the one form of "no value" that pick_open and
    // compare-and-set have to deal with.
    for (auto& [k, v] : m.props)
        if (!is_null(v)) room.props.emplace(k, std::move(v));
    room.lobby_keys = std::move(m.lobby_keys);
    log("room \"" + room.name() + "\" (" + c.version + ") created by " + who(c));
    Actor& a = room.add_actor(c.user, c.name, c.peer);
    // Picked before enter, because RoomJoined carries the master's number.
    room.pick_master();
    enter(c, room, a, false);
}

void ServerCore::on_join(Client& c, JoinRoom& m) {
    const Operation op = m.rejoin ? Operation::rejoin_room : Operation::join_room;
    if (c.room) return fail(c, op, Reason::already_in_room, "");
    Room* room = rooms_->find(c.version, m.name);
    if (!room) return fail(c, op, Reason::no_such_room, m.name);
    // A kept place is taken back whichever way the player asks.
    if (Actor* kept = room->actor_of_user(c.user); kept && !kept->active()) {
        // No full() test is needed here: the kept actor already counts as a taken place, so its
        // player can return to a full room.
        kept->peer = c.peer;
        kept->inactive_until = 0;
        kept->name = c.name.empty() ? kept->name : c.name;
        // This changes the master only when nobody was active, since after_actor_change passes the
        // role on whenever an actor leaves or drops.
        const bool changed = room->pick_master();
        enter(c, *room, *kept, true);
        if (changed) broadcast(*room, MasterChanged{room->master()});
        return;
    }
    if (m.rejoin) return fail(c, op, Reason::rejoin_expired, m.name);
    if (room->full()) return fail(c, op, Reason::room_full, m.name);
    Actor& a = room->add_actor(c.user, c.name, c.peer);
    const bool changed = room->pick_master();
    enter(c, *room, a, false);
    if (changed) broadcast(*room, MasterChanged{room->master()});
}

void ServerCore::on_join_random(Client& c, JoinRandom& m) {
    if (c.room) return fail(c, Operation::join_random, Reason::already_in_room, "");
    std::uniform_real_distribution<double> u(0.0, 1.0);
    Room* room = rooms_->pick_open(c.version, m.expected, u(random_));
    if (!room) return fail(c, Operation::join_random, Reason::none_fits, "");
    // Going through on_join also gives the player back a place still kept for them in the chosen
    // room.
    JoinRoom j{room->name(), false};
    on_join(c, j);
}

// The actor must be in the room and the master picked before this, since joined_by copies both.
// RoomJoined goes out ahead of the cache so that the joiner knows the players before it meets
// their numbers as owners in the spawns.
void ServerCore::enter(Client& c, Room& room, Actor& a, bool rejoined) {
    c.room = &room;
    c.actor = a.number;
    send(c, room.joined_by(a, rejoined));
    broadcast(room, PlayerEntered{room.info(a)}, a.number);
    // What the room has made so far, in the order it happened.
    for (const Room::Cached& cached : room.cached()) send(c.peer, cached.bytes, true);
    lobby_changed(room.version());
}

void ServerCore::on_leave(Client& c) {
    if (!c.room) return fail(c, Operation::leave_room, Reason::not_in_room, "");
    Room& room = *c.room;
    // The client lets go of the room first, because close_if_empty may destroy it. Leaving on
    // request gives up the place whatever the time-to-live.
    const uint16_t actor = c.actor;
    c.room = nullptr;
    c.actor = 0;
    remove_actor(room, actor);
    close_if_empty(room);
    send(c, RoomLeft{});
    // Built after close_if_empty, so a room that has just closed is not in the list.
    send(c, lobby_state(c.version));
}

// objects_owned_by returns a separate list, so objects can be removed while looping over it. The
// leaver is still in the actor map at that point and is left out of Destroyed by number;
// PlayerLeft follows the erase and reaches those who remain. Calls the leaver buffered on other
// players' objects stay in the cache.
void ServerCore::remove_actor(Room& room, uint16_t actor) {
    for (uint32_t id : room.objects_owned_by(actor)) {
        room.remove_object(id);
        broadcast(room, Destroyed{id}, actor);
    }
    room.actors().erase(actor);
    broadcast(room, PlayerLeft{actor, false});
    after_actor_change(room);
}

// The actor keeps its objects and properties and still fills a place. With a time-to-live of 5000
// ms, a drop at server time 12 lets expire_places remove it from 17 on.
void ServerCore::keep_place(Room& room, Actor& a) {
    a.peer.reset();
    a.inactive_until = now() + room.ttl_ms() / 1000.0;
    broadcast(room, PlayerLeft{a.number, true});
    after_actor_change(room);
}

void ServerCore::after_actor_change(Room& room) {
    // pick_master also reports a change when the last active actor goes and the master becomes 0;
    // there is nobody to tell then.
    if (room.pick_master() && room.master()) {
        log("master of \"" + room.name() + "\" passed to actor " + std::to_string(room.master()));
        broadcast(room, MasterChanged{room.master()});
    }
    lobby_changed(room.version());
}

void ServerCore::close_if_empty(Room& room) {
    // Kept places count as taken, so a room whose players have all dropped stays until those
    // places expire. Callers must not touch the room after this function.
    if (room.taken() > 0) return;
    log("room \"" + room.name() + "\" (" + room.version() + ") closed");
    lobby_changed(room.version());
    // Copies, because remove destroys the room that owns these strings.
    const std::string version = room.version(), name = room.name();
    rooms_->remove(version, name);
}

void ServerCore::on_set_properties(Client& c, SetProperties& m) {
    const Operation op = Operation::set_properties;
    if (!c.room) return fail(c, op, Reason::not_in_room, "");
    Room& room = *c.room;
    if (m.actor != 0 && m.actor != c.actor)
        return refuse(c, op, Reason::not_owner, "wrote player properties of actor " + std::to_string(m.actor));
    if (!check_props(c, op, m.props) || !check_props(c, op, m.expected)) return;
    Properties& target = m.actor == 0 ? room.props : room.actor(c.actor)->props;
    // All expected values must hold before anything is written; an expected null holds for a
    // missing key. A mismatch can be an ordinary race between players, so it is answered without
    // counting as a refusal.
    for (const auto& [k, want] : m.expected) {
        auto it = target.find(k);
        const bool holds = it == target.end() ? is_null(want) : it->second == want;
        if (!holds) return fail(c, op, Reason::cas_mismatch, k);
    }
    // The resulting size is worked out before writing, so a refused message changes nothing. At 64
    // properties, deleting one and adding one gives 64 and passes a limit of 64; adding alone
    // gives 65 and does not.
    size_t after = target.size();
    for (const auto& [k, v] : m.props) {
        const bool there = target.contains(k);
        after += (!there && !is_null(v)) - (there && is_null(v));
    }
    if (after > options_.limits.max_properties)
        return refuse(c, op, Reason::limit_reached, std::to_string(after) + " properties");
    bool lobby_visible = false;
    for (const auto& [k, v] : m.props) {
        if (is_null(v)) target.erase(k);
        else target.insert_or_assign(k, v);
        if (m.actor == 0)
            lobby_visible |= std::find(room.lobby_keys.begin(), room.lobby_keys.end(), k) != room.lobby_keys.end();
    }
    broadcast(room, PropertiesChanged{m.actor, c.actor, std::move(m.props)});
    if (lobby_visible) lobby_changed(room.version());
}

void ServerCore::on_rpc(Client& c, Rpc& m) {
    const Operation op = Operation::rpc;
    if (!c.room) return fail(c, op, Reason::not_in_room, "");
    Room& room = *c.room;
    if (!check_key(c, op, m.method) || !check_values(c, op, m.args)) return;
    if (!room.object(m.object))
        return refuse(c, op, Reason::unknown_object, "\"" + m.method + "\" on object " + std::to_string(m.object));
    // The cache is replayed to every joiner, so a call meant for the master alone has no place in
    // it.
    if (m.buffered && m.target == RpcTarget::master)
        return refuse(c, op, Reason::bad_value, "a buffered call to the master client");
    if (m.buffered && room.buffered_calls() >= options_.limits.max_buffered_calls)
        return refuse(c, op, Reason::limit_reached, std::to_string(room.buffered_calls()) + " buffered calls");
    const RpcEvent e{c.actor, m.object, std::move(m.method), std::move(m.args)};
    switch (m.target) {
        case RpcTarget::all: broadcast(room, e); break;
        case RpcTarget::others: broadcast(room, e, c.actor); break;
        case RpcTarget::master:
            if (Actor* master = room.actor(room.master()); master && master->active()) {
                scratch_.clear();
                encode(e, scratch_);
                send(*master->peer, scratch_, true);
            }
            break;
    }
    // The object's spawn was cached when it was made, so a joiner gets the object before the calls
    // on it.
    if (m.buffered) room.cache(m.object, false, encode(e));
}

void ServerCore::on_stream(Client& c, StreamData& m) {
    // The false here and below means no reply: a refused stream message is counted and may be
    // logged, but the client is not answered.
    if (!c.room) return refuse(c, Operation::stream, Reason::not_in_room, "", false);
    Room& room = *c.room;
    const NetObject* o = room.object(m.object);
    if (!o) return refuse(c, Operation::stream, Reason::unknown_object, "stream of object " + std::to_string(m.object), false);
    if (o->owner != c.actor)
        return refuse(c, Operation::stream, Reason::not_owner,
                      "stream of object " + std::to_string(m.object) + " owned by actor " + std::to_string(o->owner), false);
    if (m.values.size() > options_.limits.max_values)
        return refuse(c, Operation::stream, Reason::bad_value, std::to_string(m.values.size()) + " values", false);
    broadcast(room, StreamEvent{c.actor, m.object, m.seq, std::move(m.values)}, c.actor);
}

void ServerCore::on_spawn(Client& c, Spawn& m) {
    const Operation op = Operation::spawn;
    if (!c.room) return fail(c, op, Reason::not_in_room, "");
    Room& room = *c.room;
    if (!check_name(c, op, "template name", m.template_name, options_.limits.max_template_bytes)) return;
    // An empty template set lets any name through.
    if (!options_.templates.empty() && !options_.templates.contains(m.template_name))
        return refuse(c, op, Reason::unknown_template, "\"" + m.template_name + "\"");
    if (!check_values(c, op, m.data)) return;
    if (room.objects_of(c.actor) >= options_.limits.max_objects_per_client)
        return refuse(c, op, Reason::limit_reached, std::to_string(room.objects_of(c.actor)) + " objects");
    // The object copies the template name here, before the message's own string is moved into the
    // event.
    NetObject& o = room.add_object(c.actor, m.template_name);
    const Spawned s{o.id, c.actor, m.request, std::move(m.template_name), m.position, m.rotation, std::move(m.data)};
    // The spawner receives this too, and the request number lets it match the new id to its own
    // request.
    broadcast(room, s);
    Spawned cached = s;
    cached.request = 0;  // the spawner's number means nothing to a joiner
    room.cache(o.id, true, encode(cached));
}

void ServerCore::on_destroy(Client& c, Destroy& m) {
    const Operation op = Operation::destroy;
    if (!c.room) return fail(c, op, Reason::not_in_room, "");
    Room& room = *c.room;
    const NetObject* o = room.object(m.object);
    if (!o) return refuse(c, op, Reason::unknown_object, "destroy of object " + std::to_string(m.object));
    if (o->owner != c.actor && room.master() != c.actor)
        return refuse(c, op, Reason::not_owner,
                      "destroy of object " + std::to_string(m.object) + " owned by actor " + std::to_string(o->owner));
    // o points into the object map and dangles after this line.
    room.remove_object(m.object);
    broadcast(room, Destroyed{m.object});
}

void ServerCore::on_set_level(Client& c, SetLevel& m) {
    const Operation op = Operation::set_level;
    if (!c.room) return fail(c, op, Reason::not_in_room, "");
    Room& room = *c.room;
    if (room.master() != c.actor) return refuse(c, op, Reason::not_master, "level \"" + m.scene + "\"");
    if (m.scene.size() > options_.limits.max_scene_bytes || !is_catalogue_name(m.scene))
        return refuse(c, op, Reason::bad_value, "level name \"" + m.scene.substr(0, 64) + "\"");
    room.level = m.scene;
    // The master who set the level is left out; later joiners find it in RoomJoined.
    broadcast(room, LevelChanged{m.scene}, c.actor);
}

}  // namespace rooms
