// rotace_z: at start turns its object to the Euler angles (qx, qy, 0) in degrees, qx and qy
// being the x and y of the rotation it had: an old set-up step some scenes still carry.
#pragma once

#include "engine/core/class_db.h"
#include "engine/core/component.h"

namespace game {

class rotace_z : public engine::Component {
  public:
    void start() override;

    static void bind(engine::ClassBinder<rotace_z>& b);
};

}  // namespace game
