// SwichStateAi: an idle townsperson startled by the pet walking into its zone, or by a
// television crashing down on its own object ("a1"), ducks or cheers at random. A figure
// busy patrolling or seeking takes no notice.
#pragma once

#include "engine/behaviour/behaviour_machine.h"
#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace game {

class SwichStateAi : public engine::Component {
  public:
    engine::CompRef<engine::BehaviourMachine> fsm;  // the figure's state machine

    void on_trigger_enter(engine::Object& other) override;
    void a1();

    static void bind(engine::ClassBinder<SwichStateAi>& b);

  private:
    void startle();
};

}  // namespace game
