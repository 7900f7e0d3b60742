/*
 * Switches the direct children's rigid bodies between simulated and kinematic as an object tagged
 * "Player" enters or leaves the trigger. Both events go through set_dynamic, which walks the
 * children afresh each time, so pieces added later are included.
 */
#include "game/props/optimal.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"

namespace game {

void Optimal::bind(engine::ClassBinder<Optimal>&) {}

void Optimal::on_trigger_enter(engine::Object& other) {
    if (other.compare_tag("Player")) set_dynamic(true);
}

void Optimal::on_trigger_exit(engine::Object& other) {
    if (other.compare_tag("Player")) set_dynamic(false);
}

void Optimal::set_dynamic(bool on) {
    for (engine::Object* child : object().children()) {
        if (auto* body = child->get_component<engine::Rigidbody>()) {
            body->set_is_kinematic(!on);
            if (on) body->wake_up();
            continue;
        }
        // Ids stay in the list for the component's life, so repeated visits log a child without a
        // body just once.
        if (std::find(warned_.begin(), warned_.end(), child->id()) != warned_.end()) continue;
        warned_.push_back(child->id());
        world().log(child->path() + ": Optimal: no Rigidbody on this child, left out");
    }
}

}  // namespace game
