// Rotate: a decoration that spins about the vertical at 100 degrees a second of game time (a
// shop's turning sign, a prize on a stand).
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/class_db.h"
#include "engine/core/component.h"

namespace game {

class Rotate : public engine::Component {
  public:
    glm::vec3 angle{0.0f};  // degrees now

    void start() override;
    void update() override;

    static void bind(engine::ClassBinder<Rotate>& b);
};

}  // namespace game
