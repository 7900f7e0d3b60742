// PoseRule: one authored movement of a model's part while a state (or clip) plays, such as
// "the front left leg swings 35 degrees about its own x axis twice per run cycle".
#pragma once

#include <string>
#include <string_view>

#include "engine/core/class_db.h"

namespace engine {

struct PoseRule {
    enum class Channel { Rotate, Move };
    enum class Shape {
        Swing,  // amount × sin(2π (cycles × t + phase)): legs, tail, head bobs
        Ramp,   // 0 at the state's start to amount at its end, eased: crouch before a jump
        Hold,   // amount all the time: tucked legs in the air
    };

    std::string state;  // the Animator state on layer 0, or the LegacyAnimation clip
    std::string path;   // the part: a descendant of the posed object ("Legs/FrontLeft")
    Channel channel = Channel::Rotate;
    int axis = 0;         // 0 x, 1 y, 2 z: the part's own axis for Rotate, its parent's for Move
    float amount = 0.0f;  // degrees for Rotate, metres for Move
    Shape shape = Shape::Swing;
    float cycles = 1.0f;  // swings per state cycle; whole numbers loop without a jump
    float phase = 0.0f;   // in cycles, 0 to 1: 0.5 swings opposite to 0

    // The offset at `t`, the state's place in its cycle (0 to 1).
    float value(float t) const;

    // Text form: STATE PATH rotate|move x|y|z AMOUNT [swing|ramp|hold] [cycles=N] [phase=P],
    // e.g. `A_run Legs/FrontLeft rotate x 35 cycles=2` or `"A_idle 0" Body move y 0.01`.
    static bool parse(std::string_view text, PoseRule& out, std::string& error);
    std::string to_text() const;

    friend bool operator==(const PoseRule&, const PoseRule&) = default;
};

template <>
struct FieldTraits<PoseRule> {
    static constexpr ValueType type = ValueType::String;
    static Value to(const PoseRule& r) { return r.to_text(); }
    static bool from(const Value& v, PoseRule& out, std::string& error) {
        return PoseRule::parse(v.get_string(), out, error);
    }
};

}  // namespace engine
