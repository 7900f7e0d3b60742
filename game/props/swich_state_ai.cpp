// The startle: an idle figure ducks or cheers.
#include "game/props/swich_state_ai.h"

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/services.h"

namespace game {

void SwichStateAi::bind(engine::ClassBinder<SwichStateAi>& b) {
    b.field("fsm", &SwichStateAi::fsm).method("a1", &SwichStateAi::a1);
}

void SwichStateAi::on_trigger_enter(engine::Object& other) {
    if (other.compare_tag("Player")) startle();
}

void SwichStateAi::a1() {
    if (fsm) startle();
}

// Both ways in, the trigger zone and "a1", end here. The state test makes repeats harmless: once
// the machine is in Duck or Cheer, another startle changes nothing until it is back in Idle.
void SwichStateAi::startle() {
    engine::BehaviourMachine* machine = fsm.get();
    if (!machine || machine->state_name() != "Idle") return;
    machine->change_state(services().random().range(0, 1) == 0 ? "Duck" : "Cheer");
}

}  // namespace game
