// ProgressBar: a bar filled by a value 0 to 1 (the loading bar, a hunger meter) over its
// background, in a fill direction.
#pragma once

#include <string>

#include "engine/ui/widget.h"

namespace engine {

class ProgressBar : public Widget {
  public:
    std::string background_sprite;  // "" a flat rectangle
    Color background_color{0.15f, 0.15f, 0.15f, 0.8f};
    std::string fill_sprite;
    Color fill_color{0.3f, 0.8f, 0.3f, 1};
    std::string fill_method = "horizontal";  // as Sprite: "horizontal", "vertical", "radial"
    std::string fill_origin;                 // as Sprite; "" the usual start

    ProgressBar();

    // 0 to 1 (values outside are clamped).
    float value() const { return value_; }
    void set_value(float v);

    void draw(UiDrawList& list, const UiRect& rect, float scale) override;
    bool check_fields(std::string& field, std::string& error) const override;

    static void bind(ClassBinder<ProgressBar>& b);

  private:
    float value_ = 0.0f;
};

}  // namespace engine
