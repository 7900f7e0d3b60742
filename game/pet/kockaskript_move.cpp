// The pet's every-frame step (gravity, running with speed build-up, landing and launch, the way
// back from a fall off the level), the charged jump, the pause with its back key, and the small
// operations scenes bind to buttons.
#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/ui/joystick.h"
#include "engine/ui/slider.h"
#include "game/pet/kockaskript.h"

namespace game {

namespace {
constexpr float kGroundPress = -2.0f;  // m/s, keeps a grounded pet on slopes and steps
constexpr float kGravityScale = 1.2f;  // the fall accelerates by 1.2 × gravity
constexpr float kRunThreshold = 0.6f;  // forward axis above which the pet speeds up
constexpr float kMinSpeed = 1.0f, kMaxSpeed = 2.7f;
constexpr float kRunAnimFactor = 0.8f, kRunAnimMax = 1.6f;
constexpr float kChargeRate = 1.2f;  // charge per second of holding
constexpr float kJumpLock = 0.2f;    // s before a landing can count
constexpr float kSlideNear = 10.0f;  // m
constexpr float kCoolDownSeconds = 30.0f;
// m below the lowest fixed geometry (or below the start where a level has none) at which a
// falling pet counts as lost; deep enough that no jump or slope of the level gets there.
constexpr float kFallMargin = 5.0f;
constexpr float kFallWithoutFloor = 50.0f;
}  // namespace

bool kockaskript::grounded() const {
    return controller_ && controller_->is_grounded();
}

// ============================================================================================
// Every frame
// ============================================================================================

void kockaskript::update() {
    engine::Engine& e = engine();
    const float dt = e.time().delta();
    engine::Joystick* stick = joystick.get();
    const float vertical = stick ? stick->vertical() : 0.0f;
    const float stick_speed = stick ? stick->vertical_speed : 0.0f;

    const glm::vec3 forward = object().forward();

    // A timer that never ran is not done, yet a pet that has not jumped yet must be pressed
    // to the ground too; otherwise its fall speed would grow for as long as it stands.
    const bool jump_over = Jumptimer.Done() || !Jumptimer.Running();
    if (grounded() && jump_over && !trampoline)
        moveDirection.y = kGroundPress;
    else
        moveDirection.y += -kGravityScale * gravity * dt;

    if (controller_)
        controller_->move(moveDirection * dt +
                          forward * vertical * dt * stick_speed * speedCoefficient);

    speedCoefficient += (vertical > kRunThreshold ? 1.0f : -1.0f) * accelerationSpeed * dt;
    speedCoefficient = std::clamp(speedCoefficient, kMinSpeed, kMaxSpeed);

    if (animation_ && animation_->is_state("A_run"))
        animation_->speed = std::min(kRunAnimFactor * speedCoefficient, kRunAnimMax);

    const engine::Input& in = e.input();
    if (in.key(engine::Key::Space) && !skokk) zacatekSkok();
    if (in.key_up(engine::Key::Space)) skok();

    quests_every_frame();

    if (skokk && Jumptimer.Done()) {
        if (moveDirection.y < 0 && animation_) animation_->set_bool("JumpDown", true);
        if (grounded()) {
            jumpSpeedNew = kBaseJumpSpeed;
            skokk = skakani = skokkk = false;
            if (animation_) {
                animation_->set_bool("skok", false);
                const bool still_idle = animation_->is_state("A_jump_idle");
                animation_->set_bool("JumpDown", still_idle);
                skakani2 = still_idle;
            } else {
                skakani2 = false;
            }
        }
    }

    if (!kolotoc && grounded() && skokk) {
        moveDirection = object().transform_direction(moveDirection);
        moveDirection.y = jumpSpeedNew;
    }

    if (controller_ && controller_->object().position().y < fall_limit_) return_to_start();
}

void kockaskript::late_update() {
    if (engine().input().back()) back_key();
}

// ============================================================================================
// Falling off the level
// ============================================================================================

void kockaskript::remember_start() {
    if (!controller_) return;
    const engine::Object& body = controller_->object();
    start_position_ = body.position();
    start_rotation_ = body.rotation();
    glm::vec3 lo, hi;
    fall_limit_ = engine().physics().static_bounds(lo, hi)
                      ? std::min(lo.y, start_position_.y) - kFallMargin
                      : start_position_.y - kFallWithoutFloor;
}

void kockaskript::return_to_start() {
    engine::Object& body = controller_->object();
    engine::Log::write(object().path() + ": kockaskript: fell below the level (y " +
                       std::to_string(body.position().y) + "); back at the start");
    engine().physics().teleport(body, start_position_);
    body.set_rotation(start_rotation_);
    // A clean landing: no fall speed, no jump under way, the run starting from a walk.
    moveDirection = glm::vec3(0.0f);
    speedCoefficient = kMinSpeed;
    silaSkoku = 0.0f;
    set_both_sliders(0.0f);
    skokk = skokkk = skakani = skakani2 = false;
    jumpSpeedNew = kBaseJumpSpeed;
    Jumptimer.Stop();
    if (animation_) {
        animation_->set_bool("skok", false);
        animation_->set_bool("JumpDown", false);
    }
}

// ============================================================================================
// Jump
// ============================================================================================

void kockaskript::set_both_sliders(float v) {
    if (engine::Slider* s = skokSlider.get()) s->set_value(v);
    if (engine::Slider* s = SliderSkok.get()) s->set_value(v);
}

void kockaskript::zacatekSkok() {
    if (!grounded() || skokkk) return;
    silaSkoku += kChargeRate * engine().time().delta();
    set_both_sliders(silaSkoku);
    if (silaSkoku >= 1.0f) {
        skok();
        set_both_sliders(0.0f);
    }
}

void kockaskript::skok() {
    if (engine::Slider* s = SliderSkok.get()) s->set_value(0.0f);
    if (engine::Slider* s = skokSlider.get())
        silaSkoku = s->value();
    else
        missing_once("the jump slider (skokSlider)");
    skakani = true;
    if (skokkk) return;

    cancel_invoke("skok2");
    skokkk = true;
    if (animation_) {
        animation_->play("A_jump_start");
        animation_->set_bool("skok", true);
    }
    skokk = true;
    Jumptimer.Run(kJumpLock);

    jumpSpeedNew += market ? 5.0f * silaSkoku + 1.0f : 5.2f * silaSkoku + 2.0f;
    silaSkoku = 0.0f;
    if (engine::Slider* s = skokSlider.get()) s->set_value(0.0f);
}

void kockaskript::skok3() {
    skakani = false;
    skokkk = false;
    jumpSpeedNew = kBaseJumpSpeed;
}

// ============================================================================================
// Buttons and delayed calls
// ============================================================================================

void kockaskript::pohyb() {
    movement = true;
    if (!naSkatu && animation_) animation_->set_bool("pohyb", true);
}

void kockaskript::pohyb2() {
    movement = false;
    if (!naSkatu && animation_) animation_->set_bool("pohyb", false);
}

void kockaskript::pauza() {
    if (reklama2) {
        reklama();
        reklama2 = false;
    }
    pauzaBool = !pauzaBool;
    set_shown(pauseObj, 0, pauzaBool);
    set_shown(pauseObj, 1, !pauzaBool);
    if (!acting_) {  // a running scratch or opening gives them back when it ends
        set_shown(ovladani, 1, !pauzaBool);
        set_shown(ovladani, 2, !pauzaBool);
    }
    engine().time().set_time_scale(pauzaBool ? 0.0f : 1.0f);
}

void kockaskript::back_key() {
    // Paused, the key is the pause window's resume; running, it is the pause button, which is
    // only there while the level can be paused (the end screen hides it with the controls).
    engine::Object* button = pauseObj.size() > 1 ? pauseObj[1].get() : nullptr;
    if (!pauzaBool && button && !button->active_in_hierarchy()) return;
    if (!engine().input().take_back()) return;
    pauza();
}

void kockaskript::RPCSkate() {
    SkateRPCStart = false;
}

void kockaskript::predniCollider() {
    engine::Collider* c = predniKollider.get();
    engine::Object* slide = skluzavkaObjekt.get();
    if (!c || !slide) return;
    c->set_enabled(glm::distance(object().position(), slide->position()) >= kSlideNear);
}

void kockaskript::reklama() {
    if (Reklama) return;
    Reklama = true;
    invoke("ReklamaFalse", kCoolDownSeconds);
}

void kockaskript::ReklamaFalse() {
    Reklama = false;
}

}  // namespace game
