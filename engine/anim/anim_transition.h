// AnimTransition: an authored change of state on a layer, taken when all its parameter
// conditions hold and, when it has one, once the state has played to its exit time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/class_db.h"

namespace engine {

struct AnimCondition {
    enum class Op { IsTrue, IsFalse, Greater, Less };
    std::string parameter;
    Op op = Op::IsTrue;
    float threshold = 0.0f;  // for Greater and Less (strict comparisons)
    friend bool operator==(const AnimCondition&, const AnimCondition&) = default;
};

struct AnimTransition {
    std::string from;  // a state name, or "*" for any state of the target's layer
    std::string to;
    // Normalised time the source state must have reached (1 = its end); negative: none.
    float exit_time = -1.0f;
    std::vector<AnimCondition> conditions;

    bool from_any() const { return from == "*"; }

    // Text form: FROM -> TO [on end | at T] [when COND [and COND]...], where COND is
    // NAME, !NAME, NAME > X or NAME < X; e.g. `* -> A_jump_start when skok` or
    // `A_jump_start -> A_jump_idle on end`. A transition needs a condition or an exit time.
    static bool parse(std::string_view text, AnimTransition& out, std::string& error);
    std::string to_text() const;

    friend bool operator==(const AnimTransition&, const AnimTransition&) = default;
};

template <>
struct FieldTraits<AnimTransition> {
    static constexpr ValueType type = ValueType::String;
    static Value to(const AnimTransition& t) { return t.to_text(); }
    static bool from(const Value& v, AnimTransition& out, std::string& error) {
        return AnimTransition::parse(v.get_string(), out, error);
    }
};

}  // namespace engine
