// PetMotion: the pet's movement under the joystick, the charged jump with its gravity and
// landing, the pause with its back key, and the way back from a fall off the level.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/refs.h"
#include "game/pet/duration_timer.h"

namespace engine {
class Animator;
class CharacterController;
class Joystick;
class Slider;
}  // namespace engine

namespace game {

class kockaskript;

class PetMotion {
  public:
    static constexpr float kBaseJumpSpeed = 6.0f;  // m/s, before a jump's charge adds to it

    explicit PetMotion(kockaskript& pet) : pet_(pet) {}

    engine::CompRef<engine::Joystick> joystick;  // its forward-axis speed is set here
    engine::CompRef<engine::Slider> skokSlider;  // shows the jump charge 0 to 1
    engine::CompRef<engine::Slider> SliderSkok;  // optional second display of the charge

    float gravity = 2.0f;            // scenes may set another strength
    float jumpSpeedNew = 0.0f;       // m/s upward launch of the next jump; 6 after creation
    glm::vec3 moveDirection{0.0f};   // m/s, the pet's own velocity (vertical part, launch)
    float speedCoefficient = 0.0f;   // forward multiplier, 1 to 2.7 after the first frame
    float accelerationSpeed = 0.6f;  // change of speedCoefficient per second
    float silaSkoku = 0.0f;          // jump charge 0 to 1
    bool skokk = false;              // a jump was released and is under way
    bool skokkk = false;             // jump locked until landing
    bool skakani = false;            // jumping (the networked pet reads it)
    bool skakani2 = false;           // landed while still in the jump-idle state
    bool movement = false;           // the joystick is touched (the networked pet reads it)
    DurationTimer Jumptimer;         // shortest time from release to landing
    bool reklama2 = true;            // the first pause still starts the ad cool-down
    bool pauzaBool = false;

    // Found at creation (on the parent) and at level start (on the pet).
    engine::CompRef<engine::CharacterController> controller;
    engine::CompRef<engine::Animator> animation;

    void zacatekSkok();  // charge the jump (held control, space key)
    void skok();         // release the jump
    void skok3();        // clear the jump lock
    void pohyb();        // joystick touched
    void pohyb2();       // joystick let go
    void pauza();        // toggle the pause

    void awake();        // the clock, the base launch speed, the parent's controller
    void start_level();  // the animator, the sliders, the joystick's forward speed
    // Every frame, before the quests' test: gravity, the run and its build-up, the keys.
    void steer();
    // Every frame, after it: landing, launch, and the way back from a fall.
    void land_and_launch();
    void back_key();  // pauses a running level, resumes a paused one
    // Where the pet returns after falling below the level's lowest floor.
    void remember_start();

    bool grounded() const;
    // The last jump's shortest air time is over (or no jump ran yet).
    bool jump_over() const { return Jumptimer.Done() || !Jumptimer.Running(); }
    // Up at jumpSpeedNew, the pet's own velocity turned into its heading.
    void launch();
    // A released jump adds charge × per_charge + bonus to the base launch speed.
    void set_launch(float per_charge, float bonus);

  private:
    void return_to_start();
    void set_both_sliders(float v);

    kockaskript& pet_;
    glm::vec3 start_position_{0.0f};  // the controller's object at level start
    glm::quat start_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float fall_limit_ = 0.0f;  // m; a pet lower than this has fallen off the level
    float launch_per_charge_ = 5.2f, launch_bonus_ = 2.0f;
};

}  // namespace game
