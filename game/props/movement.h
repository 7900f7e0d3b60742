// movement: a riser that climbs for good (a balloon let go, a bubble): 2 m/s up the world's
// vertical, then 1 m/s more up its parent's.
#pragma once

#include "engine/core/class_db.h"
#include "engine/core/component.h"

namespace game {

class movement : public engine::Component {
  public:
    void update() override;

    static void bind(engine::ClassBinder<movement>& b);
};

}  // namespace game
