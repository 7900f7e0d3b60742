// CanvasSliderColors: tints an image by a value along a list of colours (a health or charge
// bar going from red through yellow to green). The value is the slider on the same object
// (0 to 100), else the fill amount of the image on the same object (0 to 1).
#pragma once

#include <optional>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/value.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"

namespace game {

class CanvasSliderColors : public engine::Component {
  public:
    engine::CompRef<engine::Sprite> sprite;  // the image to colour
    std::vector<engine::Color> colors{{1, 0, 0, 1}, {1, 1, 0, 1}, {0, 1, 0, 1}};
    // Found on this object at start.
    engine::CompRef<engine::Slider> mBar;
    engine::CompRef<engine::Sprite> mSprite;

    void start() override;
    void update() override { refresh(); }

    // The colour for a fraction f along `colors` (f outside 0..1 gives the end colours);
    // nullopt with no colours or an f that is not a number.
    static std::optional<engine::Color> blend(const std::vector<engine::Color>& colors, float f);

    static void bind(engine::ClassBinder<CanvasSliderColors>& b);

  private:
    void refresh();
};

}  // namespace game
