// The keyboard walker: forward 50 and sideways 20 per unit of input and second, three
// times that when running forwards.
#include "game/props/player.h"

#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace game {

namespace {
constexpr float kForward = 50.0f;
constexpr float kSide = 20.0f;
constexpr float kRunFactor = 3.0f;
}  // namespace

void Player::bind(engine::ClassBinder<Player>& b) {
    b.field("anim", &Player::anim)
        .field("rbody", &Player::rbody)
        .field("inputH", &Player::inputH)
        .field("inputV", &Player::inputV)
        .field("run", &Player::run);
}

void Player::start() {
    // The reference is replaced only if the component is there; otherwise one set through the
    // bound field stays.
    if (object().get_component<engine::Animator>())
        anim = engine::CompRef<engine::Animator>(object().id());
    if (object().get_component<engine::Rigidbody>())
        rbody = engine::CompRef<engine::Rigidbody>(object().id());
    // Drops any value the bound field was given before start.
    run = false;
}

void Player::update() {
    engine::Input& input = services().input();
    engine::Animator* a = anim.get();
    if (a && input.key_down(engine::Key::Alpha1)) a->play("idle", -1, 0.0f);
    // These three are bound fields but are overwritten from the input at each update, so a value
    // set from elsewhere lasts only until then.
    run = input.key(engine::Key::LeftShift);
    inputH = input.get_axis("Horizontal");
    inputV = input.get_axis("Vertical");
    // The animator gets the raw axes and run flag, before the rules below: walking backwards with
    // a sideways key held, it still sees inputH although s stays 0.
    if (a) {
        a->set_float("inputH", inputH);
        a->set_float("inputV", inputV);
        a->set_bool("run", run);
    }
    const float dt = services().time().delta();
    float f = inputV * kForward * dt;
    float s = 0.0f;
    // Strafing and running need forward input. While running, both parts are tripled, so the
    // heading stays the same as at a walk.
    if (f > 0.0f) {
        s = inputH * kSide * dt;
        if (run) {
            f *= kRunFactor;
            s *= kRunFactor;
        }
    }
    // Written at each update, zeros included, so letting go of the keys stops the body.
    if (engine::Rigidbody* body = rbody.get()) body->set_velocity({s, 0.0f, f});
}

}  // namespace game
