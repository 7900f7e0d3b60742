// HideAfterActive: an object that hides itself 4 seconds after each time it is shown
// (hint bubbles, "saved" notes).
#pragma once

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class HideAfterActive : public engine::Component {
  public:
    static constexpr float kShowSeconds = 4.0f;

    void on_enable() override { invoke("Hide", kShowSeconds); }
    // A hide still pending from an earlier showing must not cut the next one short.
    void on_disable() override { cancel_invoke("Hide"); }
    void Hide() { object().set_active(false); }

    static void bind(engine::ClassBinder<HideAfterActive>& b) {
        b.method("Hide", &HideAfterActive::Hide);
    }
};

}  // namespace game
