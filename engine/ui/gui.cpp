// The immediate-mode calls: each goes to the pass now running, or does nothing outside it.
#include "engine/ui/gui.h"

#include "engine/ui/gui_context.h"

namespace engine::gui {

namespace {

// Null when no pass is running. The calls below test it before forwarding, and fetch it anew each
// time instead of keeping the pointer.
GuiContext* ctx() {
    return GuiContext::current();
}

// Outside a pass the calls still need a skin to hand out.
GuiSkin& idle_skin() {
    // One skin per thread, kept between calls: edits made through skin() outside a pass persist on
    // that thread, but nothing here hands them to a pass.
    static thread_local GuiSkin skin;
    return skin;
}

}  // namespace

// Outside a pass both dimensions are 0, so code that divides by them needs its own check.
int screen_width() {
    return ctx() ? ctx()->ui_width() : 0;
}
int screen_height() {
    return ctx() ? ctx()->ui_height() : 0;
}

// Outside a pass the pointer is dropped, and skin() goes on returning the thread's idle skin.
void set_skin(GuiSkin* skin) {
    if (ctx()) ctx()->set_skin(skin);
}
GuiSkin& skin() {
    return ctx() ? ctx()->skin() : idle_skin();
}
// A tint set outside a pass is not remembered: color() then returns a default Color. Depth,
// enabled and changed behave alike, reading back as 0, true and false.
void set_color(Color tint) {
    if (ctx()) ctx()->set_tint(tint);
}
Color color() {
    return ctx() ? ctx()->tint() : Color{};
}
void set_enabled(bool on) {
    if (ctx()) ctx()->set_enabled(on);
}
bool enabled() {
    return ctx() ? ctx()->enabled() : true;
}
void set_depth(int depth) {
    if (ctx()) ctx()->set_depth(depth);
}
int depth() {
    return ctx() ? ctx()->depth() : 0;
}
bool changed() {
    return ctx() && ctx()->changed();
}
void set_changed(bool on) {
    if (ctx()) ctx()->set_changed(on);
}

// An empty style name becomes a null style without a lookup, as in the two group calls below.
// label() and box() differ: they pass even an empty name to the context's style().
void begin_area(const UiRect& r, std::string_view style) {
    if (ctx()) ctx()->begin_area(r, style.empty() ? nullptr : &ctx()->style(style, "label"));
}
void end_area() {
    if (ctx()) ctx()->end_area();
}
// The flag is true for horizontal and false for vertical groups. The end call passes its own flag,
// so close each group with the end function of the same direction.
void begin_horizontal(std::string_view style, Size size) {
    if (ctx())
        ctx()->begin_group(true, style.empty() ? nullptr : &ctx()->style(style, "label"), size);
}
void end_horizontal() {
    if (ctx()) ctx()->end_group(true);
}
void begin_vertical(std::string_view style, Size size) {
    if (ctx())
        ctx()->begin_group(false, style.empty() ? nullptr : &ctx()->style(style, "label"), size);
}
void end_vertical() {
    if (ctx()) ctx()->end_group(false);
}
void space(float pixels) {
    if (ctx()) ctx()->space(pixels);
}
void flexible_space() {
    if (ctx()) ctx()->flexible_space();
}

void label(std::string_view text, Size size, std::string_view style) {
    if (ctx()) ctx()->text_item(text, ctx()->style(style, "label"), size);
}
// Takes the caller's style as it is, with no lookup by name in the context.
void label(std::string_view text, const GuiStyle& style, Size size) {
    if (ctx()) ctx()->text_item(text, style, size);
}
void box(std::string_view text, Size size, std::string_view style) {
    if (ctx()) ctx()->text_item(text, ctx()->style(style, "box"), size);
}
// The && tests the context first, so outside a pass the style is not looked up and the button
// reads as not pressed.
bool button(std::string_view text, Size size, std::string_view style) {
    return ctx() && ctx()->button_item(text, ctx()->style(style, "button"), size);
}
bool button(std::string_view text, const GuiStyle& style, Size size) {
    return ctx() && ctx()->button_item(text, style, size);
}
// The string is passed by reference for the context to edit; outside a pass it is left untouched
// and the result is false.
bool text_field(std::string& text, Size size, int max_chars, std::string_view style) {
    return ctx() && ctx()->text_field(text, ctx()->style(style, "textfield"), size, max_chars);
}
// Callers store the result and pass it back on the next call. Returning scroll unchanged outside a
// pass means the stored position is not reset.
glm::vec2 begin_scroll_view(glm::vec2 scroll, Size size, bool always_vertical) {
    return ctx() ? ctx()->begin_scroll_view(scroll, size, always_vertical) : scroll;
}
void end_scroll_view() {
    if (ctx()) ctx()->end_scroll_view();
}

// The overloads from here on take an explicit rectangle and use the context's _at calls, so they
// have no Size argument.
void label(const UiRect& r, std::string_view text, std::string_view style) {
    if (ctx()) ctx()->text_at(r, text, ctx()->style(style, "label"));
}
void label(const UiRect& r, std::string_view text, const GuiStyle& style) {
    if (ctx()) ctx()->text_at(r, text, style);
}
void box(const UiRect& r, std::string_view text, std::string_view style) {
    if (ctx()) ctx()->text_at(r, text, ctx()->style(style, "box"));
}
bool button(const UiRect& r, std::string_view text, std::string_view style) {
    return ctx() && ctx()->button_at(r, text, ctx()->style(style, "button"));
}
bool button(const UiRect& r, std::string_view text, const GuiStyle& style) {
    return ctx() && ctx()->button_at(r, text, style);
}
void sprite(const UiRect& r, std::string_view sprite_name) {
    if (ctx()) ctx()->sprite_at(r, sprite_name);
}

// Returns the rectangle to pass in next time. Outside a pass that is r itself, so a caller's
// stored position survives, and draw is not called.
UiRect window(int id, const UiRect& r, const std::function<void(int id)>& draw,
              std::string_view title, std::string_view style) {
    return ctx() ? ctx()->window(id, r, draw, title, ctx()->style(style, "window")) : r;
}
void focus_window(int id) {
    if (ctx()) ctx()->focus_window(id);
}

}  // namespace engine::gui
