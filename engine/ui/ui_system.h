// UiSystem: the engine's interface layer. Each frame it hands presses to the topmost widget,
// draws the shown widgets into the draw list, then runs the immediate-mode pass (on_gui) over
// them; it owns the screen size, fonts and skins, and works the same without a window.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/ui/font_library.h"
#include "engine/ui/gui_skin.h"
#include "engine/ui/key_focus.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widget.h"

namespace engine {

class Button;
class Engine;
class GuiContext;
class Object;

class UiSystem : public GuiObserver {
  public:
    enum class PointerPhase { Down, Move, Up };
    // Keys that edit a text field (typed characters come through queue_text).
    enum class EditKey { Backspace, Delete, Left, Right, Home, End, Enter, Escape, Count };
    // What became of the last request_gui_click.
    enum class GuiClick { None, Pressed, Disabled, NotFound };

    // `fonts` must outlive the system.
    UiSystem(Engine& engine, FontLibrary& fonts);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // ---- Screen ------------------------------------------------------------------------------
    // In pixels (at least 1 × 1); the window sets it on resize. Headless: 1280 × 720.
    void set_screen_size(int width, int height);
    int screen_width() const { return screen_w_; }
    int screen_height() const { return screen_h_; }
    UiRect screen_rect() const { return {0, 0, float(screen_w_), float(screen_h_)}; }

    // ---- Pointer and keys (window, runner, tests): they act from the next frame on ----------
    // `pos` in screen pixels. Pointer 0 is the mouse, 1 and up are touches.
    void queue_pointer(int pointer, glm::vec2 pos, PointerPhase phase);
    // Wheel steps for the immediate-mode scroll views; positive scrolls up.
    void queue_wheel(float steps);
    void queue_text(std::string_view utf8);
    void queue_edit_key(EditKey key, bool down);
    // Whether the pointer's current press began on a widget (game cameras leave such drags).
    bool pointer_captured(int pointer = 0) const;
    // The button the keyboard's focus is on (drawn highlighted; Enter taps it); nullptr none.
    // Tab, Shift+Tab and the arrows move it (see KeyFocus); a pointer press drops it.
    Button* focused_button() const { return focus_.focused(); }
    void set_focus(Button* b) { focus_.set(b); }

    // ---- Widgets -----------------------------------------------------------------------------
    // Screen rectangle of an object's widget (or of a plain object between widgets) and the
    // pixels per reference pixel of its canvas.
    UiRect rect_of(const Object& o);
    float scale_of(const Object& o);
    // The topmost shown widget at a screen point that is a raycast target; nullptr if none.
    Widget* widget_at(glm::vec2 pos);
    // Shown widgets in drawing order, back to front (as of the latest pass or dispatch).
    const std::vector<Widget*>& widgets_in_order();

    // The draw data of the latest frame: widgets, then the immediate-mode pass.
    const UiDrawList& draw_list() const { return draw_list_; }

    // ---- Immediate mode ----------------------------------------------------------------------
    GuiSkin& default_skin() { return default_skin_; }
    // A skin from the data folder's skins/NAME.json, read once; nullptr (and a log line) when
    // it is missing or broken.
    GuiSkin* skin(std::string_view name);
    // The first button labelled `label` in the next pass reports a press, as if tapped.
    void request_gui_click(std::string label);
    GuiClick last_gui_click() const { return gui_click_result_; }
    // Texts the latest pass drew (labels, boxes, buttons, fields, window titles), in order.
    const std::vector<std::string>& gui_texts() const { return gui_texts_; }
    GuiContext& gui() { return *gui_; }

    FontLibrary& fonts() { return fonts_; }
    Engine& engine() { return engine_; }
    // Frames the interface has seen.
    uint64_t frame() const { return frame_; }

    // ---- Driven by the engine ----------------------------------------------------------------
    // Start of a frame: queued presses go to widgets; held presses tick.
    void dispatch_input();
    // Once the frame's keys are in: they move the focus or tap the focused button (not while a
    // text field has the keyboard).
    void dispatch_keys();
    // Around the interface pass: widgets drawn, immediate mode opened and closed.
    void begin_gui();
    void end_gui();
    void before_gui(Component& c) override;
    void after_gui(Component& c) override;

    // Widgets join while shown (Widget::on_enable / on_disable).
    void add_widget(Widget& w);
    void remove_widget(Widget& w);

  private:
    friend class GuiContext;
    struct Frame {
        UiRect rect;  // reference pixels, origin at the canvas's top left, y down
        float scale = 1;
        int order = 0;  // the canvas's sort order
    };
    struct QueuedPointer {
        int pointer;
        glm::vec2 pos;
        PointerPhase phase;
    };
    struct Press {
        int pointer = 0;
        ComponentId widget;
        glm::vec2 pos{0.0f};
    };

    struct SortEntry {
        Widget* w = nullptr;
        int order = 0;
        std::vector<uint32_t> path;  // sibling indices from the root down
    };

    // Whether a component class is a widget or a canvas, found once per class: casting every
    // component of every placed object each frame costs more than the placing.
    enum class Role : unsigned char { Other, Widget, Canvas };
    Role role_of(const Component& c);
    Frame frame_of(const Object& o);
    // The same for a widget's own object, sparing the look over its components when it can.
    Frame frame_of(Widget& w);
    // `w`: the object's first widget (none on it: nullptr); the object holds no canvas.
    Frame place(const Object& o, Widget* w);
    Frame default_frame() const;
    void sort_widgets();
    void sort_all();
    // Placements are kept on the widgets for one generation: a new one after anything may
    // have moved.
    void new_geometry() { ++geometry_gen_; }
    Press* press_of(int pointer);
    void pointer_event(const QueuedPointer& e);

    Engine& engine_;
    FontLibrary& fonts_;
    int screen_w_ = 1280, screen_h_ = 720;
    uint64_t frame_ = 0;
    bool scanned_data_ = false;
    bool gui_pass_ = false;  // this frame runs the immediate-mode pass
    bool placing_ = false;   // inside a dispatch or a drawing pass: placements are memoised

    std::vector<Widget*> widgets_;  // registered, unordered
    std::vector<Widget*> order_;    // shown, drawing order
    // Every registered widget in drawing order with its canvas's sort order, as of the tree's
    // parent_clock reading: the order holds until a widget comes or goes, an object takes
    // another parent or a canvas takes another sort order (objects made or destroyed keep the
    // others' order; a canvas added or removed changes the sort orders seen).
    struct Sorted {
        Widget* w;
        int order;
    };
    std::vector<Sorted> sorted_;
    uint64_t sorted_clock_ = 0;
    bool order_dirty_ = true;
    uint64_t geometry_gen_ = 1;
    std::unordered_map<const ClassInfo*, Role> roles_;
    std::vector<SortEntry> sort_entries_;  // kept to reuse their storage
    std::vector<QueuedPointer> queued_;
    std::vector<Press> presses_;
    KeyFocus focus_;
    UiDrawList draw_list_;

    std::unique_ptr<GuiContext> gui_;
    GuiSkin default_skin_;
    std::map<std::string, std::unique_ptr<GuiSkin>, std::less<>> skins_;
    std::vector<std::string> gui_texts_;
    std::string gui_click_label_;
    bool gui_click_pending_ = false;
    GuiClick gui_click_result_ = GuiClick::None;
};

}  // namespace engine
