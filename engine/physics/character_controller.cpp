// CharacterController: settings with their ranges; the move itself runs in the Bullet scene.
#include "engine/physics/character_controller.h"

#include <algorithm>

#include "engine/core/services.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_scene.h"
#include "engine/physics/physics_world.h"

namespace engine {

// Each setter forces its value into a usable range before storing it. Height and radius then call
// shape_changed(), as the capsule must be rebuilt; the other settings are only stored. move()
// passes the sweep itself to the Bullet scene.
void CharacterController::set_slope_limit(float degrees) {
    slope_limit_ = std::clamp(degrees, 0.0f, 90.0f);
}

void CharacterController::set_step_offset(float m) {
    step_offset_ = std::max(0.0f, m);
}

// The current radius is the ceiling, so raise the radius first when raising both: at radius 0.5, a
// skin of 0.6 is stored as 0.5. The inner max keeps the bounds in order, which std::clamp
// requires.
void CharacterController::set_skin_width(float m) {
    skin_width_ = std::clamp(m, 0.001f, std::max(0.001f, radius_));
}

void CharacterController::set_height(float m) {
    height_ = std::max(0.0f, m);
    shape_changed();
}

void CharacterController::set_radius(float m) {
    radius_ = std::max(0.001f, m);
    shape_changed();
}

uint32_t CharacterController::move(glm::vec3 displacement) {
    // This early return leaves the grounded state, flags and velocity of the previous move in
    // place.
    if (!in_world()) return CollisionFlags::None;
    return services().physics().scene().move_controller(*this, displacement);
}

void CharacterController::bind(ClassBinder<CharacterController>& b) {
    // The false leaves is_trigger unbound for controllers.
    bind_collider(b, false);
    b.property("slope_limit", &CharacterController::slope_limit,
               &CharacterController::set_slope_limit)
        .property("step_offset", &CharacterController::step_offset,
                  &CharacterController::set_step_offset)
        .property("skin_width", &CharacterController::skin_width,
                  &CharacterController::set_skin_width)
        .property("height", &CharacterController::height, &CharacterController::set_height)
        .property("radius", &CharacterController::radius, &CharacterController::set_radius)
        .property("is_grounded", &CharacterController::is_grounded)
        .property("velocity", &CharacterController::velocity)
        .method("move", &CharacterController::move);
}

}  // namespace engine
