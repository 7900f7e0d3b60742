// UiAlign: where text sits in its rectangle and where a widget hangs on its parent (anchors,
// pivots), by the nine names scenes and skins write ("upper_left" ... "lower_right").
#pragma once

#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

enum class UiAlign : unsigned char {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// "upper_left", "upper_center", ..., "lower_right"; also the short forms "top_left", "top",
// "top_right", "left", "center", "right", "bottom_left", "bottom", "bottom_right".
std::optional<UiAlign> align_from_name(std::string_view name);
std::string_view align_name(UiAlign a);

// The point of a rectangle the alignment names, as fractions: x 0 left to 1 right, y 0 top
// to 1 bottom.
glm::vec2 align_point(UiAlign a);

}  // namespace engine
