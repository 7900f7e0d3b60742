// Canvas: the root of a tree of widgets. It covers the whole screen and sets the reference
// resolution its widgets are laid out in, scaled to the real screen, and its drawing order.
// Widgets without a canvas above them use a 1280 × 720 canvas matching halfway.
#pragma once

#include <string>

#include "engine/core/class_db.h"
#include "engine/core/component.h"

namespace engine {

class Canvas : public Component {
  public:
    float reference_width = 1280.0f;  // pixels the layout is written for (above 0)
    float reference_height = 720.0f;
    // How the reference area meets a screen of another shape:
    //   "match_width_or_height": by `match` below;
    //   "expand": the whole reference area shows, the screen adding room across or down, so
    //             a layout that fits 1280 × 720 fits every screen;
    //   "shrink": the reference area covers the screen, cut across or down.
    std::string screen_match_mode = "match_width_or_height";
    // 0 scales with the screen's width, 1 with its height, between: a blend (logarithmic, so
    // 0.5 keeps the area right on screens of another shape).
    float match = 0.5f;
    int sort_order = 0;  // higher canvases draw over lower ones

    // Screen pixels per reference pixel on a `screen_w` × `screen_h` screen.
    float scale_for(float screen_w, float screen_h) const;
    static float scale_for(float ref_w, float ref_h, float match, float screen_w, float screen_h);
    // The same for "expand" (`grow` false: the smaller ratio) and "shrink" (true).
    static float fit_scale(float ref_w, float ref_h, bool grow, float screen_w, float screen_h);

    bool check_fields(std::string& field, std::string& error) const;
    static void bind(ClassBinder<Canvas>& b);
};

}  // namespace engine
