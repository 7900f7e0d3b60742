// Toggle: an on/off box (a checkbox, one of a group that the game keeps exclusive). A tap
// flips it; every change is sent, with the new state, to a bound operation.
#pragma once

#include <string>

#include "engine/core/refs.h"
#include "engine/ui/widget.h"

namespace engine {

class Toggle : public Widget {
  public:
    // Sent (no receiver required) with the new state as a bool after each change.
    ObjectRef changed_target;
    std::string changed_operation;
    std::string background_sprite;  // "" a flat box
    Color background_color{1, 1, 1, 1};
    std::string check_sprite;  // the mark shown while on; "" a flat inner box
    Color check_color{0.2f, 0.6f, 0.2f, 1};

    Toggle();

    bool is_on() const { return on_; }
    void set_on(bool on);

    void draw(UiDrawList& list, const UiRect& rect, float scale) override;
    bool handles_pointer() const override { return true; }
    void pointer_up(const PointerEvent& e, bool inside) override;

    static void bind(ClassBinder<Toggle>& b);

  private:
    bool on_ = false;
};

}  // namespace engine
