// CurrentPTrigger: a send-home zone; a townsperson (tagged "male") walking into it tells the
// figure `Currpos` to go back to its post if it is seeking.
#pragma once

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace game {

class CurrentPTrigger : public engine::Component {
  public:
    engine::ObjectRef Currpos;  // the figure carrying CurrentPosition

    void on_trigger_enter(engine::Object& other) override;

    static void bind(engine::ClassBinder<CurrentPTrigger>& b);
};

}  // namespace game
