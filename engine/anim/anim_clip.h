// AnimClip: one clip of a legacy animation component (name, length, what happens at its
// end) and the text form in which scenes list them.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/class_db.h"

namespace engine {

struct AnimClip {
    enum class Wrap {
        Once,   // stops at the end (or at the start when played backwards) and rewinds
        Loop,   // wraps around
        Clamp,  // holds the last pose and keeps counting as playing
    };
    std::string name;
    float length = 1.0f;  // seconds at speed 1; > 0
    Wrap wrap = Wrap::Once;

    // Text form: NAME [length=S] [once|loop|clamp], e.g. `AniamceKameryVMenu length=5`.
    static bool parse(std::string_view text, AnimClip& out, std::string& error);
    std::string to_text() const;

    friend bool operator==(const AnimClip&, const AnimClip&) = default;
};

template <>
struct FieldTraits<AnimClip> {
    static constexpr ValueType type = ValueType::String;
    static Value to(const AnimClip& c) { return c.to_text(); }
    static bool from(const Value& v, AnimClip& out, std::string& error) {
        return AnimClip::parse(v.get_string(), out, error);
    }
};

}  // namespace engine
