// ShapeDescription: a generated shape as a scene names it in `MeshRenderer.mesh`, e.g.
// "rounded_box 1 0.5 0.8 radius=0.08", parsed and checked once; its normalised text (every
// value written, defaults included) is what identical shapes share their mesh by.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A box of `size` centred on the origin whose edges and corners are rounded by `radius`.
struct RoundedBoxShape {
    glm::vec3 size{1.0f};
    float radius = 0.05f;
    int segments = 6;  // steps round a quarter of a rounded edge
};

// A profile of (radius, height) points turned about Y.
struct LatheShape {
    std::vector<glm::vec2> points;
    std::vector<bool> sharp;  // per point: a crease there whatever the angle
    int segments = 24;        // around
    float crease = 50.0f;     // degrees: the profile turning more than this at a point creases
    bool cap_first = true, cap_last = true;  // flat discs at ends off the axis
};

// A 2D outline in XY, extruded along Z (centred), optionally rounded and bevelled.
enum class OutlineKind { Star, Heart, Bone, Polygon, Rect, Frame, Points };
struct ExtrudeShape {
    OutlineKind outline = OutlineKind::Rect;
    std::vector<float> args;        // the outline's own numbers
    std::vector<glm::vec2> points;  // OutlineKind::Points
    float depth = 0.1f;
    float bevel = 0.0f;  // rounded off the front and back edges
    float round = 0.0f;  // corner radius in the outline
    int segments = 4;    // per rounded corner, bevel and quarter of a curve
    float crease = 50.0f;
};

// A profile swept along a path of points (straight between them, or a curve through them).
enum class ProfileKind { Circle, Rect, RoundedRect };
struct SweepShape {
    ProfileKind profile = ProfileKind::Circle;
    std::vector<float> args;
    std::vector<glm::vec3> path;
    bool smooth = false;  // a Catmull-Rom curve through the points
    bool loop = false;    // the last point joins the first
    bool caps = true;     // closes both ends (never on a loop)
    int segments = 16;    // round the profile
    int steps = 6;        // per span of a smooth path
};

// |x|^(2/e) + ... = 1 shapes filling `size`: round 1 an ellipsoid, towards 0 a box.
struct SuperellipsoidShape {
    glm::vec3 size{1.0f};
    float round = 0.5f;    // across the horizontal sections
    float round_v = 0.5f;  // from top to bottom
    int segments = 24;     // around
};

// Along Y, centred, `length` tip to tip: a ball of radius `bottom` joined to one of `top`.
struct TaperedCapsuleShape {
    float length = 1.0f, bottom = 0.25f, top = 0.15f;
    int segments = 16;
};

// A cylinder `diameter` across and `height` tall, centred, its rims rounded by `radius`.
struct RoundedCylinderShape {
    float diameter = 1.0f, height = 1.0f, radius = 0.05f;
    int segments = 24;
};

using ShapeVariant = std::variant<RoundedBoxShape, LatheShape, ExtrudeShape, SweepShape,
                                  SuperellipsoidShape, TaperedCapsuleShape, RoundedCylinderShape>;

struct ShapeDescription {
    ShapeVariant shape;
    std::string text;   // normalised
    int triangles = 0;  // at most this many at the finest level
};

// What a scene may ask for: beyond these a description is refused.
inline constexpr int kMaxShapePoints = 64;      // in a profile, an outline or a path
inline constexpr int kMaxShapeSegments = 96;    // round any circle
inline constexpr int kMaxShapeSteps = 16;       // per span, corner or bevel
inline constexpr float kMaxShapeSize = 100.0f;  // metres, any coordinate or size
// Triangles of the finest level: a shape beyond this is refused, not thinned.
inline constexpr int kMaxShapeTriangles = 40000;

// Whether the text is a description at all (starts with a generator's keyword).
bool is_shape_description(std::string_view text);
// Parses and checks a description; nothing with `error` saying what and where in the text.
std::optional<ShapeDescription> parse_shape(std::string_view text, std::string& error);

}  // namespace engine
