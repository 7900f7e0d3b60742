// Slider: a bar widget showing a value between two bounds (a jump charge, a volume). When
// interactive a finger drags it along its length; the game reads and writes its value.
#pragma once

#include <string>

#include "engine/core/refs.h"
#include "engine/ui/widget.h"

namespace engine {

class Slider : public Widget {
  public:
    // ---- Configuration (scene fields) -------------------------------------------------------
    float min_value = 0.0f;    // the value at the left end
    float max_value = 1.0f;    // the value at the right end (a max below min swaps the ends)
    bool interactive = false;  // the player may drag it
    // 0: a drag stops anywhere; 2 or more: it snaps to that many evenly spaced values, both
    // ends included (a setting with a few levels). Values set by code are kept as given.
    int steps = 0;
    // Sent (no receiver required) with the new value, as a float, after each change.
    ObjectRef changed_target;
    std::string changed_operation;
    // ---- Look --------------------------------------------------------------------------------
    std::string background_sprite;  // "" flat rectangles
    Color background_color{0.15f, 0.15f, 0.15f, 0.8f};
    std::string fill_sprite;
    Color fill_color{0.9f, 0.7f, 0.2f, 1};
    std::string handle_sprite;
    Color handle_color{1, 1, 1, 1};  // alpha 0 hides the handle

    Slider();

    // The shown value, always kept within the bounds.
    float value() const { return value_; }
    void set_value(float v);
    // Where the value sits between the bounds, 0 to 1.
    float fraction() const;
    // Sets the value from a place along the bar, 0 (left end) to 1 (right end).
    void set_fraction(float f);

    void draw(UiDrawList& list, const UiRect& rect, float scale) override;
    bool handles_pointer() const override { return interactive; }
    void pointer_down(const PointerEvent& e) override { pointer_drag(e); }
    void pointer_drag(const PointerEvent& e) override;

    static void bind(ClassBinder<Slider>& b);

  private:
    float value_ = 0.0f;
};

}  // namespace engine
