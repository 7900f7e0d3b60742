// The immediate-mode controls: labels, boxes, buttons, text fields, scroll views and loose
// controls at rectangles. ImGui places them and runs their behaviour; they are drawn into the
// frame's UiDrawList with the skin's styles and the tint as given.
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/gui_context.h"

namespace engine {

namespace {

// Runs each control of a pass: it finds a rectangle, lets ImGui work out hover, press, edit or
// scroll there, and draws the result into the frame's list. Laid-out controls call active,
// ensure_root and prepare_item before they measure or place themselves; controls at rectangles
// skip the layout and add origin() instead. Input comes before drawing, because hover, hold and
// focus choose the background. The open roots and groups, the tint and the enabled flag are shared
// by all of them, and presses and edits set changed_. A scroll view pushes a group that
// end_scroll_view must pop.
Color mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Width and height stop at 0 when the padding is larger than the rectangle: 10 wide with 8 on
// either side gives 0, not -6. The origin still moves by the left and top padding.
UiRect inset(const UiRect& r, const UiEdges& e) {
    return {r.x + e.left, r.y + e.top, std::max(0.0f, r.w - e.horizontal()),
            std::max(0.0f, r.h - e.vertical())};
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts
// once.
std::size_t code_points(std::string_view s) {
    std::size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// Byte offset of the `chars`-th character.
std::size_t byte_of_char(std::string_view s, int chars) {
    // Steps over one lead byte and then its continuation bytes per character. In a text of a
    // two-byte letter and an "a", one character gives offset 2. A count past the end gives the
    // text's size, and zero or less gives 0.
    std::size_t i = 0;
    for (int n = 0; i < s.size() && n < chars; ++n) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
            ++i;
    }
    return i;
}

// Handed to limit_chars through UserData. It lives on text_field's stack, so it is valid only
// during that one InputTextEx call and starts from the current text in each pass.
struct FieldLimit {
    std::size_t count;
    std::size_t max;
};

// ImGui calls this for each typed character, and a result other than 0 drops it. With max 5 and
// count 4, the first character passes and raises the count to 5, and the next is refused. A text
// that is already too long is not cut; it only stops growing.
int limit_chars(ImGuiInputTextCallbackData* d) {
    auto* limit = static_cast<FieldLimit*>(d->UserData);
    if (d->EventFlag != ImGuiInputTextFlags_CallbackCharFilter) return 0;
    if (limit->count >= limit->max) return 1;  // refuse the character
    ++limit->count;
    return 0;
}

}  // namespace

// ============================================================================================
// Drawing into the frame's list
// ============================================================================================

UiRect GuiContext::clip() const {
    // With no root open, as for a loose text, the whole screen is the limit.
    const UiRect screen = ui_.screen_rect();
    ImGuiWindow* w = ImGui::GetCurrentWindowRead();
    if (open_roots_.empty() || !w) return screen;
    const Root& r = roots_[std::size_t(open_roots_.back())];
    // The screen root's ImGui window covers only last pass's height; the screen is the limit.
    if (r.kind == RootKind::Screen && w == r.window) return screen;
    // Inside a scroll view the current window is the child and not the root's own window, so this
    // cut applies under a screen root too.
    const ImRect& c = w->ClipRect;
    return screen.intersect({c.Min.x, c.Min.y, c.GetWidth(), c.GetHeight()});
}

// Called anew before each background, text and sprite: the current window may have changed since
// the last one, and emit_scrollbar leaves its own clip in the list.
void GuiContext::set_clip() {
    ui_.draw_list_.set_clip(clip());
}

// With a sprite, bg tints the sprite instead of filling a rectangle. The tint multiplies each
// channel, so alpha 0.5 under a tint of alpha 0.5 draws at 0.25. Returns the new entry's index in
// the list.
std::size_t GuiContext::emit_background(const UiRect& r, const GuiStyle& s, Color bg) {
    set_clip();
    UiDrawList& list = ui_.draw_list_;
    const Color c = mul(bg, tint_);
    const std::size_t i = s.sprite.empty() ? list.add_rect(r, c) : list.add_sprite(r, s.sprite, c);
    list.at(i).dimmed = !enabled_;
    return i;
}

void GuiContext::emit_text(const UiRect& r, std::string_view text, const GuiStyle& s) {
    if (text.empty()) return;
    set_clip();
    UiTextStyle ts;
    ts.font = skin_->font_of(s);
    ts.size = skin_->font_size_of(s);
    ts.align = s.alignment;
    ts.bold = s.bold;
    ts.wrap = s.word_wrap;
    UiDrawList& list = ui_.draw_list_;
    const UiRect inner = inset(r, s.padding);
    const std::size_t i = list.add_text(inner, text, ts, mul(s.text_color, tint_));
    list.at(i).dimmed = !enabled_;
    // Only a text whose rectangle meets the clip is recorded in gui_texts_; one scrolled out of
    // view still goes to the draw list but is not recorded. The test uses the full rectangle, not
    // the padded one.
    if (!r.intersect(list.clip()).empty()) ui_.gui_texts_.emplace_back(text);
}

// Needs the scrolling child to be ImGui's current window, since track, scroll position and ids are
// all read from it.
void GuiContext::emit_scrollbar() {
    ImGuiWindow* w = ImGui::GetCurrentWindow();
    if (!w->ScrollbarY) return;
    const GuiStyle& s = skin_->style("scrollbar");
    const ImRect track = ImGui::GetWindowScrollbarRect(w, ImGuiAxis_Y);
    // The bar lies outside the content's clip: clip to the view itself.
    const ImRect& outer = w->OuterRectClipped;
    ui_.draw_list_.set_clip(ui_.screen_rect().intersect(
        {outer.Min.x, outer.Min.y, outer.GetWidth(), outer.GetHeight()}));
    UiDrawList& list = ui_.draw_list_;
    list.add_rect({track.Min.x, track.Min.y, track.GetWidth(), track.GetHeight()},
                  mul(s.background, tint_));
    // ContentSize leaves out the window padding, so it is added at both ends before the comparison
    // with the visible height.
    const float content = w->ContentSize.y + w->WindowPadding.y * 2.0f;
    const float visible = w->InnerRect.GetHeight();
    const float track_h = track.GetHeight();
    // The thumb takes the visible share of the track: a track of 200 with 200 visible of 800 gives
    // 50. Taking the larger of content and visible keeps it within the track when everything fits,
    // and the outer min does so when the track is shorter than the smallest grab size.
    const float thumb_h = std::min(
        track_h,
        std::max(ImGui::GetStyle().GrabMinSize, track_h * visible / std::max(content, visible)));
    // Scrolled 150 of at most 600 gives 0.25, which puts a thumb of 50 in a track of 200 at 37.5
    // below the top. Without any scroll range the ratio is 0, which avoids a division by zero.
    const float ratio = w->ScrollMax.y > 0 ? w->Scroll.y / w->ScrollMax.y : 0.0f;
    const bool dragged = ImGui::GetActiveID() == ImGui::GetWindowScrollbarID(w, ImGuiAxis_Y);
    list.add_rect(
        {track.Min.x, track.Min.y + (track_h - thumb_h) * ratio, track.GetWidth(), thumb_h},
        mul(dragged ? s.active_background : s.hover_background, tint_));
}

// ============================================================================================
// Sizes
// ============================================================================================

glm::vec2 GuiContext::item_size(std::string_view text, const GuiStyle& s, gui::Size size,
                                bool /*stretch*/) {
    // Each dimension is settled separately: the caller's size first, then the style's fixed size,
    // then the measured text plus padding. A caller's 0 counts as given, while a style's 0 means
    // not fixed.
    FontLibrary& fonts = ui_.fonts();
    const float fs = skin_->font_size_of(s);
    const float avail = std::max(0.0f, top().right - ImGui::GetCursorScreenPos().x);
    const bool fixed_w = size.width >= 0 || s.fixed_width > 0;
    float w = size.width >= 0 ? size.width : s.fixed_width;
    glm::vec2 t{0, 0};
    if (!fixed_w) {
        t = fonts.measure(text, fs, 0, skin_->font_of(s));
        w = t.x + s.padding.horizontal();
        // A long text breaks into lines rather than run out of its group.
        if (s.word_wrap && w > avail && avail > s.padding.horizontal() + fs) {
            // With 200 available and a padding of 4 in all, a text 300 wide is measured again at
            // 196 and becomes taller. The condition also asks for room for more than the padding
            // and one font size, so a nearly full row does not squeeze the text into a sliver.
            w = avail;
            t = fonts.measure(text, fs, w - s.padding.horizontal(), skin_->font_of(s));
        }
    } else {
        // The wrap width stays at 1 or more when the padding eats up the width, because 0 is what
        // is passed here for text that does not wrap.
        t = fonts.measure(text, fs, s.word_wrap ? std::max(1.0f, w - s.padding.horizontal()) : 0,
                          skin_->font_of(s));
    }
    const float h = size.height >= 0     ? size.height
                    : s.fixed_height > 0 ? s.fixed_height
                                         : t.y + s.padding.vertical();
    return {w, h};
}

// ============================================================================================
// Labels, boxes, buttons
// ============================================================================================

void GuiContext::text_item(std::string_view text, const GuiStyle& style, gui::Size size) {
    // Only lays out and draws: there is no call to press, so a label does not mark its root as
    // interactive.
    if (!active("label")) return;
    ensure_root();
    prepare_item();
    const UiRect r = commit_item(item_size(text, style, size, false));
    if (style.background.a > 0 || !style.sprite.empty())
        emit_background(r, style, style.background);
    emit_text(r, text, style);
}

// Reports whether the button was pressed in this pass, by the pointer or by the runner, and fills
// hovered and held for the caller's choice of background. Both stay false for a disabled button.
bool GuiContext::press(const UiRect& r, uint32_t id, std::string_view text, bool* hovered,
                       bool* held) {
    *hovered = *held = false;
    const ImRect bb(r.x, r.y, r.right(), r.bottom());
    bool pressed = false;
    // ItemAdd comes first in the condition so that a disabled button is still registered with
    // ImGui. It returns false for a clipped item, so a button scrolled out of view skips
    // ButtonBehavior.
    if (ImGui::ItemAdd(bb, id) && enabled_) pressed = ImGui::ButtonBehavior(bb, id, hovered, held);
    if (!open_roots_.empty()) root().interactive = true;
    // The runner's tap by label: the first such button that shows in this pass.
    if (ui_.gui_click_pending_ && !click_consumed_ && text == ui_.gui_click_label_ &&
        !r.intersect(clip()).empty()) {
        // Keeps a second button with the same label from taking the same tap. A disabled match
        // uses up the tap too, but reports Disabled and is not pressed.
        click_consumed_ = true;
        ui_.gui_click_result_ =
            enabled_ ? UiSystem::GuiClick::Pressed : UiSystem::GuiClick::Disabled;
        pressed = pressed || enabled_;
    }
    if (pressed) changed_ = true;
    return pressed;
}

bool GuiContext::button_item(std::string_view text, const GuiStyle& style, gui::Size size) {
    if (!active("button")) return false;
    ensure_root();
    prepare_item();
    const UiRect r = commit_item(item_size(text, style, size, false));
    bool hovered, held;
    // Must come before the drawing, which reads both flags. Held is tested before hovered because
    // a held button is usually under the pointer as well.
    const bool pressed = press(r, child_id(text), text, &hovered, &held);
    emit_background(r, style,
                    held      ? style.active_background
                    : hovered ? style.hover_background
                              : style.background);
    emit_text(r, text, style);
    return pressed;
}

// ============================================================================================
// Text fields
// ============================================================================================

bool GuiContext::text_field(std::string& text, const GuiStyle& s, gui::Size size, int max_chars) {
    // ImGui edits a copy of the text in buffer_, while background, text and caret are drawn here
    // from the skin. Returns true only in a pass that changed the text.
    if (!active("text_field")) return false;
    ensure_root();
    prepare_item();
    Group& g = top();
    FontLibrary& fonts = ui_.fonts();
    const ImVec2 c = ImGui::GetCursorScreenPos();
    const float fs = skin_->font_size_of(s);
    // The text with its padding, but at least three font sizes, so an empty field at size 16 is
    // still 48 wide.
    const float natural =
        std::max(fonts.measure(text, fs, 0, skin_->font_of(s)).x + s.padding.horizontal(), fs * 3);
    float w = size.width >= 0 ? size.width : s.fixed_width;
    if (!(size.width >= 0 || s.fixed_width > 0)) {
        // A field without a width takes the room its row has left, like a flexible space,
        // and the whole width of a column.
        if (g.kind == Kind::Horizontal) {
            w = std::max(natural, flex_share(g.id));
            ++g.flex_count;
            // Adds the width actually taken, which is more than the share when the text needs more
            // room.
            g.flex_used += w;
        } else {
            w = std::max(natural, g.right - c.x);
        }
    }
    const float h = size.height >= 0     ? size.height
                    : s.fixed_height > 0 ? s.fixed_height
                                         : fs + s.padding.vertical();
    const UiRect r{c.x, c.y, w, h};
    const uint32_t id = child_id("field");
    bool edited = false, is_active = false, hovered = false;
    int caret = -1;
    // A disabled field skips ImGui's editing altogether and only reserves its space through
    // ItemSize, so the layout does not jump when it is switched on or off.
    if (enabled_) {
        // Room for what can be typed in one pass.
        buffer_.assign(text.begin(), text.end());
        // The current text, 1024 more bytes and the closing zero. ImGui writes into this memory
        // directly and cannot go past the size it is given.
        buffer_.resize(text.size() + 1025, '\0');
        // A negative max_chars means no limit, and then no callback is passed below either.
        FieldLimit limit{code_points(text), max_chars < 0 ? SIZE_MAX : std::size_t(max_chars)};
        ImFont* font = fonts.font_for(fs, skin_->font_of(s));
        // The label "##field" is the same for every field, so this id on the stack is what tells
        // them apart.
        ImGui::PushOverrideID(id);
        ImGui::PushFont(font);
        // Scales the font to the wanted size: 16 from a font of 32 gives 0.5. ImGui then places
        // clicks and caret by the same size that the text is drawn in. The scale stays with the
        // window, so it must go back to 1 below.
        ImGui::SetWindowFontScale(fs / font->FontSize);
        // Centres the single line vertically: a height of 30 at size 16 leaves 7 above it.
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                            ImVec2(s.padding.left, std::max(0.0f, (h - fs) * 0.5f)));
        edited = ImGui::InputTextEx("##field", nullptr, buffer_.data(), int(buffer_.size()),
                                    ImVec2(w, h),
                                    max_chars >= 0 ? ImGuiInputTextFlags_CallbackCharFilter : 0,
                                    max_chars >= 0 ? limit_chars : nullptr, &limit);
        is_active = ImGui::IsItemActive();
        hovered = ImGui::IsItemHovered();
        // The caret exists only while this field has the focus; otherwise it stays at -1 and no
        // caret is drawn.
        if (is_active)
            if (ImGuiInputTextState* st = ImGui::GetInputTextState(ImGui::GetItemID()))
                caret = st->Stb.cursor;
        ImGui::PopStyleVar();
        ImGui::SetWindowFontScale(1.0f);
        ImGui::PopFont();
        ImGui::PopID();
        // Copied back only after an edit, up to the first zero byte. This happens before
        // emit_text, so a typed character shows in the same pass.
        if (edited) {
            text.assign(buffer_.data());
            changed_ = true;
        }
    } else {
        ImGui::ItemSize(ImVec2(w, h));
    }
    if (!open_roots_.empty()) root().interactive = true;
    emit_background(r, s,
                    is_active ? s.active_background
                    : hovered ? s.hover_background
                              : s.background);
    emit_text(r, text, s);
    if (caret >= 0) {
        const UiRect inner = inset(r, s.padding);
        // The caret counts characters while the text is UTF-8 bytes, so it is converted first; the
        // width of the text before it then gives its place.
        const float x =
            inner.x + fonts.measure(std::string_view(text).substr(0, byte_of_char(text, caret)),
                                    fs, 0, skin_->font_of(s)).x;
        ui_.draw_list_.add_rect({x, inner.y + (inner.h - fs) * 0.5f, 1.5f, fs},
                                mul(s.text_color, tint_));
    }
    return edited;
}

// ============================================================================================
// Scroll views
// ============================================================================================

glm::vec2 GuiContext::begin_scroll_view(glm::vec2 scroll, gui::Size size, bool always_vertical) {
    // When the call is not allowed, the caller's position comes back unchanged and no group is
    // opened.
    if (!active("begin_scroll_view")) return scroll;
    ensure_root();
    prepare_item();
    const Group& parent = top();
    const ImVec2 c = ImGui::GetCursorScreenPos();
    const float w = size.width >= 0 ? size.width : std::max(1.0f, parent.right - c.x);
    // Inside another scroll view the parent's bottom is infinite, so there is no remaining height
    // to fill and 100 is used instead.
    const float h = size.height >= 0               ? size.height
                    : std::isfinite(parent.bottom) ? std::max(1.0f, parent.bottom - c.y)
                                                   : 100.0f;
    const uint32_t id = child_id("scroll");
    const GuiStyle& s = skin_->style("scrollview");
    // Drawn before the child window begins, so it is clipped by the parent and lies under the
    // content.
    if (s.background.a > 0 || !s.sprite.empty()) emit_background({c.x, c.y, w, h}, s, s.background);
    // The caller owns the position: set it only when it is not what we handed out, so that
    // the wheel and the bar move it in between.
    if (auto it = scroll_.find(id); it == scroll_.end() || it->second != scroll)
        ImGui::SetNextWindowScroll(ImVec2(std::max(0.0f, scroll.x), std::max(0.0f, scroll.y)));
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoNav;
    if (always_vertical) flags |= ImGuiWindowFlags_AlwaysVerticalScrollbar;
    ImGui::BeginChildEx(nullptr, id, ImVec2(w, h), false, flags);
    ImGuiWindow* win = ImGui::GetCurrentWindow();
    // Read after the child has begun, when ImGui has applied and clamped the requested scroll.
    const glm::vec2 now{win->Scroll.x, win->Scroll.y};
    // Remembered for the comparison in the next pass. If the wheel moved the view to 30 and the
    // caller passes 30 back, ImGui's scroll is left alone; if it passes 0, the view jumps to the
    // top.
    scroll_[id] = now;
    const ImVec2 cs = ImGui::GetCursorScreenPos();
    Group g;
    g.kind = Kind::Root;
    g.scroll = true;
    g.id = id;
    g.start = {c.x, c.y};
    // The cursor position already has the scroll subtracted, so the group's origin moves with the
    // content, while start keeps the view's outer corner.
    g.origin = {cs.x, cs.y};
    g.left = cs.x;
    g.top = cs.y;
    g.right = win->WorkRect.Max.x;
    g.bottom = INFINITY;  // the content may run on: no vertical flexible space
    ImGui::BeginGroup();
    groups_.push_back(g);
    if (!open_roots_.empty()) root().interactive = true;  // the wheel scrolls it
    return now;
}

// Closes a view only when it is the innermost group. With a row still open inside it, the call is
// logged and ignored, and the view stays open.
void GuiContext::end_scroll_view() {
    if (!active("end_scroll_view")) return;
    if (groups_.empty() || !top().scroll) {
        Log::write("interface: gui::end_scroll_view without begin_scroll_view; ignored");
        return;
    }
    pop_group();
}

// ============================================================================================
// Loose controls at rectangles
// ============================================================================================

void GuiContext::text_at(const UiRect& r, std::string_view text, const GuiStyle& style) {
    // Adds the origin, so the rectangle is relative to whatever is open around it.
    if (!active("label")) return;
    const glm::vec2 o = origin();
    const UiRect at{r.x + o.x, r.y + o.y, r.w, r.h};
    if (open_roots_.empty()) {
        // Outside every area: a root of its own for the drawing order, no ImGui window.
        Root loose;
        loose.kind = RootKind::Loose;
        loose.depth = depth_;
        // The index in roots_ serves as the sequence number, so two loose controls at the same
        // depth get different layers in the order of their calls. The root is not put on
        // open_roots_, so the next loose control makes its own.
        loose.seq = uint32_t(roots_.size());
        roots_.push_back(loose);
        ui_.draw_list_.set_layer({1, -depth_, 0, loose.seq});
    }
    if (style.background.a > 0 || !style.sprite.empty())
        emit_background(at, style, style.background);
    emit_text(at, text, style);
}

// Unlike a loose text, a loose button needs an ImGui window to receive the pointer, so it opens a
// real root and closes it again before returning.
bool GuiContext::button_at(const UiRect& r, std::string_view text, const GuiStyle& style) {
    if (!active("button")) return false;
    const glm::vec2 o = origin();
    const UiRect at{r.x + o.x, r.y + o.y, r.w, r.h};
    const bool loose = open_roots_.empty();
    uint32_t id;
    if (loose) {
        // An ImGui window of the button's own size, so that it blocks only itself.
        const std::string name =
            "##l" + std::to_string(component_key_) + "_" + std::to_string(loose_count_++);
        open_root(RootKind::Loose, name, at, {}, false);
        id = ImHashData(text.data(), text.size(),
                        ImGui::GetCurrentWindow()->ID);  // not the window's own
    } else {
        // In an open root without a group, the component's key seeds the hash, so equal labels in
        // two components get different ids.
        id =
            groups_.empty() ? ImHashData(text.data(), text.size(), component_key_) : child_id(text);
    }
    bool hovered, held;
    // ImGui takes id 0 as no id, so a hash that happens to be 0 becomes 1.
    const bool pressed = press(at, id ? id : 1, text, &hovered, &held);
    emit_background(at, style,
                    held      ? style.active_background
                    : hovered ? style.hover_background
                              : style.background);
    emit_text(at, text, style);
    // Comes after the drawing, because clip() and the layer depend on the root that is still open.
    if (loose) close_root();
    return pressed;
}

// Draws only, with the tint as its colour; no item is registered with ImGui, so it takes no
// pointer input.
void GuiContext::sprite_at(const UiRect& r, std::string_view sprite) {
    if (!active("sprite")) return;
    const glm::vec2 o = origin();
    const UiRect at{r.x + o.x, r.y + o.y, r.w, r.h};
    if (open_roots_.empty()) {
        Root loose;
        loose.kind = RootKind::Loose;
        loose.depth = depth_;
        loose.seq = uint32_t(roots_.size());
        roots_.push_back(loose);
        ui_.draw_list_.set_layer({1, -depth_, 0, loose.seq});
    }
    set_clip();
    const std::size_t i = ui_.draw_list_.add_sprite(at, sprite, tint_);
    ui_.draw_list_.at(i).dimmed = !enabled_;
}

}  // namespace engine
