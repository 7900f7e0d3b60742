// HideShowRender: renderers drawn only while the pet is inside this trigger (a room's clutter,
// a shop's far shelves), so the rest of the level draws fewer things.
#pragma once

#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class HideShowRender : public engine::Component {
  public:
    // The scene lists them; nothing here fills it.
    std::vector<engine::CompRef<engine::MeshRenderer>> renderers;
    bool Enter = false;  // the pet is inside

    void on_trigger_stay(engine::Object& other) override;
    void on_trigger_exit(engine::Object& other) override;

    static void bind(engine::ClassBinder<HideShowRender>& b);

  private:
    void show(bool on);
};

}  // namespace game
