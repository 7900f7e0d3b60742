// Sprite: an image widget by sprite name, tinted, optionally filled only in part (a loading
// bar, a cool-down ring) by a fill amount 0 to 1 in a fill direction.
#pragma once

#include <string>

#include "engine/ui/ui_geometry.h"
#include "engine/ui/widget.h"

namespace engine {

class Sprite : public Widget {
  public:
    std::string sprite;  // the image's name; "" a flat rectangle of the colour
    Color color{1, 1, 1, 1};
    // "none" (whole image), "horizontal", "vertical" or "radial".
    std::string fill_method = "none";
    // Where the fill starts: "left"/"right" (horizontal), "bottom"/"top" (vertical), any of the
    // four for radial fills; "" the usual start (left, bottom, top).
    std::string fill_origin;
    bool fill_clockwise = true;  // radial fills

    // 0 to 1 (values outside are clamped).
    float fill_amount() const { return fill_amount_; }
    void set_fill_amount(float amount);
    SpriteFill fill() const;

    void draw(UiDrawList& list, const UiRect& rect, float scale) override;
    bool check_fields(std::string& field, std::string& error) const override;

    // Scene check shared with the other filled widgets.
    static bool check_fill(std::string_view method, std::string_view origin, std::string& error);
    // The fill that the names describe (unknown names: no fill).
    static SpriteFill fill_of(std::string_view method, std::string_view origin, bool clockwise,
                              float amount);

    static void bind(ClassBinder<Sprite>& b);

  private:
    float fill_amount_ = 1.0f;
};

}  // namespace engine
