// ShardLife: the clock of a broken copy. Its pieces stop being physical after a few seconds
// and rest as plain meshes; the whole copy goes once its lifetime is over. It outlives the
// item that broke, which is destroyed the moment it shatters.
#pragma once

#include "engine/core/class_db.h"
#include "engine/core/component.h"

namespace game {

class ShardLife : public engine::Component {
  public:
    float lifetime = 30.0f;       // s until the copy is removed
    float physicsSeconds = 3.0f;  // s until the pieces lose their bodies and mesh colliders

    // Starts both clocks now: the copy was made mid-frame and its time runs from the break.
    void run();
    void zastavitFyziku();  // bodies and mesh colliders of the pieces removed
    void odstranit();       // the copy removed

    static void bind(engine::ClassBinder<ShardLife>& b);
};

}  // namespace game
