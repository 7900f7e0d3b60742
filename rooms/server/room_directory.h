// RoomDirectory: where the lobby finds rooms by game version and name. Behind an interface so
// rooms could later live in other processes; LocalRoomDirectory keeps them in this one.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rooms/server/room.h"

namespace rooms {

class RoomDirectory {
  public:
    virtual ~RoomDirectory() = default;
    virtual Room* find(std::string_view version, std::string_view name) = 0;
    virtual Room& create(std::string_view version, std::string_view name, uint8_t max_players,
                         int32_t ttl_ms) = 0;
    virtual void remove(std::string_view version, std::string_view name) = 0;
    // A room of this version with a free place whose properties hold `expected`; `pick` in
    // [0, 1) chooses among those that fit. nullptr: none fits.
    virtual Room* pick_open(std::string_view version, const Properties& expected, double pick) = 0;
    virtual size_t count(std::string_view version) const = 0;
    virtual size_t total() const = 0;
    // Up to `max` rooms of this version as the lobby lists them, by name.
    virtual std::vector<RoomInfo> list(std::string_view version, size_t max) const = 0;
    // Every room, for the server's timers.
    virtual std::vector<Room*> all() = 0;
};

class LocalRoomDirectory final : public RoomDirectory {
  public:
    Room* find(std::string_view version, std::string_view name) override;
    Room& create(std::string_view version, std::string_view name, uint8_t max_players,
                 int32_t ttl_ms) override;
    void remove(std::string_view version, std::string_view name) override;
    Room* pick_open(std::string_view version, const Properties& expected, double pick) override;
    size_t count(std::string_view version) const override;
    size_t total() const override;
    std::vector<RoomInfo> list(std::string_view version, size_t max) const override;
    std::vector<Room*> all() override;

  private:
    using Rooms = std::map<std::string, std::unique_ptr<Room>, std::less<>>;
    std::map<std::string, Rooms, std::less<>> worlds_;  // by game version
    size_t total_ = 0;
};

}  // namespace rooms
