// screenshots: a development aid for taking store pictures: it notes in the log while space
// is held, and counts presses of G.
#pragma once

#include "engine/core/class_db.h"
#include "engine/core/component.h"

namespace game {

class screenshots : public engine::Component {
  public:
    int counter = 0;

    void update() override;

    static void bind(engine::ClassBinder<screenshots>& b) {
        b.field("counter", &screenshots::counter);
    }
};

}  // namespace game
