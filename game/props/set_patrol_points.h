// SetPatrolPoints: gives the patrol state of the figure's own state machine its route (the
// children of `patrolPoints`, walked in order) as the figure wakes.
#pragma once

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace game {

class SetPatrolPoints : public engine::Component {
  public:
    engine::ObjectRef patrolPoints;  // the route's root

    void awake() override;

    static void bind(engine::ClassBinder<SetPatrolPoints>& b);
};

}  // namespace game
