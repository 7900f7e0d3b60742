// skriptnahvezdy: the stars on a level button. Its object is named after the level's number;
// at start it shows as many of its stars as that level's state holds (three at most).
#pragma once

#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace game {

class skriptnahvezdy : public engine::Component {
  public:
    std::vector<engine::ObjectRef> hvezdy;  // the three stars, in order

    void start() override;

    static void bind(engine::ClassBinder<skriptnahvezdy>& b) {
        b.field("hvezdy", &skriptnahvezdy::hvezdy);
    }
};

}  // namespace game
