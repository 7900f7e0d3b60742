// Reading and writing the text form of animator parameters.
#include "engine/anim/anim_parameter.h"

#include <vector>

#include "engine/anim/anim_text.h"

namespace engine {

// Converts animator parameters between their text and AnimParameter. Reading takes two or three
// tokens, fills a local and assigns out only at the end, so bad text leaves out unchanged. Writing
// spells out the default even when the text read had none: `bool run` comes back as `bool run
// false`.
bool AnimParameter::parse(std::string_view text, AnimParameter& out, std::string& error) {
    std::vector<std::string> t;
    if (!AnimText::split(text, t, error)) return false;
    if (t.size() < 2 || t.size() > 3 || (t[0] != "bool" && t[0] != "float") || t[1].empty()) {
        error = "a parameter reads \"bool NAME [true|false]\" or \"float NAME [VALUE]\", not \"" +
                std::string(text) + "\"";
        return false;
    }
    AnimParameter p;
    p.name = t[1];
    p.kind = t[0] == "bool" ? Kind::Bool : Kind::Float;
    // With two tokens the member defaults stand, false or 0.
    if (t.size() == 3) {
        bool ok = p.kind == Kind::Bool ? (t[2] == "true" || t[2] == "false")
                                       : AnimText::number(t[2], p.float_default);
        if (!ok) {
            error = "parameter \"" + p.name + "\": bad default \"" + t[2] + "\"";
            return false;
        }
        // For a float, number() has already accepted the text, so it cannot be "true" and this
        // stays false.
        p.bool_default = t[2] == "true";
    }
    out = std::move(p);
    return true;
}

std::string AnimParameter::to_text() const {
    if (kind == Kind::Bool)
        return "bool " + AnimText::quote(name) + (bool_default ? " true" : " false");
    return "float " + AnimText::quote(name) + " " + AnimText::format(float_default);
}

}  // namespace engine
