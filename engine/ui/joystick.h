// Joystick: the on-screen stick. It reads the "Vertical" and "Horizontal" axes (set by a finger
// on it, the runner or their keys), turns its controlled object by the horizontal axis, gives
// the game the forward axis and its speed, and tells scene-bound receivers of touches.
#pragma once

#include <string>

#include "engine/core/class_db.h"
#include "engine/core/refs.h"
#include "engine/ui/widget.h"

namespace engine {

class Joystick : public Widget {
  public:
    // ---- Configuration (scene fields) -------------------------------------------------------
    std::string vertical_axis = "Vertical";      // input axis read as forward, -1 to 1
    std::string horizontal_axis = "Horizontal";  // input axis read as turning, -1 (left) to 1
    // Forward speed factor the game multiplies with (1.2, 2...); a value that is not finite
    // counts as 0.
    float vertical_speed = 1.0f;
    // Degrees per second of turn at full deflection; a value that is not finite counts as 0.
    float horizontal_speed = 90.0f;
    ObjectRef controlled;  // turned about world up by the stick; unset: turns nothing
    // Operations sent (send_message, no receiver required) when the stick is first touched
    // and when it is let go: the object and the operation's name.
    ObjectRef press_target;
    std::string press_operation;
    ObjectRef release_target;
    std::string release_operation;
    // ---- Look --------------------------------------------------------------------------------
    std::string base_sprite;  // the ring the knob moves in; "" a flat square
    Color base_color{1, 1, 1, 0.35f};
    std::string knob_sprite;
    Color knob_color{1, 1, 1, 0.8f};

    Joystick();

    // ---- Reading ----------------------------------------------------------------------------
    // The axes this frame, -1 to 1 (0 while disabled).
    float vertical() const;
    float horizontal() const;
    // vertical() × vertical_speed: the forward value the pet moves by.
    float vertical_motion() const;
    // horizontal() × horizontal_speed, degrees per second (+ turns right).
    float turn_rate() const;
    // The stick is held: either axis is off centre. A finger resting dead centre counts as
    // let go, which is also what the headless runner's axis commands can express.
    bool touching() const { return touching_; }

    // Scene check: named axes and finite speeds.
    bool check_fields(std::string& field, std::string& error) const override;

    void update() override;
    void on_disable() override;

    // A finger on the stick: its offset from the centre, over the radius (half the smaller
    // side), sets the axes; letting go centres them.
    void draw(UiDrawList& list, const UiRect& rect, float scale) override;
    bool handles_pointer() const override { return true; }
    void pointer_down(const PointerEvent& e) override { pointer_drag(e); }
    void pointer_drag(const PointerEvent& e) override;
    void pointer_up(const PointerEvent& e, bool inside) override;
    void pointer_cancel() override;

    static void bind(ClassBinder<Joystick>& b);

  private:
    float axis(const std::string& name) const;
    void set_touching(bool on);
    void set_axes(float horizontal, float vertical);

    bool touching_ = false;
};

}  // namespace engine
