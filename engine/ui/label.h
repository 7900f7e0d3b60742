// Label: a text widget (captions, counters, the coin line) with font, size, colour and
// alignment in its rectangle, a short highlight (a pulse of size and colour when its counter
// changes) and numbers that count to a new value on screen while the text holds it at once.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/widget.h"

namespace engine {

class Label : public Widget {
  public:
    std::string font;         // "title" (rounded, for headings and big numbers), "body" or ""
    float font_size = 24.0f;  // reference pixels (scaled with the canvas)
    Color color{1, 1, 1, 1};
    std::string alignment = "middle_center";  // where the text sits in the rectangle
    bool bold = false;
    bool wrap = false;  // break lines at the rectangle's width
    // The highlight: for highlight_seconds (unscaled seconds, so also while paused) the label
    // swells about its pivot to highlight_scale times its size and back, its colour blending
    // towards highlight_color on the way.
    float highlight_seconds = 0.5f;
    float highlight_scale = 1.3f;
    Color highlight_color{1.0f, 0.85f, 0.2f, 1.0f};
    // Above 0: when a new text changes the numbers the player saw, the drawn numbers run from
    // the old values to the new ones over this many unscaled seconds (easing out). Only the
    // drawing: text() is the new text at once.
    float count_up = 0.0f;

    Label();

    const std::string& text() const { return text_; }
    void set_text(const std::string& text);
    // Starts the highlight (again from the beginning when one runs).
    void highlight();
    // 0 to 1 and back while a highlight runs, else 0.
    float highlight_amount() const;
    // From highlight() until highlight_seconds later.
    bool highlighting() const;
    // The text as drawn now: text() with its numbers on their way while they count.
    std::string drawn_text() const;
    bool counting() const;

    void draw(UiDrawList& list, const UiRect& rect, float scale) override;
    bool check_fields(std::string& field, std::string& error) const override;

    static void bind(ClassBinder<Label>& b);

  private:
    void start_count(const std::string& next);

    std::string text_;
    bool noted_ = false;  // the font library has seen text_
    bool drawn_ = false;  // text_ has been on screen: a change from it may count
    // The count: the numbers it runs from (one per run of digits of text_) and since when.
    std::vector<long long> count_from_;
    double count_start_ = -1;
    double highlight_start_ = -1;  // ui_time() when it began; negative: none
};

}  // namespace engine
