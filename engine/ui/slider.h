// Slider: a bar widget showing a value between two bounds (a jump charge, a volume). The window
// draws it and lets a finger drag it when interactive; the game reads and writes its value.
#pragma once

#include <string>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {

class Slider : public Component {
  public:
    // ---- Configuration (scene fields) -------------------------------------------------------
    float min_value = 0.0f;    // the value at the left end
    float max_value = 1.0f;    // the value at the right end (a max below min swaps the ends)
    bool interactive = false;  // the player may drag it
    // Sent (no receiver required) with the new value, as a float, after each change.
    ObjectRef changed_target;
    std::string changed_operation;

    // The shown value, always kept within the bounds.
    float value() const { return value_; }
    void set_value(float v);
    // Where the value sits between the bounds, 0 to 1.
    float fraction() const;

    static void bind(ClassBinder<Slider>& b);

  private:
    float value_ = 0.0f;
};

}  // namespace engine
