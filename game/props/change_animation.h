// ChangeAnimation: a seated figure's reaction to the pet walking up: it sits down
// ("Sitidle") and exclaims one of its clips, then rests 3 s before it can react again.
#pragma once

#include <string>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace game {

class ChangeAnimation : public engine::Component {
  public:
    engine::ObjectRef Animace;      // the figure: its legacy animation and audio source
    std::vector<std::string> klip;  // its exclamations, one drawn per reaction
    bool pauza = false;             // resting after a reaction

    void on_trigger_enter(engine::Object& other) override;
    void Pauza();

    static void bind(engine::ClassBinder<ChangeAnimation>& b);
};

}  // namespace game
