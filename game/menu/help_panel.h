// HelpPanel: a small corner window of the test scenes: how to steer the pet, and a button
// that puts the pet back where it started. The back key (Escape) closes it.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class HelpPanel : public engine::Component {
  public:
    bool show = true;
    engine::ObjectRef pet;  // the object the reset puts back (the pet's root)
    int resets = 0;         // how often the button was pressed

    void start() override;
    void update() override;  // the back key closes the window before anything else hears it
    void on_gui() override;

    static void bind(engine::ClassBinder<HelpPanel>& b);

  private:
    glm::vec3 home_{0.0f};
};

}  // namespace game
