// The table of key names.
#include "engine/input/key.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {

namespace {

// The rows follow the Key enum.
// clang-format off
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "",
    "space", "escape", "return", "tab", "backspace", "delete",
    "up", "down", "left", "right",
    "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
    "mouse 0", "mouse 1", "mouse 2",
};
// clang-format on
static_assert(kNames[kKeyCount - 1] == "mouse 2", "the name table follows the Key order");

}  // namespace

// Key::None and values outside the table both give an empty name, so callers cannot tell them
// apart.
std::string_view key_name(Key key) {
    const int i = int(key);
    return i >= 0 && i < kKeyCount ? kNames[std::size_t(i)] : std::string_view{};
}

Key key_from_name(std::string_view name) {
    std::string lower(name);
    // The cast matters: tolower is undefined for negative values, which a plain char above 127 may
    // have.
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    // Extra spellings that the table lacks; key_name() gives back "return" and "escape" for these
    // keys.
    if (lower == "enter") return Key::Return;
    if (lower == "esc") return Key::Escape;
    if (lower.empty()) return Key::None;
    // The row number is the key's value, so "space" in row 1 gives Key(1). Row 0, the empty name,
    // is skipped.
    for (int i = 1; i < kKeyCount; ++i)
        if (kNames[std::size_t(i)] == lower) return Key(i);
    return Key::None;
}

}  // namespace engine
