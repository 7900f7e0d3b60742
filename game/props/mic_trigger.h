// micTrigger: the goal at the foot of a slide. A ball that reaches it counts for the slide
// quest, once.
#pragma once

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace game {

class kockaskript;

class micTrigger : public engine::Component {
  public:
    void start() override;
    void on_trigger_enter(engine::Object& other) override;

    static void bind(engine::ClassBinder<micTrigger>& b);

  private:
    engine::CompRef<kockaskript> skript;  // the level's pet, found at start
};

}  // namespace game
