// Camera: a view into the scene from its object (looking along the object's forward, +Z).
// Several may exist; the one shown is the active and enabled camera of highest depth.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/value.h"

namespace engine {

class RenderRegistry;

class Camera : public Component {
  public:
    // ---- Configuration (scene fields) -------------------------------------------------------
    float field_of_view = 60.0f;                   // vertical, degrees, 1 to 179
    float near_clip = 0.1f;                        // metres, > 0
    float far_clip = 500.0f;                       // metres, > near_clip
    Color clear_color{0.55f, 0.80f, 0.97f, 1.0f};  // the sky behind everything
    // Among shown cameras the highest depth wins; ties go to the camera made first.
    float depth = 0.0f;

    // World to camera space (GL convention: the camera looks down -Z, +X right, +Y up).
    glm::mat4 view_matrix() const;
    // Camera to clip space for a screen of that aspect (width / height).
    glm::mat4 projection_matrix(float aspect) const;

    // A world point on a screen of width × height pixels: x from the left, y from the top
    // (pixels), z the distance in front of the camera in metres (negative behind it).
    glm::vec3 world_to_screen(glm::vec3 world_point, int width, int height) const;
    // The same on the engine's screen (1280 × 720 without an engine).
    glm::vec3 world_to_screen(glm::vec3 world_point) const;

    // The camera shown now: active and enabled, highest depth; null when there is none.
    static Camera* shown(const RenderRegistry& registry);

    void awake() override;
    void on_destroy() override;

    static void bind(ClassBinder<Camera>& b);

  private:
    float fov_degrees() const { return field_of_view; }
    void set_fov_degrees(float v);
};

// The view of a pose: world to GL camera space for an eye at `position` turned by `rotation`
// (engine axes: +Z forward). Cameras and the renderer's default view share it.
glm::mat4 view_from_pose(glm::vec3 position, glm::quat rotation);

}  // namespace engine
