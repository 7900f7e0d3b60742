// pohyblivyObjekty: garden furniture that gives a little when the pet bumps into it (a chair,
// a watering can): each new contact with the pet pushes it up and aside.
#pragma once

#include "engine/core/class_db.h"
#include "engine/core/component.h"

namespace game {

class pohyblivyObjekty : public engine::Component {
  public:
    void on_collision_enter(const engine::Collision& c) override;

    static void bind(engine::ClassBinder<pohyblivyObjekty>& b);
};

}  // namespace game
