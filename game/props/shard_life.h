// ShardLife: the clock of a broken copy. Its pieces stop being physical after a few seconds
// and rest as plain meshes, shrink away in the last moment of the copy's lifetime, and the
// whole copy goes once that lifetime is over. It outlives the item that broke, which is
// destroyed the moment it shatters.
#pragma once

#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class ShardLife : public engine::Component {
  public:
    float lifetime = 30.0f;       // s until the copy is removed
    float physicsSeconds = 3.0f;  // s until the pieces lose their bodies and mesh colliders
    float fadeSeconds = 1.0f;     // s before the removal in which the pieces shrink to nothing

    // Starts the clocks now: the copy was made mid-frame and its time runs from the break.
    void run();
    void zastavitFyziku();  // bodies and mesh colliders of the pieces removed
    void odstranit();       // the copy removed

    void update() override;

    static void bind(engine::ClassBinder<ShardLife>& b);

  private:
    double started_ = -1.0;  // game time of run(), < 0 before
    // The pieces (the copy's children) and their scale at the break.
    std::vector<std::pair<engine::ObjectId, glm::vec3>> pieces_;
};

}  // namespace game
