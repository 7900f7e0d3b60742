// What a level name from or for the room service may be: a catalogue name (letters, digits,
// '_', '-' and spaces), never a path. The server refuses others; the master's client never
// asks for one.
#pragma once

#include <algorithm>
#include <string_view>

namespace rooms {

inline bool is_catalogue_name(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
               ch == '_' || ch == '-' || ch == ' ';
    });
}

}  // namespace rooms
