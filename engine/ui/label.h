// Label: a text widget (captions, counters, the coin line) with font, size, colour and
// alignment in its rectangle, and a short highlight: a pulse of size and colour when its
// counter changes.
#pragma once

#include <string>

#include "engine/ui/widget.h"

namespace engine {

class Label : public Widget {
  public:
    std::string font;         // a font name; "" the default font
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

    Label();

    const std::string& text() const { return text_; }
    void set_text(const std::string& text);
    // Starts the highlight (again from the beginning when one runs).
    void highlight();
    // 0 to 1 and back while a highlight runs, else 0.
    float highlight_amount() const;
    // From highlight() until highlight_seconds later.
    bool highlighting() const;

    void draw(UiDrawList& list, const UiRect& rect, float scale) override;
    bool check_fields(std::string& field, std::string& error) const override;

    static void bind(ClassBinder<Label>& b);

  private:
    std::string text_;
    bool noted_ = false;  // the font library has seen text_
    double highlight_start_ = -1;  // ui_time() when it began; negative: none
};

}  // namespace engine
