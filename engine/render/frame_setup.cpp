// Picking the frame's camera, light and environment, and the defaults that stand in.
#include "engine/render/frame_setup.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_registry.h"

namespace engine {

namespace {

glm::vec3 rgb(Color c) {
    return {c.r, c.g, c.b};
}

// A scene field held to its range where code set it past the loader's check; NaN gives 0.
float held(float v, float lo, float hi) {
    return std::isnan(v) ? 0.0f : std::clamp(v, lo, hi);
}

// The default sun: from behind the viewer's left shoulder, high, warm.
constexpr glm::vec3 kDefaultSun{0.35f, -0.8f, 0.45f};
const Camera kDefaults;  // field values a scene without a camera is drawn with

void bounds_of(const MeshRenderer& r, glm::vec3& lo, glm::vec3& hi, bool& any) {
    const auto shape = r.shape();
    if (!shape) return;
    const WorldSphere sphere = ShapeLibrary::global().world_sphere(*shape, r.mesh_to_world());
    const glm::vec3 c = sphere.centre;
    const float rad = sphere.radius;
    lo = any ? glm::min(lo, c - rad) : c - rad;
    hi = any ? glm::max(hi, c + rad) : c + rad;
    any = true;
}

}  // namespace

glm::quat look_rotation(glm::vec3 forward, glm::vec3 up) {
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-5f)
        r = glm::cross(glm::vec3(0, 0, 1), f);  // looking straight up or down
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

ViewSetup default_view(const RenderRegistry& registry, float aspect) {
    glm::vec3 lo(0.0f), hi(0.0f);
    bool any = false;
    for (const MeshRenderer* r : registry.renderers())
        if (r->active_and_enabled()) bounds_of(*r, lo, hi, any);

    ViewSetup v;
    v.fallback = true;
    v.fov_y = kDefaults.field_of_view;
    v.clear = kDefaults.clear_color;
    const glm::vec3 dir = glm::normalize(glm::vec3(0.35f, -0.45f, 1.0f));
    glm::vec3 centre(0.0f, 0.5f, 0.0f);
    float radius = 3.0f;
    if (any) {
        centre = (lo + hi) * 0.5f;
        radius = std::max(0.5f, glm::length(hi - lo) * 0.5f);
    }
    // Far enough back that the bounding sphere fits the narrower of the two view angles.
    const float half_y = glm::radians(v.fov_y) * 0.5f;
    const float half = std::min(half_y, std::atan(std::tan(half_y) * aspect));
    const float dist = radius / std::sin(half) * 1.05f;
    v.eye = centre - dir * dist;
    v.forward = dir;
    v.near_clip = std::max(0.05f, (dist - radius) * 0.5f);  // nothing is nearer than dist - radius
    v.far_clip = dist + radius * 4.0f + 100.0f;
    v.view = view_from_pose(v.eye, look_rotation(dir));
    v.projection = glm::perspective(glm::radians(v.fov_y), aspect, v.near_clip, v.far_clip);
    v.view_projection = v.projection * v.view;
    return v;
}

FrameSetup make_frame_setup(const RenderRegistry& registry, int width, int height) {
    const float aspect = float(std::max(width, 1)) / float(std::max(height, 1));
    FrameSetup f;
    if (const Camera* cam = Camera::shown(registry)) {
        ViewSetup& v = f.view;
        v.eye = cam->object().position();
        v.forward = glm::normalize(cam->object().forward());
        v.fov_y = std::clamp(cam->field_of_view, 1.0f, 179.0f);
        v.near_clip = std::max(cam->near_clip, 1e-4f);
        v.far_clip = std::max(cam->far_clip, v.near_clip * 1.001f);
        v.clear = cam->clear_color;
        v.view = cam->view_matrix();
        v.projection = cam->projection_matrix(aspect);
        v.view_projection = v.projection * v.view;
    } else {
        f.view = default_view(registry, aspect);
    }

    if (const Light* sun = Light::shown(registry)) {
        f.sun.direction = sun->direction();
        f.sun.color = rgb(sun->color) * std::max(0.0f, sun->intensity);
        f.sun.shadows = sun->shadows;
        f.sun.shadow_strength = std::clamp(sun->shadow_strength, 0.0f, 1.0f);
    } else {
        const Light defaults;
        f.sun.direction = glm::normalize(kDefaultSun);
        f.sun.color = rgb(defaults.color) * defaults.intensity;
        f.sun.shadow_strength = defaults.shadow_strength;
        f.sun.fallback = true;
    }

    const Environment defaults;
    const Environment* env = Environment::shown(registry);
    const Environment& e = env ? *env : defaults;
    const float k = std::max(0.0f, e.ambient_intensity);
    f.ambient.sky = rgb(e.ambient_sky) * k;
    f.ambient.ground = rgb(e.ambient_ground) * k;
    f.ambient.fog = e.fog;
    f.ambient.fog_color = e.fog_color.a > 0 ? rgb(e.fog_color) : rgb(f.view.clear);
    f.ambient.fog_start = std::max(0.0f, e.fog_start);
    f.ambient.fog_end = std::max(f.ambient.fog_start + 0.01f, e.fog_end);

    LookSetup& look = f.look;
    look.rim = glm::max(rgb(e.rim_color), glm::vec3(0.0f)) * held(e.rim_strength, 0.0f, 2.0f);
    const float fill_length = glm::length(e.fill_direction);
    if (fill_length > 1e-6f && std::isfinite(fill_length)) {
        look.fill =
            glm::max(rgb(e.fill_color), glm::vec3(0.0f)) * held(e.fill_intensity, 0.0f, 2.0f);
        look.to_fill = -e.fill_direction / fill_length;
    }
    look.grade = ColorGrade::make(e.warmth, e.saturation, e.contrast);
    look.vignette = held(e.vignette, 0.0f, 1.0f);
    return f;
}

int choose_lod(float radius, float distance, float fov_y_degrees, float lod_bias) {
    // The share of the screen's height the shape covers, stretched by the bias.
    const float t = std::tan(glm::radians(std::clamp(fov_y_degrees, 1.0f, 179.0f)) * 0.5f);
    const float size = radius / (std::max(distance, 1e-3f) * t) * std::max(lod_bias, 0.01f);
    if (size > 0.10f) return 0;
    if (size > 0.035f) return 1;
    return 2;
}

Sphere view_slice_bounds(const ViewSetup& view, float aspect, float distance) {
    const float d = std::clamp(distance, view.near_clip, view.far_clip);
    const float ty = std::tan(glm::radians(view.fov_y) * 0.5f), tx = ty * aspect;
    // The far corners are d·√(1 + tx² + ty²) from the eye; a centre on the axis at c is
    // equally far from them and from the eye when c = d (1 + tx² + ty²) / 2, capped at d.
    const float k = 1.0f + tx * tx + ty * ty;
    const float c = std::min(d, d * k * 0.5f);
    const float corner = std::sqrt((d - c) * (d - c) + d * d * (tx * tx + ty * ty));
    Sphere s;
    s.centre = view.eye + view.forward * c;
    s.radius = std::max(corner, c);
    return s;
}

}  // namespace engine
