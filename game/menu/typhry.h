// typhry: objects of a level that belong to one game type: 0 and 1 show in single-player,
// 2 in a room. Decided when the object is created.
#pragma once

#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace game {

class typhry : public engine::Component {
  public:
    std::vector<engine::ObjectRef> obj;  // 0, 1 single-player; 2 room

    void awake() override;

    static void bind(engine::ClassBinder<typhry>& b) { b.field("obj", &typhry::obj); }
};

}  // namespace game
