// ServerLimits: what one client may send and hold on a room server; anything beyond is
// refused (or the client dropped) with a reason and a line in the log.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rooms {

struct ServerLimits {
    size_t max_message_bytes = 4096;
    // Token buckets per client: sustained rate and the burst it may save up.
    double messages_per_second = 200;
    double message_burst = 400;
    double bytes_per_second = 48 * 1024;
    double byte_burst = 96 * 1024;
    // Commands waiting in a client's outgoing queue before the client is dropped.
    size_t max_queued_commands = 4096;

    size_t max_name_bytes = 32;         // player and room names, game versions
    size_t max_key_bytes = 32;          // property keys, method names
    size_t max_text_bytes = 256;        // text values
    size_t max_properties = 64;         // per room, per player
    size_t max_lobby_keys = 8;
    size_t max_values = 32;             // remote call arguments, stream values, spawn data
    size_t max_template_bytes = 64;
    size_t max_scene_bytes = 64;
    size_t max_objects_per_client = 64;
    size_t max_buffered_calls = 1024;   // per room
    uint8_t max_players = 32;           // per room; a room asking for 0 gets this
    int32_t max_player_ttl_ms = 300000;
    size_t max_listed_rooms = 100;      // in one lobby message; the counts tell the rest
};

}  // namespace rooms
