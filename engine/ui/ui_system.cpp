// The interface's frame: presses to widgets, widget placement and drawing order, the
// immediate-mode pass around the components' on_gui.
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/gui_context.h"

namespace engine {

UiSystem::UiSystem(Engine& engine, FontLibrary& fonts)
    : engine_(engine), fonts_(fonts), gui_(std::make_unique<GuiContext>(*this)) {
    draw_list_.clear(screen_rect());
}

UiSystem::~UiSystem() = default;

void UiSystem::set_screen_size(int width, int height) {
    screen_w_ = std::max(1, width);
    screen_h_ = std::max(1, height);
}

// ============================================================================================
// Input
// ============================================================================================

void UiSystem::queue_pointer(int pointer, glm::vec2 pos, PointerPhase phase) {
    queued_.push_back({pointer, pos, phase});
    gui_->queue_pointer(pos, phase == PointerPhase::Move   ? -1
                             : phase == PointerPhase::Down ? 1
                                                           : 0);
}

void UiSystem::queue_wheel(float steps) {
    gui_->queue_wheel(steps);
}

void UiSystem::queue_text(std::string_view utf8) {
    fonts_.note(utf8);
    gui_->queue_text(utf8);
}

void UiSystem::queue_edit_key(EditKey key, bool down) {
    if (key != EditKey::Count) gui_->queue_key(key, down);
}

bool UiSystem::pointer_captured(int pointer) const {
    for (const Press& p : presses_)
        if (p.pointer == pointer) return World::resolve(p.widget) != nullptr;
    return false;
}

UiSystem::Press* UiSystem::press_of(int pointer) {
    for (Press& p : presses_)
        if (p.pointer == pointer) return &p;
    return nullptr;
}

namespace {

// The widget that handles a press landing on `hit`: the nearest from it upwards. One that
// is not interactable swallows the press.
Widget* handler_for(Widget* hit) {
    for (Object* o = hit ? &hit->object() : nullptr; o; o = o->parent()) {
        for (Widget* w : o->get_components<Widget>()) {
            if (!w->shown() || !w->handles_pointer()) continue;
            return w->interactable ? w : nullptr;
        }
    }
    return nullptr;
}

Widget* widget_of(ComponentId id) {
    return dynamic_cast<Widget*>(World::resolve(id));
}

}  // namespace

void UiSystem::pointer_event(const QueuedPointer& e) {
    const PointerEvent ev{e.pointer, e.pos};
    Press* held = press_of(e.pointer);
    if (e.phase == PointerPhase::Down) {
        focus_.clear();  // pointing again: the keyboard's highlight goes
        if (held) {  // the release was lost: the old press ends where it was
            if (Widget* w = widget_of(held->widget)) w->pointer_up({e.pointer, held->pos}, false);
            presses_.erase(presses_.begin() + (held - presses_.data()));
        }
        Widget* w = handler_for(widget_at(e.pos));
        if (!w) return;
        presses_.push_back({e.pointer, w->id(), e.pos});
        w->pointer_down(ev);
        return;
    }
    if (!held) return;
    held->pos = e.pos;
    Widget* w = widget_of(held->widget);
    if (e.phase == PointerPhase::Move) {
        if (w) w->pointer_drag(ev);
        return;
    }
    // A tap counts when the finger leaves the screen over the widget it pressed.
    const bool inside = w && handler_for(widget_at(e.pos)) == w;
    presses_.erase(presses_.begin() + (held - presses_.data()));
    if (w) w->pointer_up(ev, inside);
}

void UiSystem::dispatch_input() {
    placing_ = true;
    new_geometry();
    if (!queued_.empty()) {
        sort_widgets();
        // Handlers may queue more (a button that simulates another press): take this batch.
        std::vector<QueuedPointer> batch;
        batch.swap(queued_);
        for (const QueuedPointer& e : batch) {
            pointer_event(e);
            new_geometry();  // an operation may have moved or hidden widgets
        }
    }
    // Presses that go on tick once a frame; one whose widget went away ends without a release.
    for (std::size_t i = 0; i < presses_.size();) {
        Widget* w = widget_of(presses_[i].widget);
        if (!w || !w->accepts_press()) {
            presses_.erase(presses_.begin() + long(i));
            if (w) w->pointer_cancel();
            continue;
        }
        const ComponentId id = presses_[i].widget;
        w->pointer_held();
        // The tick may have ended presses (or this one): find our place again.
        auto it = std::find_if(presses_.begin(), presses_.end(),
                               [&](const Press& p) { return p.widget == id; });
        i = it == presses_.end() ? i : std::size_t(it - presses_.begin()) + 1;
    }
    new_geometry();
    placing_ = false;
}

void UiSystem::dispatch_keys() {
    if (gui_->editing_text()) return;
    focus_.navigate(*this, engine_.input());
}

// ============================================================================================
// Widgets: registration, placement, order
// ============================================================================================

void UiSystem::add_widget(Widget& w) {
    if (std::find(widgets_.begin(), widgets_.end(), &w) == widgets_.end()) widgets_.push_back(&w);
    order_dirty_ = true;
}

void UiSystem::remove_widget(Widget& w) {
    widgets_.erase(std::remove(widgets_.begin(), widgets_.end(), &w), widgets_.end());
    order_.erase(std::remove(order_.begin(), order_.end(), &w), order_.end());
    for (std::size_t i = 0; i < presses_.size(); ++i)
        if (World::resolve(presses_[i].widget) == &w) {
            presses_.erase(presses_.begin() + long(i));
            w.pointer_cancel();
            break;
        }
    order_dirty_ = true;
}

UiSystem::Frame UiSystem::default_frame() const {
    Frame f;
    f.scale = Canvas::scale_for(1280, 720, 0.5f, float(screen_w_), float(screen_h_));
    f.rect = {0, 0, float(screen_w_) / f.scale, float(screen_h_) / f.scale};
    return f;
}

UiSystem::Role UiSystem::role_of(const Component& c) {
    const ClassInfo* info = &c.class_info();
    if (auto it = roles_.find(info); it != roles_.end()) return it->second;
    const Role r = dynamic_cast<const Widget*>(&c)   ? Role::Widget
                   : dynamic_cast<const Canvas*>(&c) ? Role::Canvas
                                                     : Role::Other;
    roles_.emplace(info, r);
    return r;
}

UiSystem::Frame UiSystem::frame_of(Widget& w) {
    if (w.placed_gen_ == geometry_gen_) return {w.placed_, w.placed_scale_, w.placed_order_};
    // The object's components were looked over before and the tree has not changed since:
    // no canvas on it and this its first widget.
    if (w.scanned_clock_ == Object::structure_clock() && w.scanned_clock_ != 0)
        return place(w.object(), &w);
    return frame_of(w.object());
}

UiSystem::Frame UiSystem::frame_of(const Object& o) {
    Frame f;
    const Canvas* canvas = nullptr;
    Widget* w = nullptr;
    for (Component* c : o.components()) {
        const Role r = role_of(*c);
        if (r == Role::Canvas && !canvas) canvas = static_cast<const Canvas*>(c);
        if (r == Role::Widget && !w) w = static_cast<Widget*>(c);
    }
    if (canvas) {
        f.scale = canvas->scale_for(float(screen_w_), float(screen_h_));
        f.rect = {0, 0, float(screen_w_) / f.scale, float(screen_h_) / f.scale};
        f.order = canvas->sort_order;
        return f;
    }
    if (w) w->scanned_clock_ = Object::structure_clock();
    return place(o, w);
}

UiSystem::Frame UiSystem::place(const Object& o, Widget* w) {
    Frame f;
    if (w && w->placed_gen_ == geometry_gen_)
        return {w->placed_, w->placed_scale_, w->placed_order_};
    const Frame parent = o.parent() ? frame_of(*o.parent()) : default_frame();
    f.scale = parent.scale;
    f.order = parent.order;
    const glm::vec3 lp = o.local_position();
    if (!w) {
        // A plain object between widgets: its parent's rectangle, moved by its position.
        f.rect = parent.rect;
        f.rect.x += lp.x;
        f.rect.y -= lp.y;
        return f;
    }
    const glm::vec3 ls = o.local_scale();
    const UiRect& p = parent.rect;
    // Most widgets stay where they were: the same inputs as the last placement give its rect
    // without reading the alignment names again.
    Widget::Laid& laid = w->laid_;
    if (w->placed_gen_ != 0 && laid.parent == p && laid.pos == lp && laid.scale == ls &&
        laid.width == w->width && laid.height == w->height && laid.anchor == w->anchor &&
        laid.pivot == w->pivot) {
        f.rect = w->placed_;
        w->placed_scale_ = f.scale;
        w->placed_order_ = f.order;
        w->placed_gen_ = geometry_gen_;
        return f;
    }
    laid = {p, lp, ls, w->width, w->height, w->anchor, w->pivot};
    const glm::vec2 pv = align_point(align_from_name(w->pivot).value_or(UiAlign::MiddleCenter));
    glm::vec2 size, at;
    if (w->anchor == "stretch") {
        size = {std::max(0.0f, p.w + w->width), std::max(0.0f, p.h + w->height)};
        // The grown rectangle keeps the parent's centre; the pivot point is where it scales.
        const glm::vec2 min{p.x - w->width * 0.5f, p.y - w->height * 0.5f};
        at = min + pv * size;
    } else {
        size = {w->width, w->height};
        const glm::vec2 a = align_point(align_from_name(w->anchor).value_or(UiAlign::MiddleCenter));
        at = p.min() + a * glm::vec2(p.w, p.h);
    }
    at += glm::vec2(lp.x, -lp.y);  // local positions point up; the screen's y runs down
    size *= glm::vec2(std::abs(ls.x), std::abs(ls.y));
    f.rect = {at.x - pv.x * size.x, at.y - pv.y * size.y, size.x, size.y};
    w->placed_ = f.rect;
    w->placed_scale_ = f.scale;
    w->placed_order_ = f.order;
    w->placed_gen_ = geometry_gen_;
    return f;
}

UiRect UiSystem::rect_of(const Object& o) {
    if (!placing_) new_geometry();  // between frames anything may have moved
    const Frame f = frame_of(o);
    return {f.rect.x * f.scale, f.rect.y * f.scale, f.rect.w * f.scale, f.rect.h * f.scale};
}

float UiSystem::scale_of(const Object& o) {
    if (!placing_) new_geometry();
    return frame_of(o).scale;
}

void UiSystem::sort_widgets() {
    // Back to front: canvases by sort order, then the hierarchy depth first in creation
    // order (later siblings draw over earlier ones), then components in their object's order.
    if (widgets_.empty()) {  // a scene without an interface pays nothing for it
        order_.clear();
        sorted_.clear();
        order_dirty_ = false;
        return;
    }
    // Objects made or destroyed elsewhere (shards, food) leave the others' order as it was:
    // only a new parent moves a widget among the rest.
    bool keep = !order_dirty_ && sorted_clock_ == Object::parent_clock();
    for (std::size_t i = 0; keep && i < sorted_.size(); ++i)
        keep = frame_of(*sorted_[i].w).order == sorted_[i].order;
    if (!keep) sort_all();
    order_.clear();
    for (const Sorted& s : sorted_)
        if (s.w->shown()) order_.push_back(s.w);
}

void UiSystem::sort_all() {
    // All registered widgets, shown or not: their places are unique, so the shown ones keep
    // the same order whichever are left out, and showing one needs no new sort.
    const std::vector<Object*> roots = engine_.world().roots();
    std::size_t n = 0;
    for (Widget* w : widgets_) {
        if (n == sort_entries_.size()) sort_entries_.emplace_back();
        SortEntry& e = sort_entries_[n++];
        e.w = w;
        e.order = frame_of(*w).order;
        e.path.clear();
        const Object* o = &w->object();
        const auto& comps = o->components();
        e.path.push_back(uint32_t(std::find(comps.begin(), comps.end(), w) - comps.begin()));
        for (; o->parent(); o = o->parent()) {
            const auto& sib = o->parent()->children();
            e.path.push_back(uint32_t(std::find(sib.begin(), sib.end(), o) - sib.begin()));
        }
        e.path.push_back(uint32_t(std::find(roots.begin(), roots.end(), o) - roots.begin()));
        std::reverse(e.path.begin(), e.path.end());
    }
    std::sort(sort_entries_.begin(), sort_entries_.begin() + long(n),
              [](const SortEntry& a, const SortEntry& b) {
                  if (a.order != b.order) return a.order < b.order;
                  return a.path < b.path;
              });
    sorted_.clear();
    for (std::size_t i = 0; i < n; ++i)
        sorted_.push_back({sort_entries_[i].w, sort_entries_[i].order});
    sorted_clock_ = Object::parent_clock();
    order_dirty_ = false;
}

const std::vector<Widget*>& UiSystem::widgets_in_order() {
    if (!placing_) new_geometry();
    sort_widgets();
    return order_;
}

Widget* UiSystem::widget_at(glm::vec2 pos) {
    const bool was = placing_;
    if (!placing_) new_geometry();
    placing_ = true;  // one placement for the whole search
    // Between passes the hierarchy may have changed under the last order.
    if (order_dirty_ || !was) sort_widgets();
    Widget* hit = nullptr;
    for (auto it = order_.rbegin(); it != order_.rend() && !hit; ++it) {
        Widget* w = *it;
        if (w->raycast_target && w->shown() && rect_of(w->object()).contains(pos)) hit = w;
    }
    placing_ = was;
    return hit;
}

// ============================================================================================
// The interface pass
// ============================================================================================

GuiSkin* UiSystem::skin(std::string_view name) {
    if (auto it = skins_.find(name); it != skins_.end()) return it->second.get();
    std::string error;
    std::unique_ptr<GuiSkin> s;
    // Names only, never paths: a skin name from a scene cannot reach outside the folder.
    if (name.empty() || name.find_first_of("/\\") != std::string_view::npos || name.front() == '.')
        error = "\"" + std::string(name) + "\" is not a skin name";
    else
        s = GuiSkin::from_file(
            engine_.scenes().data_dir() / "skins" / (std::string(name) + ".json"), error);
    if (!s) Log::write("interface: skin " + std::string(name) + ": " + error);
    GuiSkin* out = s.get();
    skins_[std::string(name)] = std::move(s);  // a failure is remembered too: one line only
    return out;
}

void UiSystem::request_gui_click(std::string label) {
    gui_click_label_ = std::move(label);
    gui_click_pending_ = true;
    gui_click_result_ = GuiClick::None;
}

void UiSystem::begin_gui() {
    ++frame_;
    if (!scanned_data_) {
        scanned_data_ = true;
        // Every text the scenes carry gets its glyphs before it first shows.
        if (!engine_.scenes().data_dir().empty()) fonts_.note_files(engine_.scenes().data_dir());
    }
    // Baking is the dearest step of an engine's start: it waits until something draws or
    // measures text (the window's painter, an immediate-mode pass), then keeps up between frames.
    if (fonts_.built()) fonts_.rebuild_if_needed();
    placing_ = true;
    new_geometry();
    draw_list_.clear(screen_rect());
    sort_widgets();
    for (Widget* w : order_) {
        const Frame f = frame_of(*w);
        draw_list_.set_layer({0, f.order, 0, 0});
        draw_list_.set_clip(screen_rect());
        const UiRect r{f.rect.x * f.scale, f.rect.y * f.scale, f.rect.w * f.scale,
                       f.rect.h * f.scale};
        w->draw(draw_list_, r, f.scale);
    }
    placing_ = false;
    gui_texts_.clear();
    // Nothing draws and no press is waiting: the immediate-mode frame would be empty.
    gui_pass_ = gui_click_pending_ || engine_.world().has_gui_components();
    if (gui_pass_) gui_->begin_pass();
}

void UiSystem::end_gui() {
    if (gui_pass_) gui_->end_pass();
    draw_list_.sort();
    // Texts drawn for the first time bring their characters to the next frame's atlas.
    for (std::size_t i = 0; i < draw_list_.size(); ++i)
        if (draw_list_[i].kind == UiCmdKind::Text)
            fonts_.note(draw_list_[i].text, draw_list_[i].font);
    new_geometry();
}

void UiSystem::before_gui(Component& c) {
    gui_->before_component(c);
}

void UiSystem::after_gui(Component& c) {
    gui_->after_component(c);
}

}  // namespace engine
