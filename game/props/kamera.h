// kamera: the supermarket's shelf-aware camera. It rides on a pivot (its parent) and keeps out
// of the shelves by pulling in along its own line from the pivot, nearer still while it
// brushes against a shelf.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/class_db.h"
#include "engine/core/component.h"

namespace game {

class kamera : public engine::Component {
  public:
    float minDistance = 0.55f;  // m from the pivot, at the nearest
    float maxDistance = 0.6f;   // m, where it would rather be
    float smooth = 3.0f;        // per second
    glm::vec3 dollyDir{0.0f};   // unit, pivot to camera, in the pivot's frame
    float distance = 0.0f;      // m, where it is heading now

    void awake() override;
    void update() override;
    void on_trigger_enter(engine::Object& other) override;
    void on_trigger_exit(engine::Object& other) override;

    static void bind(engine::ClassBinder<kamera>& b);

  private:
    bool warned_ = false;
};

}  // namespace game
