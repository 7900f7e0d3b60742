// balonekBum: a garden balloon on its string. Touching the balloon pops it; touching the string
// lets it float away and come back later. In a room popped balloons come back too.
#pragma once

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace game {

class balonekBum : public engine::Component {
  public:
    // The visible balloon group below this object; its children "Balonek" (the body) and
    // "Provazek" (the string) are the triggers the pet touches.
    engine::ObjectRef skryt;
    engine::ObjectRef vybuch;  // the burst effect, switched on at the pop
    bool leti = false;         // floating away

    void vybuchh();  // pop
    void uleti();    // let go of the string
    void hide();     // gone out of sight after floating away
    void Unhide();   // back on its string

    void update() override;

    static void bind(engine::ClassBinder<balonekBum>& b);

  private:
    void stop_swaying();
};

}  // namespace game
