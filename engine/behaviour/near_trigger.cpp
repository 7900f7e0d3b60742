// The tagged-object-within-distance trigger.
#include "engine/behaviour/near_trigger.h"

#include <glm/geometric.hpp>

#include "engine/behaviour/behaviour_machine.h"
#include "engine/behaviour/behaviour_option.h"
#include "engine/core/object.h"

namespace engine {

// Tests whether a tagged object lies within a set distance of the figure. The test sits in
// any_within() so that FarTrigger can reuse it negated.
bool NearTrigger::set_option(std::string_view key, std::string_view value, std::string& error) {
    if (key == "distance") return behaviour_option::number(key, value, 0.0f, distance_, error);
    return BehaviourTrigger::set_option(key, value, error);
}

bool NearTrigger::check(std::string& error) const {
    // -1 marks a distance never given; distance=0 is allowed.
    if (tags().empty() || distance_ < 0.0f) {
        error = "trigger \"" + default_name() + "\" needs tags and distance";
        return false;
    }
    return true;
}

bool NearTrigger::any_within(const BehaviourMachine& machine) const {
    const glm::vec3 here = machine.object().position();
    for (const Object* o : tagged_objects(machine)) {
        // A figure that carries the tag itself would otherwise always be at distance 0.
        if (o == &machine.object()) continue;
        const glm::vec3 d = o->position() - here;
        // Squared on both sides, height included, and the limit itself counts as within: an offset
        // of (2, 0, 3) gives 13 <= 16 for distance=4.
        if (glm::dot(d, d) <= distance_ * distance_) return true;
    }
    return false;
}

bool NearTrigger::evaluate(BehaviourMachine& machine) { return any_within(machine); }

}  // namespace engine
