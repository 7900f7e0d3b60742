// Filling and ordering the frame's draw commands.
#include "engine/ui/ui_draw_list.h"

#include <algorithm>
#include <numeric>

namespace engine {

// Collects one frame's draw commands and works out the order to draw them in. The add functions
// take a slot from next(), which stamps it with the current layer and clip, and then fill in their
// own fields. A frame runs clear(), then layer, clip and adds, then sort(); order() is empty until
// that sort and does not list commands added after it.
void UiDrawList::clear(const UiRect& screen) {
    size_ = 0;
    order_.clear();
    layer_ = {};
    screen_ = clip_ = screen;
}

UiDrawCmd& UiDrawList::next(UiCmdKind kind, const UiRect& r, Color color) {
    // Slots left from earlier frames are reused, so each field is reset below; a new field in
    // UiDrawCmd needs its reset here too.
    if (size_ == cmds_.size()) cmds_.emplace_back();
    UiDrawCmd& c = cmds_[size_];
    c.kind = kind;
    c.rect = r;
    c.clip = clip_;
    c.color = color;
    c.dimmed = false;
    c.sprite.clear();
    c.fill = {};
    c.scale = 1;
    c.text.clear();
    c.font.clear();
    c.font_size = 16;
    c.align = UiAlign::UpperLeft;
    c.bold = c.wrap = false;
    c.layer = layer_;
    c.seq = uint32_t(size_);
    ++size_;
    return c;
}

std::size_t UiDrawList::add_rect(const UiRect& r, Color color) {
    next(UiCmdKind::Rect, r, color);
    return size_ - 1;
}

std::size_t UiDrawList::add_sprite(const UiRect& r, std::string_view sprite, Color color,
                                   const SpriteFill& fill, float scale) {
    UiDrawCmd& c = next(UiCmdKind::Sprite, r, color);
    c.sprite.assign(sprite);
    c.fill = fill;
    c.scale = scale;
    return size_ - 1;
}

std::size_t UiDrawList::add_text(const UiRect& r, std::string_view text, const UiTextStyle& style,
                                 Color color) {
    UiDrawCmd& c = next(UiCmdKind::Text, r, color);
    c.text.assign(text);
    c.font.assign(style.font);
    c.font_size = style.size;
    c.align = style.align;
    c.bold = style.bold;
    c.wrap = style.wrap;
    return size_ - 1;
}

void UiDrawList::sort() {
    // Only indices are sorted, so the ones the add functions returned still hold.
    order_.resize(size_);
    std::iota(order_.begin(), order_.end(), 0u);
    const auto before = [this](uint32_t a, uint32_t b) {
        const UiDrawCmd &x = cmds_[a], &y = cmds_[b];
        if (x.layer != y.layer) return x.layer < y.layer;
        return x.seq < y.seq;
    };
    // Widgets are drawn in their order already and most frames add nothing above them: a
    // look costs less than a sort that would move nothing.
    if (!std::is_sorted(order_.begin(), order_.end(), before))
        std::stable_sort(order_.begin(), order_.end(), before);
}

std::vector<std::string> UiDrawList::texts() const {
    std::vector<std::string> out;
    // Stops at size_, as slots after it may hold texts of earlier frames.
    for (std::size_t i = 0; i < size_; ++i)
        if (cmds_[i].kind == UiCmdKind::Text) out.push_back(cmds_[i].text);
    return out;
}

}  // namespace engine
