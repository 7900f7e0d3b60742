#include "game/props/test_mera_ch.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace game {

namespace {
constexpr float kTurnPerUnit = 10.0f;  // degrees per unit of raw horizontal mouse movement
constexpr float kZoomPerUnit = 20.0f;  // degrees of view per unit of the wheel
constexpr float kNarrowest = 10.0f;    // degrees: zoomed in no further
constexpr float kWidest = 179.0f;      // what a camera can show at all
}  // namespace

void test_mera_ch::bind(engine::ClassBinder<test_mera_ch>& b) {
    b.field("cameraParent", &test_mera_ch::cameraParent)
        .field("defaultPosition", &test_mera_ch::defaultPosition)
        .field("defaultRotation", &test_mera_ch::defaultRotation)
        .field("defaultZoom", &test_mera_ch::defaultZoom);
}

void test_mera_ch::start() {
    cameraParent = engine::ObjectRef(world().find("CameraP"));
    engine::Camera* cam = engine::Camera::shown(services().render_registry());
    camera_ = engine::CompRef<engine::Camera>(cam ? cam->object().id() : engine::ObjectId{});
    if (!cameraParent)
        world().log(object().path() + ": test_mera_ch: no object named CameraP, no turning");
    if (!cam) world().log(object().path() + ": test_mera_ch: no camera, no zoom");
    if (cam) {
        defaultPosition = cam->object().position();
        defaultZoom = cam->field_of_view;
    }
    if (engine::Object* rig = cameraParent.get()) defaultRotation = rig->rotation();
}

void test_mera_ch::update() {
    engine::Input& in = services().input();
    engine::Object* rig = cameraParent.get();
    engine::Camera* cam = camera_.get();
    if (rig && in.key(engine::Key::Mouse1)) {
        // About its own vertical axis only: the vertical movement is left out, so the
        // horizon stays level.
        const glm::vec3 turn{0.0f, in.mouse_x() * kTurnPerUnit, 0.0f};
        rig->set_local_rotation(rig->local_rotation() * engine::quat_from_euler(turn));
    }
    if (cam)
        cam->field_of_view =
            std::clamp(cam->field_of_view + in.scroll_wheel() * kZoomPerUnit, kNarrowest, kWidest);
    if (in.key(engine::Key::Mouse2)) {
        // The rig first: the camera usually rides on it, and turning it would move the camera
        // off the place just restored.
        if (rig) rig->set_rotation(defaultRotation);
        if (cam) {
            cam->object().set_position(defaultPosition);
            cam->field_of_view = defaultZoom;
        }
    }
}

}  // namespace game
