// Player: a walker steered from the keyboard (the axes, left Shift to run, "1" to stand
// idle), driving its animator's inputs and its rigid body's velocity. Going backwards it
// neither strafes nor runs.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/physics/rigidbody.h"

namespace game {

class Player : public engine::Component {
  public:
    engine::CompRef<engine::Animator> anim;    // taken from its own object at start
    engine::CompRef<engine::Rigidbody> rbody;  // taken from its own object at start
    float inputH = 0.0f;
    float inputV = 0.0f;
    bool run = false;

    void start() override;
    void update() override;

    static void bind(engine::ClassBinder<Player>& b);
};

}  // namespace game
