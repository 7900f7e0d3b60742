// QuitOnEscapeOrBack: the back key (Escape on a desktop) ends the game, on screens where
// going back means leaving.
#pragma once

#include "engine/core/class_db.h"
#include "engine/core/component.h"

namespace game {

class QuitOnEscapeOrBack : public engine::Component {
  public:
    void update() override;

    static void bind(engine::ClassBinder<QuitOnEscapeOrBack>&) {}
};

}  // namespace game
