// rozbitaTV: a television's screen, intact until the set falls and then broken.
#pragma once

#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace game {

class rozbitaTV : public engine::Component {
  public:
    std::vector<engine::ObjectRef> Objekty;  // 0 the intact model, 1 the broken one

    void rozbitaTVevent();  // sent by the falling set

    static void bind(engine::ClassBinder<rozbitaTV>& b);
};

}  // namespace game
