// AnimState: one authored state of an animator, with its length, looping, layer, playback
// speed, root motion and timed events, and the text form in which scenes write it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/class_db.h"

namespace engine {

// A message the animator sends to its own object when the state's time passes `at`.
struct AnimEvent {
    float at = 0.5f;        // normalised time within one cycle, 0 (exclusive) to 1
    std::string operation;  // sent with send_message, no receiver required
    friend bool operator==(const AnimEvent&, const AnimEvent&) = default;
};

struct AnimState {
    std::string name;
    float length = 1.0f;  // seconds of one cycle at speed 1; > 0
    bool loop = false;    // false: holds its last pose once normalised time reaches 1
    int layer = 0;        // 0 and up; the first state listed on a layer is its default
    float speed = 1.0f;   // multiplies the animator's speed; 0 or more
    // Root motion while the state plays and the animator applies it: metres per second of
    // state time in the object's own axes, and degrees per second about world up (+ turns right).
    glm::vec3 velocity{0.0f};
    float turn = 0.0f;
    std::vector<AnimEvent> events;

    bool has_motion() const { return velocity != glm::vec3(0.0f) || turn != 0.0f; }

    // Text form: NAME [loop] [length=S] [layer=N] [speed=X] [velocity=X,Y,Z] [turn=DEG]
    // [event=T:OPERATION]... e.g. `"A_idle 0" loop length=2` or `Zluta length=4 velocity=0,-1,2`.
    static bool parse(std::string_view text, AnimState& out, std::string& error);
    std::string to_text() const;

    friend bool operator==(const AnimState&, const AnimState&) = default;
};

// States are bound to scene fields as lists of their text form.
template <>
struct FieldTraits<AnimState> {
    static constexpr ValueType type = ValueType::String;
    static Value to(const AnimState& s) { return s.to_text(); }
    static bool from(const Value& v, AnimState& out, std::string& error) {
        return AnimState::parse(v.get_string(), out, error);
    }
};

}  // namespace engine
