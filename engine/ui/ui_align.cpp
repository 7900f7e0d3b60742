// Alignment names and their points.
#include "engine/ui/ui_align.h"

namespace engine {

namespace {
// Maps alignment names to UiAlign through one table, and turns a value into its name or its point
// in a rectangle.
struct Named {
    std::string_view name, short_name;
    UiAlign align;
};
// Rows must follow UiAlign's order, since align_name() indexes the table by the enum value.
constexpr Named kNames[] = {
    {"upper_left", "top_left", UiAlign::UpperLeft},
    {"upper_center", "top", UiAlign::UpperCenter},
    {"upper_right", "top_right", UiAlign::UpperRight},
    {"middle_left", "left", UiAlign::MiddleLeft},
    {"middle_center", "center", UiAlign::MiddleCenter},
    {"middle_right", "right", UiAlign::MiddleRight},
    {"lower_left", "bottom_left", UiAlign::LowerLeft},
    {"lower_center", "bottom", UiAlign::LowerCenter},
    {"lower_right", "bottom_right", UiAlign::LowerRight},
};
}  // namespace

std::optional<UiAlign> align_from_name(std::string_view name) {
    for (const Named& n : kNames)
        if (name == n.name || name == n.short_name) return n.align;
    return std::nullopt;
}

std::string_view align_name(UiAlign a) {
    return kNames[int(a)].name;
}

glm::vec2 align_point(UiAlign a) {
    const int i = int(a);
    // The column is i % 3 and the row i / 3: MiddleRight is 5, so column 2 and row 1 give (1,
    // 0.5).
    return {float(i % 3) * 0.5f, float(i / 3) * 0.5f};
}

}  // namespace engine
