/*
 * Copies the shown camera's Euler angles onto this object in every update, with fixedRotation
 * added; start picks the camera once, and update looks its reference up again each time.
 */
#include "game/props/simple_face_camera.h"

#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/render/camera.h"

namespace game {

void SimpleFaceCamera::bind(engine::ClassBinder<SimpleFaceCamera>& b) {
    b.field("fixedRotation", &SimpleFaceCamera::fixedRotation)
        .field("actualCamera", &SimpleFaceCamera::actualCamera);
}

void SimpleFaceCamera::start() {
    engine::Camera* cam = engine::Camera::shown(services().render_registry());
    actualCamera = engine::CompRef<engine::Camera>(cam ? cam->object().id() : engine::ObjectId{});
    if (!cam) world().log(object().path() + ": SimpleFaceCamera: no camera to face");
}

void SimpleFaceCamera::update() {
    engine::Camera* cam = actualCamera.get();
    if (!cam) return;  // gone with its scene or never there: the thing keeps its last turn
    // The angles are added axis by axis before the quaternion is built: a camera at (10, 90, 0)
    // with a fixedRotation of (0, 180, 0) gives (10, 270, 0).
    object().set_rotation(engine::quat_from_euler(cam->object().euler_angles() + fixedRotation));
}

}  // namespace game
