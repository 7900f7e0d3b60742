// The shapes of authored part movements, and their text form.
#include "engine/anim/pose_rule.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/anim_text.h"

namespace engine {

namespace {
// Turns a line of text into a pose rule and back, and works out the offset a rule gives at a point
// of its cycle. Parsing splits the text into words, reads the first five by position and takes the
// rest in any order. The two word tables serve both directions, so axes and shapes are read and
// written with one spelling.
constexpr float kTwoPi = 6.28318530718f;
const char* const kAxes[] = {"x", "y", "z"};
// In the order of PoseRule::Shape: parse casts an index here to the enum and to_text indexes with
// it.
const char* const kShapes[] = {"swing", "ramp", "hold"};

// Names going down only: no "." or ".." steps, no root, no empty step.
bool descendant_path(std::string_view path) {
    if (path.empty()) return false;
    // Running on while at equals the size catches a trailing slash: "Legs/" leaves an empty last
    // step and is refused, while "Legs" ends with at one past the size.
    for (std::size_t at = 0; at <= path.size();) {
        std::size_t slash = std::min(path.find('/', at), path.size());
        std::string_view step = path.substr(at, slash - at);
        if (step.empty() || step == "." || step == "..") return false;
        at = slash + 1;
    }
    return true;
}
}  // namespace

float PoseRule::value(float t) const {
    switch (shape) {
        case Shape::Swing:
            // With amount 35, cycles 2 and phase 0, t = 0.125 is a quarter turn of the sine, so
            // the offset is the full 35.
            return amount * std::sin(kTwoPi * (cycles * t + phase));
        case Shape::Ramp: {
            const float u = std::clamp(t, 0.0f, 1.0f);
            // Smoothstep, flat at both ends: t = 0.25 gives about 0.16 of the amount, t = 0.5
            // half.
            return amount * u * u * (3.0f - 2.0f * u);
        }
        case Shape::Hold:
            return amount;
    }
    return 0.0f;
}

bool PoseRule::parse(std::string_view text, PoseRule& out, std::string& error) {
    std::vector<std::string> t;
    if (!AnimText::split(text, t, error)) return false;
    auto fail = [&](const std::string& why) {
        error = "pose rule \"" + std::string(text) + "\": " + why;
        return false;
    };
    if (t.size() < 5) return fail("it reads STATE PATH rotate|move x|y|z AMOUNT");
    PoseRule r;
    r.state = t[0];
    r.path = t[1];
    if (r.state.empty()) return fail("the state needs a name");
    if (!descendant_path(r.path)) return fail("the part is a path to a child, like Legs/FrontLeft");
    if (t[2] == "rotate")
        r.channel = Channel::Rotate;
    else if (t[2] == "move")
        r.channel = Channel::Move;
    else
        return fail("\"" + t[2] + "\" is neither rotate nor move");
    const auto axis = std::find(std::begin(kAxes), std::end(kAxes), t[3]);
    if (axis == std::end(kAxes)) return fail("the axis is x, y or z, not \"" + t[3] + "\"");
    r.axis = int(axis - std::begin(kAxes));
    if (!AnimText::number(t[4], r.amount)) return fail("\"" + t[4] + "\" is not a number");
    for (std::size_t i = 5; i < t.size(); ++i) {
        if (const auto s = std::find(std::begin(kShapes), std::end(kShapes), t[i]);
            s != std::end(kShapes)) {
            r.shape = Shape(s - std::begin(kShapes));
            continue;
        }
        auto kv = AnimText::key_value(t[i]);
        if (kv && kv->first == "cycles") {
            if (!AnimText::number(kv->second, r.cycles) || r.cycles <= 0)
                return fail("cycles must be a number above 0");
        } else if (kv && kv->first == "phase") {
            if (!AnimText::number(kv->second, r.phase)) return fail("phase must be a number");
        } else {
            return fail("unknown word \"" + t[i] + "\"");
        }
    }
    // Written only on success, so a refused text leaves the caller's rule as it was.
    out = std::move(r);
    return true;
}

std::string PoseRule::to_text() const {
    std::string s = AnimText::quote(state) + " " + AnimText::quote(path) +
                    (channel == Channel::Rotate ? " rotate " : " move ") + kAxes[axis] + " " +
                    AnimText::format(amount) + " " + kShapes[int(shape)];
    // Left out at the defaults a fresh PoseRule holds, which parse then supplies again.
    if (cycles != 1.0f) s += " cycles=" + AnimText::format(cycles);
    if (phase != 0.0f) s += " phase=" + AnimText::format(phase);
    return s;
}

}  // namespace engine
