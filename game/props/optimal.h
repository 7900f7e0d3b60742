// Optimal: a zone of the level whose loose things (its direct children, each a rigid body)
// take part in the physics only while the pet is inside; elsewhere they are kinematic and cost
// nothing.
#pragma once

#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class Optimal : public engine::Component {
  public:
    void on_trigger_enter(engine::Object& other) override;
    void on_trigger_exit(engine::Object& other) override;

    static void bind(engine::ClassBinder<Optimal>& b);

  private:
    void set_dynamic(bool on);

    std::vector<engine::ObjectId> warned_;  // children without a body, told once each
};

}  // namespace game
