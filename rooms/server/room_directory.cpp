// The rooms of one server process, by game version and name.
#include "rooms/server/room_directory.h"

namespace rooms {

// Finds, creates, lists and removes rooms in a two-level map, game version first and then room
// name, so equal names under different versions are different rooms. The map owns the rooms, and
// the raw pointers handed out hold until remove, or a create of the same name, destroys the room.
// create and remove keep total_ in step, which saves walking the versions to count.
Room* LocalRoomDirectory::find(std::string_view version, std::string_view name) {
    auto w = worlds_.find(version);
    if (w == worlds_.end()) return nullptr;
    auto r = w->second.find(name);
    return r == w->second.end() ? nullptr : r->second.get();
}

Room& LocalRoomDirectory::create(std::string_view version, std::string_view name,
                                 uint8_t max_players, int32_t ttl_ms) {
    // A room already in this slot would be destroyed below and pointers to it left dangling, so
    // on_create asks find first.
    auto& slot = worlds_[std::string(version)][std::string(name)];
    if (!slot) ++total_;
    slot = std::make_unique<Room>(std::string(version), std::string(name), max_players, ttl_ms);
    return *slot;
}

void LocalRoomDirectory::remove(std::string_view version, std::string_view name) {
    auto w = worlds_.find(version);
    if (w == worlds_.end()) return;
    auto r = w->second.find(name);
    if (r == w->second.end()) return;
    w->second.erase(r);
    --total_;
    // The version's entry goes with its last room, so worlds_ does not collect empty versions.
    if (w->second.empty()) worlds_.erase(w);
}

Room* LocalRoomDirectory::pick_open(std::string_view version, const Properties& expected,
                                    double pick) {
    auto w = worlds_.find(version);
    if (w == worlds_.end()) return nullptr;
    std::vector<Room*> fits;
    for (auto& [n, room] : w->second) {
        if (room->full() || room->active_count() == 0) continue;
        bool ok = true;
        for (const auto& [k, v] : expected) {
            auto it = room->props.find(k);
            // An expected null is met by a missing property: expecting mode = null fits a room
            // that has no mode.
            if (it == room->props.end() ? !is_null(v) : !(it->second == v)) ok = false;
        }
        if (ok) fits.push_back(room.get());
    }
    if (fits.empty()) return nullptr;
    // With three fits, a pick of 0.5 gives 1.5 and so index 1; the clamp covers a pick that rounds
    // up to 1.
    size_t i = size_t(pick * double(fits.size()));
    return fits[i < fits.size() ? i : fits.size() - 1];
}

size_t LocalRoomDirectory::count(std::string_view version) const {
    auto w = worlds_.find(version);
    return w == worlds_.end() ? 0 : w->second.size();
}

size_t LocalRoomDirectory::total() const { return total_; }

std::vector<RoomInfo> LocalRoomDirectory::list(std::string_view version, size_t max) const {
    std::vector<RoomInfo> out;
    auto w = worlds_.find(version);
    if (w == worlds_.end()) return out;
    for (const auto& [n, room] : w->second) {
        if (out.size() >= max) break;
        out.push_back(room->lobby_info());
    }
    return out;
}

std::vector<Room*> LocalRoomDirectory::all() {
    std::vector<Room*> out;
    out.reserve(total_);
    for (auto& [v, rooms] : worlds_)
        for (auto& [n, room] : rooms) out.push_back(room.get());
    return out;
}

}  // namespace rooms
