// Puff: a one-shot burst of a few soft balls that swell out from a spot and shrink away, to
// show a moment of mischief (a mouse caught, a carpet scratched). It removes itself when its
// life is over; the same in the window and headless.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/value.h"

namespace engine {
class World;
class Object;
}  // namespace engine

namespace game {

class Puff : public engine::Component {
  public:
    float life = 0.8f;    // s from the burst until the puff is gone
    float size = 0.16f;   // m, a ball across at its biggest
    float spread = 0.3f;  // m the balls drift out sideways
    float rise = 0.2f;    // m they drift up
    int count = 7;        // balls
    engine::Color color{0.92f, 0.92f, 0.9f, 1.0f};

    // A new puff standing at `at`, already bursting.
    static Puff* spawn(engine::World& world, glm::vec3 at, engine::Color color);
    // The colour of fluff off `o`: its first renderer's (hidden ones too), paled towards white.
    static engine::Color fluff_of(const engine::Object& o);

    // Makes the balls and starts the clock (once; an authored puff bursts on its first frame).
    void burst();
    void update() override;

    static void bind(engine::ClassBinder<Puff>& b);

  private:
    double started_ = -1.0;  // game time of the burst, < 0 before
};

}  // namespace game
