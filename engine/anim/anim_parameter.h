// AnimParameter: a named bool or float that an animator's transitions test, with the default
// it returns to when the animator is reset, and its text form for scenes.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/class_db.h"

namespace engine {

struct AnimParameter {
    enum class Kind { Bool, Float };
    std::string name;
    Kind kind = Kind::Bool;
    bool bool_default = false;
    float float_default = 0.0f;

    // Text form: `bool NAME [true|false]` or `float NAME [VALUE]`, e.g. `float inputV 0`.
    static bool parse(std::string_view text, AnimParameter& out, std::string& error);
    std::string to_text() const;

    friend bool operator==(const AnimParameter&, const AnimParameter&) = default;
};

template <>
struct FieldTraits<AnimParameter> {
    static constexpr ValueType type = ValueType::String;
    static Value to(const AnimParameter& p) { return p.to_text(); }
    static bool from(const Value& v, AnimParameter& out, std::string& error) {
        return AnimParameter::parse(v.get_string(), out, error);
    }
};

}  // namespace engine
