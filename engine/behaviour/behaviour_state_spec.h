// BehaviourStateSpec: a behaviour state as a scene writes it, `NAME KIND [key=value]...`
// ("Idle idle clip=Idle1", "Duck duck clip=Duck seconds=2 then=Idle"). Reading one checks the
// kind and every option against the registry, so a scene load refuses a bad one in place.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/behaviour/behaviour_state.h"
#include "engine/core/class_db.h"

namespace engine {

struct BehaviourStateSpec {
    std::string name;
    std::string kind;
    std::vector<std::pair<std::string, std::string>> options;

    static bool parse(std::string_view text, BehaviourStateSpec& out, std::string& error);
    std::string to_text() const;
    // A state of the kind with the options applied; nullptr with `error` when they do not fit.
    std::unique_ptr<BehaviourState> make(std::string& error) const;

    friend bool operator==(const BehaviourStateSpec&, const BehaviourStateSpec&) = default;
};

template <>
struct FieldTraits<BehaviourStateSpec> {
    static constexpr ValueType type = ValueType::String;
    static Value to(const BehaviourStateSpec& s) { return s.to_text(); }
    static bool from(const Value& v, BehaviourStateSpec& out, std::string& error) {
        return BehaviourStateSpec::parse(v.get_string(), out, error);
    }
};

}  // namespace engine
