// FrameSetup: what one frame is drawn with — the view, the sun, ambient light and fog —
// taken from the scene's shown camera, light and environment, or defaults where it has none.
// Plain data with no GL, so the choices can be checked without a window.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/value.h"
#include "engine/render/color_grade.h"

namespace engine {

class QualitySettings;
class RenderRegistry;

struct ViewSetup {
    glm::mat4 view{1.0f}, projection{1.0f}, view_projection{1.0f};
    glm::vec3 eye{0.0f}, forward{0.0f, 0.0f, 1.0f};  // world space
    float fov_y = 60.0f;                             // degrees
    float near_clip = 0.1f, far_clip = 500.0f;       // metres
    Color clear;
    bool fallback = false;  // no camera shown: a default view framing the whole scene
};

struct SunSetup {
    glm::vec3 direction{0.0f, -1.0f, 0.0f};  // where the light travels, unit
    glm::vec3 color{1.0f};                   // colour × intensity
    bool shadows = true;                     // the light wants shadows (quality may still say no)
    float shadow_strength = 0.65f;           // 0 to 1
    bool fallback = false;
};

struct AmbientSetup {
    glm::vec3 sky{0.6f}, ground{0.4f};  // × intensity
    bool fog = true;
    glm::vec3 fog_color{0.5f};
    float fog_start = 25.0f, fog_end = 160.0f;  // metres
};

// What the scene's look adds to the light and the picture.
struct LookSetup {
    glm::vec3 rim{0.0f};                   // colour × strength
    glm::vec3 fill{0.0f};                  // colour × intensity; zero: no fill
    glm::vec3 to_fill{0.0f, 1.0f, 0.0f};  // unit, towards where the fill comes from
    ColorGrade grade;
    float vignette = 0.0f;  // 0 to 1: how much the corners darken
};

struct FrameSetup {
    ViewSetup view;
    SunSetup sun;
    AmbientSetup ambient;
    LookSetup look;
};

// The frame's setup on a screen of width × height pixels.
FrameSetup make_frame_setup(const RenderRegistry& registry, int width, int height);

// A view from behind and above that holds every switched-on renderer.
ViewSetup default_view(const RenderRegistry& registry, float aspect);

// The rotation whose forward (+Z) is `forward` and whose up leans towards `up`.
glm::quat look_rotation(glm::vec3 forward, glm::vec3 up = {0.0f, 1.0f, 0.0f});

// The level of detail for a shape of that radius (metres) at that distance: 0 the finest.
// The bias multiplies the distances at which detail drops (2: kept twice as far).
int choose_lod(float radius, float distance, float fov_y_degrees, float lod_bias);

// The sphere (centre, radius) that holds the part of the view within `distance` metres,
// for fitting the sun's shadow map.
struct Sphere {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
};
Sphere view_slice_bounds(const ViewSetup& view, float aspect, float distance);

}  // namespace engine
