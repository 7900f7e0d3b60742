// CurrentPosition: keeps a townsperson at its post (the origin of the anchor it stands
// under) while it is idle, with its walker off; lets it walk otherwise, and sends it home
// when it has been seeking for 15 s or a send-home zone asks ("CurrentPos").
#pragma once

#include "engine/behaviour/behaviour_machine.h"
#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {
class NavMover;
}

namespace game {

class CurrentPosition : public engine::Component {
  public:
    engine::CompRef<engine::BehaviourMachine> fsm;  // the figure's own, taken at start

    void start() override;
    void UpdateInvoke();
    void UpdateInvoke2();
    void CurrentPos();

    // The figure's own walker (the object carrying it, for scenes and the runner).
    engine::NavMover* pohyb() const;
    engine::ObjectRef pohyb_object() const;

    static void bind(engine::ClassBinder<CurrentPosition>& b);

  private:
    void go_home();
    void set_agent(bool on) const;

    engine::ObjectId pohyb_;  // the object whose walker was taken at start
};

}  // namespace game
