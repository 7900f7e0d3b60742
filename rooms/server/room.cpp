// The room's bookkeeping: actors, master client, objects and the joiners' cache.
#include "rooms/server/room.h"

#include <algorithm>

namespace rooms {

// Keeps one room's actors, objects and joiners' cache in step. Actors and objects are numbered
// from counters that start at 1, which leaves 0 free to mean no master. A dropped actor stays in
// the map without a peer, so lookups still find it while active_count and pick_master pass over
// it. lobby_info and joined_by copy this state into what the lobby and a joiner are sent.
Actor* Room::actor(uint16_t n) {
    auto it = actors_.find(n);
    return it == actors_.end() ? nullptr : &it->second;
}

Actor* Room::actor_of_user(uint64_t user) {
    for (auto& [n, a] : actors_)
        if (a.user == user) return &a;
    return nullptr;
}

Actor& Room::add_actor(uint64_t user, std::string name, PeerId peer) {
    // Numbers are never given twice in a room, so a late message naming a gone actor
    // cannot reach a newcomer.
    const uint16_t n = next_actor_++;
    Actor& a = actors_[n];
    a.number = n;
    a.user = user;
    a.name = std::move(name);
    a.peer = peer;
    return a;
}

size_t Room::active_count() const {
    return size_t(std::count_if(actors_.begin(), actors_.end(),
                                [](const auto& kv) { return kv.second.active(); }));
}

// The present master keeps the role while active, even when a lower number returns: with master 2,
// actor 1 coming back changes nothing. Otherwise the map's ascending order gives the lowest active
// number.
bool Room::pick_master() {
    const Actor* current = master_ ? actor(master_) : nullptr;
    if (current && current->active()) return false;
    uint16_t next = 0;
    for (const auto& [n, a] : actors_)
        if (a.active()) {
            next = n;
            break;
        }
    const bool changed = next != master_;
    master_ = next;
    return changed;
}

NetObject* Room::object(uint32_t id) {
    auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : &it->second;
}

NetObject& Room::add_object(uint16_t owner, std::string template_name) {
    const uint32_t id = next_object_++;
    NetObject& o = objects_[id];
    o.id = id;
    o.owner = owner;
    o.template_name = std::move(template_name);
    return o;
}

size_t Room::objects_of(uint16_t actor) const {
    return size_t(std::count_if(objects_.begin(), objects_.end(),
                                [&](const auto& kv) { return kv.second.owner == actor; }));
}

std::vector<uint32_t> Room::objects_owned_by(uint16_t actor) const {
    std::vector<uint32_t> out;
    for (const auto& [id, o] : objects_)
        if (o.owner == actor) out.push_back(id);
    return out;
}

// Erasing the spawn along with the calls keeps one cached spawn per object, which buffered_calls
// relies on when it subtracts the object count from the cache size.
void Room::remove_object(uint32_t id) {
    objects_.erase(id);
    std::erase_if(cache_, [&](const Cached& c) { return c.object == id; });
}

RoomInfo Room::lobby_info() const {
    RoomInfo r;
    r.name = name_;
    for (const std::string& k : lobby_keys)
        if (auto it = props.find(k); it != props.end()) r.props.emplace(k, it->second);
    // Counts active actors, while full() counts kept places too, so a room listed below its
    // maximum may still have no place for a newcomer.
    r.players = uint8_t(std::min<size_t>(active_count(), 255));
    r.max_players = max_players_;
    return r;
}

RoomJoined Room::joined_by(const Actor& a, bool rejoined) const {
    RoomJoined j;
    j.name = name_;
    j.actor = a.number;
    j.master = master_;
    j.max_players = max_players_;
    j.player_ttl_ms = ttl_ms_;
    j.rejoined = rejoined;
    j.level = level;
    j.props = props;
    j.lobby_keys = lobby_keys;
    for (const auto& [n, other] : actors_) j.players.push_back(info(other));
    return j;
}

}  // namespace rooms
