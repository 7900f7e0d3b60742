// The garden, the supermarket and the offices left alone: every loose thing the level stands
// somewhere (a falling body nobody touches) stays there, so none was left hanging in the air or
// stuck in something it jumps out of.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "game_session.h"

namespace {

TEST(LevelsAtRest, NothingLooseMovesWhileThePetIsAway) {
    for (const char* scene : {"dum1MPZahrada", "market", "kancelare"}) {
        SCOPED_TRACE(scene);
        testkit::GameSession game(BH_DATA_DIR);
        game.engine().prefs().set_int("single", 1);
        game.ok("load " + std::string(scene) + "\nframes 1");
        std::map<engine::Object*, glm::vec3> placed;
        for (engine::Object* o : game.engine().world().all_objects(true)) {
            auto* body = o->get_component<engine::Rigidbody>();
            if (body && !body->is_kinematic() && !o->compare_tag("Player"))
                placed[o] = o->position();
        }
        EXPECT_GT(placed.size(), 5u);
        // The pet stands at its start, clear of all of them.
        game.ok("run 4");
        for (const auto& [o, at] : placed)
            EXPECT_LT(glm::distance(o->position(), at), 0.05f)
                << o->path() << " from " << at.x << " " << at.y << " " << at.z << " to "
                << o->position().x << " " << o->position().y << " " << o->position().z;
    }
}

}  // namespace
