// ScoreObject: a garden ornament that pays a few points when it is hit hard (knocked off its
// wall, bowled over by a ball). What hit it loses its tag, so it pays once for that.
#pragma once

#include "engine/core/class_db.h"
#include "engine/core/component.h"

namespace game {

class ScoreObject : public engine::Component {
  public:
    void on_collision_enter(const engine::Collision& c) override;

    static void bind(engine::ClassBinder<ScoreObject>& b);
};

}  // namespace game
