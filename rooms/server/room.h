// Room: one multiplayer room's state on the server: its actors (active or keeping their place
// for the time-to-live), properties, master client, network objects and the cache of spawns and
// buffered calls that a joiner is sent in order.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "rooms/protocol/messages.h"

namespace rooms {

using PeerId = uint32_t;

struct Actor {
    uint16_t number = 0;
    uint64_t user = 0;
    std::string name;
    Properties props;
    std::optional<PeerId> peer;  // empty: dropped, its place kept
    double inactive_until = 0;   // server time when a dropped actor's place goes
    bool active() const { return peer.has_value(); }
};

struct NetObject {
    uint32_t id = 0;
    uint16_t owner = 0;
    std::string template_name;
};

class Room {
  public:
    Room(std::string version, std::string name, uint8_t max_players, int32_t ttl_ms)
        : version_(std::move(version)), name_(std::move(name)), max_players_(max_players),
          ttl_ms_(ttl_ms) {}

    const std::string& version() const { return version_; }
    const std::string& name() const { return name_; }
    uint8_t max_players() const { return max_players_; }
    int32_t ttl_ms() const { return ttl_ms_; }

    Properties props;
    std::vector<std::string> lobby_keys;
    std::string level;

    std::map<uint16_t, Actor>& actors() { return actors_; }
    const std::map<uint16_t, Actor>& actors() const { return actors_; }
    Actor* actor(uint16_t n);
    Actor* actor_of_user(uint64_t user);
    Actor& add_actor(uint64_t user, std::string name, PeerId peer);
    size_t active_count() const;
    // Places taken, kept ones included.
    size_t taken() const { return actors_.size(); }
    bool full() const { return actors_.size() >= max_players_; }

    uint16_t master() const { return master_; }
    // The lowest active actor; 0 when none is active. True when the master changed.
    bool pick_master();

    std::map<uint32_t, NetObject>& objects() { return objects_; }
    const std::map<uint32_t, NetObject>& objects() const { return objects_; }
    NetObject* object(uint32_t id);
    NetObject& add_object(uint16_t owner, std::string template_name);
    size_t objects_of(uint16_t actor) const;
    std::vector<uint32_t> objects_owned_by(uint16_t actor) const;
    void remove_object(uint32_t id);  // with its cached spawn and calls

    // Spawns and buffered calls, in the order they happened: what a joiner is sent.
    struct Cached {
        uint32_t object;
        bool spawn;
        std::vector<uint8_t> bytes;
    };
    void cache(uint32_t object, bool spawn, std::vector<uint8_t> bytes) {
        cache_.push_back({object, spawn, std::move(bytes)});
    }
    const std::vector<Cached>& cached() const { return cache_; }
    size_t buffered_calls() const { return cache_.size() - objects_.size(); }

    PlayerInfo info(const Actor& a) const { return {a.number, a.name, a.active(), a.props}; }
    RoomInfo lobby_info() const;
    RoomJoined joined_by(const Actor& a, bool rejoined) const;

  private:
    std::string version_;
    std::string name_;
    uint8_t max_players_;
    int32_t ttl_ms_;
    std::map<uint16_t, Actor> actors_;
    uint16_t next_actor_ = 1;
    uint16_t master_ = 0;
    std::map<uint32_t, NetObject> objects_;
    uint32_t next_object_ = 1;
    std::vector<Cached> cache_;
};

}  // namespace rooms
