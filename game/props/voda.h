// voda: the garden pool. A ball that rolls into the water counts for the pool quest, once.
#pragma once

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace game {

class kockaskript;

class voda : public engine::Component {
  public:
    void start() override;
    void on_trigger_enter(engine::Object& other) override;

    static void bind(engine::ClassBinder<voda>& b);

  private:
    engine::CompRef<kockaskript> skript;  // the level's pet, found at start
};

}  // namespace game
