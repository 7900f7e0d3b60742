// Reading and writing the text form of animator states.
#include "engine/anim/anim_state.h"

#include "engine/anim/anim_text.h"

namespace engine {

// Reads an animator state from its text and writes it back. After the name, each token is either a
// bare loop or once, or a key=value setting that sets ok, which one shared check at the end of the
// loop turns into an error. Repeated settings overwrite each other, except event, which adds to
// the list. The state is assembled in a local and moved to out only when every token has passed.
bool AnimState::parse(std::string_view text, AnimState& out, std::string& error) {
    std::vector<std::string> tokens;
    if (!AnimText::split(text, tokens, error)) return false;
    if (tokens.empty() || tokens[0].empty()) {
        error = "a state needs a name";
        return false;
    }
    AnimState s;
    s.name = tokens[0];
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const std::string& t = tokens[i];
        if (t == "loop") {
            s.loop = true;
            continue;
        }
        if (t == "once") {
            s.loop = false;
            continue;
        }
        auto kv = AnimText::key_value(t);
        bool ok = false;
        if (!kv) {
            error = "state \"" + s.name + "\": unknown word \"" + t + "\"";
            return false;
        }
        auto [key, value] = *kv;
        float f = 0;
        if (key == "length") {
            ok = AnimText::number(value, f) && f > 0;
            s.length = f;
        } else if (key == "layer") {
            // Layers are whole numbers from 0 to 31: 2.5 truncates to 2, no longer equals itself
            // and is refused.
            ok = AnimText::number(value, f) && f >= 0 && f < 32 && f == float(int(f));
            s.layer = int(f);
        } else if (key == "speed") {
            ok = AnimText::number(value, f) && f >= 0;
            s.speed = f;
        } else if (key == "velocity") {
            ok = AnimText::vec3(value, s.velocity);
        } else if (key == "turn") {
            ok = AnimText::number(value, s.turn);
        } else if (key == "event") {
            // The first colon ends the time, so `0.5:Step` gives at 0.5 and operation Step, and
            // further colons stay in the operation. A time of 0 or an empty operation is refused.
            std::size_t colon = value.find(':');
            AnimEvent e;
            ok = colon != std::string_view::npos &&
                 AnimText::number(value.substr(0, colon), e.at) && e.at > 0 && e.at <= 1 &&
                 colon + 1 < value.size();
            if (ok) {
                e.operation = std::string(value.substr(colon + 1));
                s.events.push_back(std::move(e));
            }
        } else {
            error = "state \"" + s.name + "\": unknown setting \"" + std::string(key) + "\"";
            return false;
        }
        if (!ok) {
            error = "state \"" + s.name + "\": bad value in \"" + t + "\"";
            return false;
        }
    }
    out = std::move(s);
    return true;
}

std::string AnimState::to_text() const {
    std::string t = AnimText::quote(name);
    if (loop) t += " loop";
    // Length is written even at its default. The settings below are left out when they equal the
    // member defaults, which parse starts from, so a changed default in the struct needs the same
    // change here.
    t += " length=" + AnimText::format(length);
    if (layer != 0) t += " layer=" + std::to_string(layer);
    if (speed != 1.0f) t += " speed=" + AnimText::format(speed);
    if (velocity != glm::vec3(0.0f))
        t += " velocity=" + AnimText::format(velocity.x) + "," + AnimText::format(velocity.y) +
             "," + AnimText::format(velocity.z);
    if (turn != 0.0f) t += " turn=" + AnimText::format(turn);
    for (const AnimEvent& e : events)
        t += " event=" + AnimText::format(e.at) + ":" + e.operation;
    return t;
}

}  // namespace engine
