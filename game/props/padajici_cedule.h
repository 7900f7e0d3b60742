// padajiciCedule: where a knocked billboard lands. A billboard (tagged "cedule") falling in
// counts once for the billboard quest and is untagged.
#pragma once

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace game {

class kockaskript;

class padajiciCedule : public engine::Component {
  public:
    engine::CompRef<kockaskript> kocka;  // the pet to credit; the level's "Player" when unset

    void on_trigger_enter(engine::Object& other) override;

    static void bind(engine::ClassBinder<padajiciCedule>& b);
};

}  // namespace game
