// Reading and writing the text form of legacy animation clips.
#include "engine/anim/anim_clip.h"

#include <vector>

#include "engine/anim/anim_text.h"

namespace engine {

// Turns a clip's one-line text into an AnimClip and back, with AnimText doing the splitting,
// quoting and number work. The first token is the name whatever it says; the words after it may
// come in any order, a later one overriding an earlier. Parsing fills a local clip, so a failure
// leaves out as it was.
bool AnimClip::parse(std::string_view text, AnimClip& out, std::string& error) {
    std::vector<std::string> t;
    if (!AnimText::split(text, t, error)) return false;
    if (t.empty() || t[0].empty()) {
        error = "a clip needs a name";
        return false;
    }
    AnimClip c;
    c.name = t[0];
    for (std::size_t i = 1; i < t.size(); ++i) {
        if (t[i] == "once") {
            c.wrap = Wrap::Once;
        } else if (t[i] == "loop") {
            c.wrap = Wrap::Loop;
        } else if (t[i] == "clamp") {
            c.wrap = Wrap::Clamp;
        } else if (auto kv = AnimText::key_value(t[i]); kv && kv->first == "length") {
            if (!AnimText::number(kv->second, c.length) || c.length <= 0) {
                error = "clip \"" + c.name + "\": the length must be a number above 0";
                return false;
            }
        } else {
            error = "clip \"" + c.name + "\": unknown word \"" + t[i] + "\"";
            return false;
        }
    }
    out = std::move(c);
    return true;
}

std::string AnimClip::to_text() const {
    // Indexed by the Wrap value, so the order here must follow the enum's.
    static const char* const kWrap[] = {"once", "loop", "clamp"};
    return AnimText::quote(name) + " length=" + AnimText::format(length) + " " + kWrap[int(wrap)];
}

}  // namespace engine
