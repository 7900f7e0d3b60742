// Key: the keyboard keys and mouse buttons the game can ask about, and their names as text
// ("space", "escape", "up", "w", "left shift", "mouse 0"), lower case as scenes and the runner
// write them.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// One row per family of keys.
// clang-format off
enum class Key : uint8_t {
    None,
    Space, Escape, Return, Tab, Backspace, Delete,
    Up, Down, Left, Right,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Mouse0, Mouse1, Mouse2,  // left, right, middle button
    Count
};
// clang-format on

inline constexpr int kKeyCount = int(Key::Count);

// "space", "a", "1", "left shift", "mouse 0"...; "" for None.
std::string_view key_name(Key key);
// Case-insensitive; also takes "enter" and "esc". Key::None for unknown names.
Key key_from_name(std::string_view name);

}  // namespace engine
