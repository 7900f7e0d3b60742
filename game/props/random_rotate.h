// randomRotate: a slow tumble about the object's own axes, a fixed turn every frame (floating
// dust, a bobbing toy); faster frames tumble it faster.
#pragma once

#include "engine/core/class_db.h"
#include "engine/core/component.h"

namespace game {

class randomRotate : public engine::Component {
  public:
    float x = 0.1f, y = 0.1f, z = 0.1f;  // degrees per frame about each local axis

    void update() override;

    static void bind(engine::ClassBinder<randomRotate>& b);
};

}  // namespace game
