// The keyboard's focus: which buttons it visits, in which order, and where an arrow leads.
#include "engine/ui/key_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

const Object* canvas_of(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        if (p->get_component<Canvas>()) return p;
    return nullptr;
}

bool under(const Object& o, const Object& root) {
    for (const Object* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

// A window's shade: a shown widget stretched over the whole screen that takes no presses, as
// the end screen's and the pause window's are. What it dims is no longer what the player is at.
bool is_shade(UiSystem& ui, const Widget& w) {
    if (w.handles_pointer() || w.anchor != "stretch") return false;
    const UiRect r = ui.rect_of(w.object());
    const UiRect s = ui.screen_rect();
    return r.x <= s.x + 1 && r.y <= s.y + 1 && r.x + r.w >= s.x + s.w - 1 &&
           r.y + r.h >= s.y + s.h - 1;
}

struct Placed {
    Button* button;
    glm::vec2 centre;
    float top, height;
};

}  // namespace

bool KeyFocus::takes_focus(const Button& b) {
    return b.accepts_press() && b.hold_operation.empty() && b.release_operation.empty();
}

std::vector<Button*> KeyFocus::candidates(UiSystem& ui) {
    // Drawing order runs back to front: the last focusable button is on the topmost canvas.
    std::vector<Button*> all;
    struct Shade {
        const Object* object;
        std::size_t buttons_before;
    };
    std::vector<Shade> shades;
    for (Widget* w : ui.widgets_in_order()) {
        if (auto* b = dynamic_cast<Button*>(w); b && takes_focus(*b))
            all.push_back(b);
        else if (is_shade(ui, *w))
            shades.push_back({&w->object(), all.size()});
    }
    if (all.empty()) return all;
    // The topmost window with a button wins over whatever canvas draws higher (a level's end
    // screen over the pet's pause button): the buttons the shade holds, else those drawn over
    // it among its parent's. Without a window, the topmost canvas.
    std::vector<Button*> scope;
    for (auto s = shades.rbegin(); s != shades.rend() && scope.empty(); ++s) {
        for (Button* b : all)
            if (under(b->object(), *s->object)) scope.push_back(b);
        if (const Object* parent = s->object->parent(); scope.empty() && parent)
            for (std::size_t i = s->buttons_before; i < all.size(); ++i)
                if (under(all[i]->object(), *parent)) scope.push_back(all[i]);
    }
    if (scope.empty()) {
        const Object* top = canvas_of(all.back()->object());
        for (Button* b : all)
            if (canvas_of(b->object()) == top) scope.push_back(b);
    }
    std::vector<Placed> placed;
    for (Button* b : scope) {
        const UiRect r = ui.rect_of(b->object());
        placed.push_back({b, r.center(), r.y, r.h});
    }
    // Rows: a button whose middle lies within the height of the row's first belongs to it.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.centre.y < b.centre.y; });
    std::vector<Button*> out;
    for (std::size_t i = 0; i < placed.size();) {
        std::size_t j = i + 1;
        const float row_bottom = placed[i].top + placed[i].height;
        while (j < placed.size() && placed[j].centre.y <= row_bottom)
            ++j;
        std::stable_sort(placed.begin() + long(i), placed.begin() + long(j),
                         [](const Placed& a, const Placed& b) { return a.centre.x < b.centre.x; });
        for (std::size_t k = i; k < j; ++k)
            out.push_back(placed[k].button);
        i = j;
    }
    return out;
}

Button* KeyFocus::focused() const {
    auto* b = dynamic_cast<Button*>(World::resolve(focus_));
    return b && takes_focus(*b) ? b : nullptr;
}

void KeyFocus::set(Button* b) {
    focus_ = b ? b->id() : ComponentId{};
}

void KeyFocus::navigate(UiSystem& ui, const Input& input) {
    const bool tab = input.key_down(Key::Tab);
    const bool enter = input.key_down(Key::Return);
    glm::vec2 arrow{0.0f};
    if (input.key_down(Key::Right)) arrow = {1, 0};
    if (input.key_down(Key::Left)) arrow = {-1, 0};
    if (input.key_down(Key::Down)) arrow = {0, 1};
    if (input.key_down(Key::Up)) arrow = {0, -1};
    Button* now = focused();
    if (!now) focus_ = {};  // gone, hidden or disabled: nothing stays highlighted
    // Arrows only move a focus the player already took with Tab: in a level they steer.
    if (!tab && !enter && (arrow == glm::vec2(0.0f) || !now)) return;

    if (enter) {
        if (now) {
            std::string error;
            now->click(error);
        }
        return;
    }
    const std::vector<Button*> order = candidates(ui);
    if (order.empty()) return;
    const auto at = std::find(order.begin(), order.end(), now);
    if (tab) {
        const bool back = input.key(Key::LeftShift) || input.key(Key::RightShift);
        if (at == order.end()) {
            set(back ? order.back() : order.front());
            return;
        }
        const long i = long(at - order.begin()), n = long(order.size());
        set(order[std::size_t(((back ? i - 1 : i + 1) % n + n) % n)]);
        return;
    }
    if (at == order.end()) {  // the focus is on a canvas now covered: start on the top one
        set(order.front());
        return;
    }
    // The nearest button that way, a sideways step costing twice a straight one.
    const glm::vec2 from = ui.rect_of(now->object()).center();
    Button* best = nullptr;
    float best_cost = std::numeric_limits<float>::infinity();
    for (Button* b : order) {
        if (b == now) continue;
        const glm::vec2 d = ui.rect_of(b->object()).center() - from;
        const float along = d.x * arrow.x + d.y * arrow.y;
        if (along <= 0.5f) continue;
        const float across = std::abs(d.x * arrow.y - d.y * arrow.x);
        const float cost = along + 2.0f * across;
        if (cost < best_cost) best_cost = cost, best = b;
    }
    if (best) set(best);
}

}  // namespace engine
