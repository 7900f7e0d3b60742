// Button: a pressable widget bound by name to an operation of a scene object. A tap calls
// `operation` on release over it; a hold button calls `hold_operation` every frame while held
// and `release_operation` when let go (the jump charges while held, jumps on release).
#pragma once

#include <string>

#include "engine/core/refs.h"
#include "engine/ui/widget.h"

namespace engine {

class Button : public Widget {
  public:
    // ---- Binding (scene fields) --------------------------------------------------------------
    ObjectRef target;               // whose components receive the operations; unset: this object
    std::string operation;          // on a tap: released over the button
    std::string argument;           // "" none; else given to the operation (JSON or text)
    std::string press_operation;    // when the press begins
    std::string hold_operation;     // every frame while held, from the first frame on
    std::string release_operation;  // when a press ends, wherever the finger is

    // ---- Look --------------------------------------------------------------------------------
    std::string sprite;  // background image; "" a flat rectangle
    Color color{1, 1, 1, 1};
    Color pressed_color{0.78f, 0.78f, 0.78f, 1};
    Color disabled_color{0.78f, 0.78f, 0.78f, 0.5f};
    std::string text;  // caption drawn centred; "" none
    std::string font;
    float font_size = 24.0f;  // reference pixels
    Color text_color{0.1f, 0.1f, 0.1f, 1};
    // The frame around the button while the keyboard's focus is on it.
    Color focus_color{1.0f, 0.8f, 0.15f, 1};

    Button();

    bool held() const { return held_; }
    // A whole tap as a player makes one: press, one frame held, release over the button.
    // False with the reason when the button is hidden or disabled.
    bool click(std::string& error);

    void draw(UiDrawList& list, const UiRect& rect, float scale) override;
    bool handles_pointer() const override { return true; }
    void pointer_down(const PointerEvent& e) override;
    void pointer_up(const PointerEvent& e, bool inside) override;
    void pointer_held() override;
    void pointer_cancel() override;
    void on_disable() override;
    bool check_fields(std::string& field, std::string& error) const override;

    static void bind(ClassBinder<Button>& b);

  private:
    Object* target_object() const;
    void fire(const std::string& op);

    bool held_ = false;
};

}  // namespace engine
