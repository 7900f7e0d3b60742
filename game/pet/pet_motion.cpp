// The pet's every-frame motion (gravity, running with speed build-up, landing and launch, the
// way back from a fall off the level), the charged jump, and the pause with its back key.
#include "game/pet/pet_motion.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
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
// m below the lowest fixed geometry (or below the start where a level has none) at which a
// falling pet counts as lost; deep enough that no jump or slope of the level gets there.
constexpr float kFallMargin = 5.0f;
constexpr float kFallWithoutFloor = 50.0f;
}  // namespace

bool PetMotion::grounded() const {
    engine::CharacterController* c = controller.get();
    return c && c->is_grounded();
}

void PetMotion::set_launch(float per_charge, float bonus) {
    launch_per_charge_ = per_charge;
    launch_bonus_ = bonus;
}

// ============================================================================================
// Creation and level start
// ============================================================================================

void PetMotion::awake() {
    Jumptimer = DurationTimer(pet_.services().time());
    jumpSpeedNew = kBaseJumpSpeed;
    if (engine::Object* p = pet_.object().parent())
        if (p->get_component<engine::CharacterController>())
            controller = engine::CompRef<engine::CharacterController>(p->id());
    if (!controller) pet_.missing_once("a CharacterController on the parent object");
}

void PetMotion::start_level() {
    if (pet_.object().get_component<engine::Animator>())
        animation = engine::CompRef<engine::Animator>(pet_.object().id());
    else
        pet_.missing_once("an Animator on the pet");
    if (engine::Slider* s = SliderSkok.get()) s->set_value(silaSkoku);
}

// ============================================================================================
// Every frame
// ============================================================================================

void PetMotion::steer() {
    engine::Services& e = pet_.services();
    const float dt = e.time().delta();
    engine::Joystick* stick = joystick.get();
    const float vertical = stick ? stick->vertical() : 0.0f;
    const float stick_speed = stick ? stick->vertical_speed : 0.0f;

    const glm::vec3 forward = pet_.object().forward();

    // A timer that never ran is not done, yet a pet that has not jumped yet must be pressed
    // to the ground too; otherwise its fall speed would grow for as long as it stands.
    if (grounded() && jump_over() && !pet_.rides().trampoline)
        moveDirection.y = kGroundPress;
    else
        moveDirection.y += -kGravityScale * gravity * dt;

    if (engine::CharacterController* c = controller.get()) {
        const uint32_t hit =
            c->move(moveDirection * dt + forward * vertical * dt * stick_speed * speedCoefficient);
        // A ceiling (a house's lid, a lintel, a cupboard) ends the rise: without this the pet
        // hangs under it until gravity has eaten the rest of the launch.
        if ((hit & engine::CollisionFlags::Above) && moveDirection.y > 0.0f)
            moveDirection.y = 0.0f;
    }

    speedCoefficient += (vertical > kRunThreshold ? 1.0f : -1.0f) * accelerationSpeed * dt;
    speedCoefficient = std::clamp(speedCoefficient, kMinSpeed, kMaxSpeed);

    engine::Animator* anim = animation.get();
    if (anim && anim->is_state("A_run"))
        anim->speed = std::min(kRunAnimFactor * speedCoefficient, kRunAnimMax);

    const engine::Input& in = e.input();
    if (in.key(engine::Key::Space) && !skokk) zacatekSkok();
    if (in.key_up(engine::Key::Space)) skok();
}

void PetMotion::land_and_launch() {
    engine::Animator* anim = animation.get();
    if (skokk && Jumptimer.Done()) {
        if (moveDirection.y < 0 && anim) anim->set_bool("JumpDown", true);
        if (grounded()) {
            jumpSpeedNew = kBaseJumpSpeed;
            skokk = skakani = skokkk = false;
            if (anim) {
                anim->set_bool("skok", false);
                const bool still_idle = anim->is_state("A_jump_idle");
                anim->set_bool("JumpDown", still_idle);
                skakani2 = still_idle;
            } else {
                skakani2 = false;
            }
        }
    }

    Rides& rides = pet_.rides();
    rides.bounce();
    // The carousel holds the pet in its seat: a jump there only takes it off the seat.
    if (rides.kolotoc)
        rides.carousel_step();
    else if (grounded() && skokk)
        launch();
    if (rides.kolotoc) rides.carousel_tilt();

    engine::CharacterController* c = controller.get();
    if (c && c->object().position().y < fall_limit_) return_to_start();
}

void PetMotion::launch() {
    moveDirection = pet_.object().transform_direction(moveDirection);
    moveDirection.y = jumpSpeedNew;
}

// ============================================================================================
// Falling off the level
// ============================================================================================

void PetMotion::remember_start() {
    engine::CharacterController* c = controller.get();
    if (!c) return;
    const engine::Object& body = c->object();
    start_position_ = body.position();
    start_rotation_ = body.rotation();
    glm::vec3 lo, hi;
    fall_limit_ = pet_.services().physics().static_bounds(lo, hi)
                      ? std::min(lo.y, start_position_.y) - kFallMargin
                      : start_position_.y - kFallWithoutFloor;
}

void PetMotion::return_to_start() {
    engine::Object& body = controller.get()->object();
    engine::Log::write(pet_.object().path() + ": kockaskript: fell below the level (y " +
                       std::to_string(body.position().y) + "); back at the start");
    pet_.services().physics().teleport(body, start_position_);
    body.set_rotation(start_rotation_);
    // A clean landing: no fall speed, no jump under way, the run starting from a walk.
    moveDirection = glm::vec3(0.0f);
    speedCoefficient = kMinSpeed;
    silaSkoku = 0.0f;
    set_both_sliders(0.0f);
    skokk = skokkk = skakani = skakani2 = false;
    jumpSpeedNew = kBaseJumpSpeed;
    Jumptimer.Stop();
    if (engine::Animator* anim = animation.get()) {
        anim->set_bool("skok", false);
        anim->set_bool("JumpDown", false);
    }
}

// ============================================================================================
// Jump
// ============================================================================================

void PetMotion::set_both_sliders(float v) {
    if (engine::Slider* s = skokSlider.get()) s->set_value(v);
    if (engine::Slider* s = SliderSkok.get()) s->set_value(v);
}

void PetMotion::zacatekSkok() {
    if (!grounded() || skokkk) return;
    silaSkoku += kChargeRate * pet_.services().time().delta();
    set_both_sliders(silaSkoku);
    if (silaSkoku >= 1.0f) {
        skok();
        set_both_sliders(0.0f);
    }
}

void PetMotion::skok() {
    if (engine::Slider* s = SliderSkok.get()) s->set_value(0.0f);
    if (engine::Slider* s = skokSlider.get())
        silaSkoku = s->value();
    else
        pet_.missing_once("the jump slider (skokSlider)");
    skakani = true;
    if (skokkk) return;

    pet_.cancel_invoke("skok2");
    skokkk = true;
    if (engine::Animator* anim = animation.get()) {
        anim->play("A_jump_start");
        anim->set_bool("skok", true);
    }
    skokk = true;
    Jumptimer.Run(kJumpLock);

    jumpSpeedNew += launch_per_charge_ * silaSkoku + launch_bonus_;
    silaSkoku = 0.0f;
    if (engine::Slider* s = skokSlider.get()) s->set_value(0.0f);
}

void PetMotion::skok3() {
    skakani = false;
    skokkk = false;
    jumpSpeedNew = kBaseJumpSpeed;
}

// ============================================================================================
// Joystick and pause
// ============================================================================================

void PetMotion::pohyb() {
    movement = true;
    engine::Animator* anim = animation.get();
    if (!pet_.rides().naSkatu && anim) anim->set_bool("pohyb", true);
}

void PetMotion::pohyb2() {
    movement = false;
    engine::Animator* anim = animation.get();
    if (!pet_.rides().naSkatu && anim) anim->set_bool("pohyb", false);
}

void PetMotion::pauza() {
    if (reklama2) {
        pet_.level_end().reklama();
        reklama2 = false;
    }
    pauzaBool = !pauzaBool;
    pet_.set_shown(pet_.pauseObj, 0, pauzaBool);
    pet_.set_shown(pet_.pauseObj, 1, !pauzaBool);
    if (!pet_.mischief().acting()) {  // a running scratch or opening gives them back at its end
        pet_.set_shown(pet_.ovladani, 1, !pauzaBool);
        pet_.set_shown(pet_.ovladani, 2, !pauzaBool);
    }
    pet_.services().time().set_time_scale(pauzaBool ? 0.0f : 1.0f);
}

void PetMotion::back_key() {
    // Paused, the key is the pause window's resume; running, it is the pause button, which is
    // only there while the level can be paused (the end screen hides it with the controls).
    engine::Object* button = pet_.pauseObj.size() > 1 ? pet_.pauseObj[1].get() : nullptr;
    if (!pauzaBool && button && !button->active_in_hierarchy()) return;
    if (!pet_.services().input().take_back()) return;
    pauza();
}

}  // namespace game
