// Widget: the base of the retained interface pieces that live on scene objects and are drawn
// over the 3D picture (labels, sprites, buttons, toggles, sliders, bars, the stick). It places
// itself on its parent's rectangle in the canvas's reference pixels and takes pointer presses.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/ui/ui_align.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class UiSystem;

// A finger or the mouse on the screen.
struct PointerEvent {
    int pointer = 0;      // 0 the mouse, 1 and up the touches
    glm::vec2 pos{0.0f};  // screen pixels, origin top left
};

class Widget : public Component {
  public:
    // ---- Placement (scene fields) ------------------------------------------------------------
    // The point of the parent's rectangle (the nearest widget above, else the canvas) the widget
    // hangs on, by an alignment name ("upper_left", "center", "lower_right"...), or "stretch":
    // the parent's whole rectangle, grown by width and height.
    std::string anchor = "center";
    // The point of the widget that sits on the anchor, moved by the object's local position
    // (reference pixels, x right, y up). The object's local scale scales the size about it.
    std::string pivot = "center";
    float width = 100.0f;  // reference pixels (see Canvas)
    float height = 30.0f;
    // Takes pointer presses, which go to the nearest widget from here upwards that handles
    // them (a caption's press reaches its button). Presses below a target never arrive.
    bool raycast_target = true;
    // Handlers only: when false a press does nothing (the button shows its disabled colour).
    bool interactable = true;

    // ---- Reading -----------------------------------------------------------------------------
    // Where it is on the screen now, in pixels.
    UiRect screen_rect() const;
    // Screen pixels per reference pixel of its canvas.
    float ui_scale() const;
    // Drawn and taking presses: enabled, object active in the hierarchy, not being destroyed.
    bool shown() const { return active_and_enabled(); }
    // A press would act: shown and interactable.
    bool accepts_press() const { return shown() && interactable; }

    // ---- For the interface system ------------------------------------------------------------
    // Adds its drawing; `rect` is its screen rectangle, `scale` pixels per reference pixel.
    virtual void draw(UiDrawList& list, const UiRect& rect, float scale);
    // Whether presses stop here (buttons, toggles, draggable sliders, the stick).
    virtual bool handles_pointer() const { return false; }
    virtual void pointer_down(const PointerEvent&) {}
    virtual void pointer_drag(const PointerEvent&) {}
    // `inside`: released over this widget.
    virtual void pointer_up(const PointerEvent&, bool /*inside*/) {}
    // Every frame while a press that began here goes on.
    virtual void pointer_held() {}
    // The press ended without a release (hidden, disabled or destroyed meanwhile).
    virtual void pointer_cancel() {}

    // A widget joins the interface while enabled: subclasses that override these call them.
    void on_enable() override;
    void on_disable() override;

    // Scene check of the placement names; subclasses extend it.
    virtual bool check_fields(std::string& field, std::string& error) const;

    template <class T>
    static void bind_placement(ClassBinder<T>& b) {
        b.field("anchor", static_cast<std::string T::*>(&Widget::anchor))
            .field("pivot", static_cast<std::string T::*>(&Widget::pivot))
            .field("width", static_cast<float T::*>(&Widget::width))
            .field("height", static_cast<float T::*>(&Widget::height))
            .field("raycast_target", static_cast<bool T::*>(&Widget::raycast_target))
            .field("interactable", static_cast<bool T::*>(&Widget::interactable))
            .property("shown", static_cast<bool (T::*)() const>(&Widget::shown))
            .check(
                static_cast<bool (T::*)(std::string&, std::string&) const>(&Widget::check_fields));
    }

  protected:
    friend class UiSystem;
    UiSystem* ui() const;
    // Seconds since start, unpaused: interface animations go on while the game is paused.
    double ui_time() const;

  private:
    // What the latest placement was worked out from: equal inputs give the same rect.
    struct Laid {
        UiRect parent;  // reference pixels
        glm::vec3 pos{0.0f}, scale{1.0f};
        float width = 0, height = 0;
        std::string anchor, pivot;
    };
    Laid laid_;
    // structure_clock reading when the object was found to hold no canvas and this as its
    // first widget (0: not found so).
    uint64_t scanned_clock_ = 0;
    // The interface's placement of this widget, valid for one geometry generation.
    UiRect placed_;  // reference pixels
    float placed_scale_ = 1;
    int placed_order_ = 0;
    uint64_t placed_gen_ = 0;
};

}  // namespace engine
