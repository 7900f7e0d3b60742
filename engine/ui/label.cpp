// The label's text, drawing and highlight.
#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/font_library.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// Runs of digits longer than this are not numbers anyone watches count (and would overflow).
constexpr std::size_t kMaxDigits = 15;

// One unbroken stretch of digits. `at` and `length` are byte positions in the scanned string, so
// drawn_text can swap the number and keep the words around it.
struct DigitRun {
    std::size_t at, length;
    long long value;
};

// Signs, points and separators are not digits, so they stay in the text between runs: "Coins
// 12/50" gives {6, 2, 12} and {9, 2, 50}, and "1,250" gives two runs, 1 and 250.
std::vector<DigitRun> digit_runs(std::string_view s) {
    std::vector<DigitRun> out;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] < '0' || s[i] > '9') {
            ++i;
            continue;
        }
        std::size_t j = i;
        long long v = 0;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            // Digits past the limit are still stepped over but no longer added, so v cannot
            // overflow and the run keeps its true length.
            if (j - i < kMaxDigits) v = v * 10 + (s[j] - '0');
            ++j;
        }
        // No run of digits can yield -1, so start_count reads a negative value as a number that
        // cannot be counted.
        out.push_back({i, j - i, j - i <= kMaxDigits ? v : -1});
        i = j;
    }
    return out;
}

}  // namespace

void Label::bind(ClassBinder<Label>& b) {
    Widget::bind_placement(b);
    // Writing "text" goes through set_text, so a bound write also starts the count and notes the
    // glyphs.
    b.property("text", &Label::text, &Label::set_text)
        .field("font", &Label::font)
        .field("font_size", &Label::font_size)
        .field("color", &Label::color)
        .field("alignment", &Label::alignment)
        .field("bold", &Label::bold)
        .field("wrap", &Label::wrap)
        .field("highlight_seconds", &Label::highlight_seconds)
        .field("highlight_scale", &Label::highlight_scale)
        .field("highlight_color", &Label::highlight_color)
        .field("count_up", &Label::count_up)
        .property("drawn_text", &Label::drawn_text)
        .property("counting", &Label::counting)
        .property("highlighting", &Label::highlighting)
        .method("highlight", &Label::highlight);
}

Label::Label() {
    width = 300;
    height = 40;
    raycast_target = false;  // captions let presses through to what they label
}

void Label::set_text(const std::string& text) {
    // Counters rewrite their text every frame; the same text needs no new glyphs.
    if (noted_ && text == text_) return;
    // Must come before text_ changes: start_count compares the new text with the old one and works
    // out what is on screen from it.
    start_count(text);
    text_ = text;
    // Glyphs the atlas lacks are baked before this frame's drawing.
    UiSystem* s = ui();
    if (s) s->fonts().note(text_, font);
    // Without an interface this stays false, so setting the same text again gets past the early
    // return and tries once more.
    noted_ = s != nullptr;
}

void Label::start_count(const std::string& next) {
    // A number the player never saw (a scene's placeholder before the first frame, a label
    // still hidden) is simply shown; a count under way goes on from where it is drawn.
    const bool was_counting = counting();
    // The negated test also turns away a NaN count_up. Setting the same text again leaves a
    // running count alone.
    if (!(count_up > 0) || !drawn_ || next == text_) {
        if (!was_counting) count_start_ = -1;
        return;
    }
    // Read before count_start_ and count_from_ are reset below, since drawn_text depends on both.
    // A count from 100 to 200 that shows 188 when 300 arrives goes on from 188.
    const std::string shown = drawn_text();
    const std::vector<DigitRun> from = digit_runs(shown), to = digit_runs(next);
    // Runs are paired by position, so both texts need the same number of them. "3/10" to "4/10"
    // counts, its 10 standing still; "Level 3" to "Done" has no partner for the 3 and is shown at
    // once.
    bool differ = false, countable = from.size() == to.size();
    for (std::size_t i = 0; countable && i < from.size(); ++i) {
        countable = from[i].value >= 0 && to[i].value >= 0;
        differ |= from[i].value != to[i].value;
    }
    count_start_ = -1;
    count_from_.clear();
    if (!countable || !differ) return;
    for (const DigitRun& r : from)
        count_from_.push_back(r.value);
    count_start_ = ui_time();
}

bool Label::counting() const {
    // Passing this test guarantees a count_up above 0, which drawn_text relies on when it divides
    // by it.
    if (count_start_ < 0 || !(count_up > 0)) return false;
    const double t = ui_time() - count_start_;
    // The end is exclusive: once count_up seconds have passed, text_ itself is drawn and nothing
    // has to stop the count.
    return t >= 0 && t < count_up;
}

std::string Label::drawn_text() const {
    if (!counting()) return text_;
    const double t = std::clamp((ui_time() - count_start_) / count_up, 0.0, 1.0);
    // Cubic ease-out, fast first and slow at the end: halfway in time gives 1 - 0.125 = 0.875, so
    // 100 to 200 already draws 188.
    const double eased = 1.0 - (1.0 - t) * (1.0 - t) * (1.0 - t);
    const std::vector<DigitRun> to = digit_runs(text_);
    if (to.size() != count_from_.size()) return text_;
    std::string out;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < to.size(); ++i) {
        const double a = double(count_from_[i]), b = double(to[i].value);
        // Copies the text between the previous run and this one; pos then skips the run in text_,
        // whatever length the drawn number has.
        out.append(text_, pos, to[i].at - pos);
        out += std::to_string(std::llround(a + (b - a) * eased));
        pos = to[i].at + to[i].length;
    }
    out.append(text_, pos, std::string::npos);
    return out;
}

// The start time is the highlight's whole state: the other methods derive everything from the
// clock, so it ends without being cleared.
void Label::highlight() {
    highlight_start_ = ui_time();
}

bool Label::highlighting() const {
    if (highlight_start_ < 0 || !(highlight_seconds > 0)) return false;
    const double t = ui_time() - highlight_start_;
    return t >= 0 && t < highlight_seconds;
}

float Label::highlight_amount() const {
    if (highlight_start_ < 0 || !(highlight_seconds > 0)) return 0.0f;
    const double t = (ui_time() - highlight_start_) / highlight_seconds;
    if (t < 0 || t >= 1) return 0.0f;
    // Half a sine wave: 0 at the start, 1 halfway and back to 0. With 0.5 seconds the peak comes
    // after 0.25.
    return float(std::sin(t * std::numbers::pi));
}

void Label::draw(UiDrawList& list, const UiRect& rect, float scale) {
    // Leaves before drawn_ is set, so a label that has only been empty has shown no number to
    // count from.
    if (text_.empty()) return;
    UiRect r = rect;
    Color c = color;
    if (const float h = highlight_amount(); h > 0) {
        const float s = 1.0f + (highlight_scale - 1.0f) * h;
        // It swells about its pivot as a scale would: a row hung on the screen's left edge
        // grows rightwards instead of out of the screen.
        const glm::vec2 pv = align_point(align_from_name(pivot).value_or(UiAlign::MiddleCenter));
        const glm::vec2 at = rect.min() + pv * glm::vec2(rect.w, rect.h);
        // Keeps the pivot point where it was: with pv.x 0, a width of 100 and s 1.3, the left edge
        // stays and the width becomes 130.
        r = {at.x - pv.x * rect.w * s, at.y - pv.y * rect.h * s, rect.w * s, rect.h * s};
        c = {color.r + (highlight_color.r - color.r) * h,
             color.g + (highlight_color.g - color.g) * h,
             color.b + (highlight_color.b - color.b) * h,
             color.a + (highlight_color.a - color.a) * h};
        // The font grows with the rectangle; otherwise only the box would swell around text of the
        // same size.
        scale *= s;
    }
    UiTextStyle style;
    style.font = font;
    style.size = font_size * scale;
    style.align = align_from_name(alignment).value_or(UiAlign::MiddleCenter);
    style.bold = bold;
    style.wrap = wrap;
    drawn_ = true;
    if (counting())
        list.add_text(r, drawn_text(), style, c);
    else
        list.add_text(r, text_, style, c);
}

bool Label::check_fields(std::string& field, std::string& error) const {
    if (!Widget::check_fields(field, error)) return false;
    if (!align_from_name(alignment))
        return field = "alignment", error = "wants an alignment such as \"middle_left\"", false;
    // Written as a negation so that NaN fails too.
    if (!(font_size > 0)) return field = "font_size", error = "must be above 0", false;
    if (!FontLibrary::known_name(font))
        return field = "font", error = "wants \"title\" or \"body\" (or nothing)", false;
    if (!(count_up >= 0) || !std::isfinite(count_up))
        return field = "count_up", error = "wants seconds, 0 or more", false;
    return true;
}

}  // namespace engine
