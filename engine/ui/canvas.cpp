// The canvas's scale.
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Canvas::bind(ClassBinder<Canvas>& b) {
    b.field("reference_width", &Canvas::reference_width)
        .field("reference_height", &Canvas::reference_height)
        .field("screen_match_mode", &Canvas::screen_match_mode)
        .field("match", &Canvas::match)
        .field("sort_order", &Canvas::sort_order)
        .check(&Canvas::check_fields);
}

bool Canvas::check_fields(std::string& field, std::string& error) const {
    // The negated comparison refuses NaN along with zero and negatives; infinity needs the
    // separate test. The comma expression fills both outputs and then returns false.
    if (!(reference_width > 0) || !std::isfinite(reference_width))
        return field = "reference_width", error = "must be above 0", false;
    if (!(reference_height > 0) || !std::isfinite(reference_height))
        return field = "reference_height", error = "must be above 0", false;
    if (screen_match_mode != "match_width_or_height" && screen_match_mode != "expand" &&
        screen_match_mode != "shrink")
        return field = "screen_match_mode",
               error = "wants \"match_width_or_height\", \"expand\" or \"shrink\"", false;
    if (!(match >= 0 && match <= 1)) return field = "match", error = "must be 0 to 1", false;
    return true;
}

float Canvas::scale_for(float screen_w, float screen_h) const {
    // These two modes ignore match; any other mode name goes by the blend below.
    if (screen_match_mode == "expand" || screen_match_mode == "shrink")
        return fit_scale(reference_width, reference_height, screen_match_mode == "shrink",
                         screen_w, screen_h);
    return scale_for(reference_width, reference_height, match, screen_w, screen_h);
}

float Canvas::fit_scale(float ref_w, float ref_h, bool grow, float screen_w, float screen_h) {
    if (!(ref_w > 0) || !(ref_h > 0) || !(screen_w > 0) || !(screen_h > 0)) return 1.0f;
    // A 1920 × 1200 screen against 1280 × 720 gives 1.5 across and about 1.67 down. Expand takes
    // 1.5, which leaves spare room down; shrink takes 1.67, which cuts the sides.
    const float across = screen_w / ref_w, down = screen_h / ref_h;
    return grow ? std::max(across, down) : std::min(across, down);
}

float Canvas::scale_for(float ref_w, float ref_h, float match, float screen_w, float screen_h) {
    // Sizes that are zero, negative or NaN have no usable ratio or logarithm, so the scale falls
    // back to 1.
    if (!(ref_w > 0) || !(ref_h > 0) || !(screen_w > 0) || !(screen_h > 0)) return 1.0f;
    // clamp would let NaN through, so a match that is not finite counts as halfway.
    const float m = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.5f;
    const float lw = std::log2(screen_w / ref_w), lh = std::log2(screen_h / ref_h);
    // A 2560 × 720 screen against 1280 × 720 has logarithms 1 and 0. Halfway gives 2 to the power
    // 0.5, about 1.41, whose square matches the doubled area; a plain average would give 1.5.
    return std::exp2(lw + (lh - lw) * m);
}

}  // namespace engine
