// The same-layer trigger.
#include "game/props/in_same_layer_trigger.h"

#include "engine/behaviour/behaviour_machine.h"
#include "engine/core/object.h"

namespace game {

bool InSameLayerTrigger::evaluate(engine::BehaviourMachine& machine) {
    // Read afresh on each call, so a figure moved to another layer is compared by its new one.
    const int layer = machine.object().layer();
    for (const engine::Object* o : tagged_objects(machine))
        if (o->layer() == layer) return true;
    return false;
}

}  // namespace game
