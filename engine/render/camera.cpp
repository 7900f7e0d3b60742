// Camera matrices, projecting points for name tags, and which camera is shown.
#include "engine/render/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/world.h"
#include "engine/render/render_registry.h"
#include "engine/render/screen.h"

namespace engine {

void Camera::bind(ClassBinder<Camera>& b) {
    b.property("field_of_view", &Camera::fov_degrees, &Camera::set_fov_degrees)
        .field("near_clip", &Camera::near_clip)
        .field("far_clip", &Camera::far_clip)
        .field("clear_color", &Camera::clear_color)
        .field("depth", &Camera::depth);
}

void Camera::set_fov_degrees(float v) {
    field_of_view = std::clamp(v, 1.0f, 179.0f);
}

glm::mat4 view_from_pose(glm::vec3 position, glm::quat rotation) {
    // The engine's axes are left-handed (+Z forward); GL's camera looks down -Z. Mirroring Z
    // turns one into the other, and flips the winding of every triangle on screen, which is
    // why the renderer takes clockwise triangles as front faces.
    const glm::mat4 rigid = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f}) * glm::inverse(rigid);
}

glm::mat4 Camera::view_matrix() const {
    return view_from_pose(object().position(), object().rotation());
}

glm::mat4 Camera::projection_matrix(float aspect) const {
    const float n = std::max(near_clip, 1e-4f);
    const float f = std::max(far_clip, n * 1.001f);
    return glm::perspective(glm::radians(std::clamp(field_of_view, 1.0f, 179.0f)),
                            aspect > 0 ? aspect : 1.0f, n, f);
}

glm::vec3 Camera::world_to_screen(glm::vec3 p, int width, int height) const {
    const glm::vec4 eye = view_matrix() * glm::vec4(p, 1.0f);
    const glm::vec4 clip = projection_matrix(float(width) / float(std::max(height, 1))) * eye;
    // Behind the camera w is negative; dividing by |w| keeps x and y on the right side.
    const float w = std::abs(clip.w) > 1e-6f ? std::abs(clip.w) : 1e-6f;
    const float x = (clip.x / w * 0.5f + 0.5f) * float(width);
    const float y = (0.5f - clip.y / w * 0.5f) * float(height);
    return {x, y, -eye.z};
}

glm::vec3 Camera::world_to_screen(glm::vec3 p) const {
    if (!world().has_engine()) return world_to_screen(p, 1280, 720);
    const Screen& s = services().screen();
    return world_to_screen(p, s.width(), s.height());
}

Camera* Camera::shown(const RenderRegistry& registry) {
    Camera* best = nullptr;
    for (Camera* c : registry.cameras()) {
        if (!c->active_and_enabled()) continue;
        if (!best || c->depth > best->depth ||
            (c->depth == best->depth && c->object().serial() < best->object().serial()))
            best = c;
    }
    return best;
}

void Camera::awake() {
    if (world().has_engine()) services().render_registry().add(this);
}

void Camera::on_destroy() {
    if (world().has_engine()) services().render_registry().remove(this);
}

}  // namespace engine
