// BehaviourTransitionSpec: a transition as a scene writes it,
// `FROM -> TO when TRIGGER [key=value]...`, FROM a state or `*` for any state
// ("Idle -> Seek when Near tags=Player distance=4", `* -> Idle when "In Same Layer"`; a
// trigger's name of several words may go unquoted). Reading one checks the trigger's name
// and options against the registry; the states it names are checked with the machine.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/behaviour/behaviour_trigger.h"
#include "engine/core/class_db.h"

namespace engine {

struct BehaviourTransitionSpec {
    std::string from;  // a state name, or "*"
    std::string to;
    std::string trigger;
    std::vector<std::pair<std::string, std::string>> options;

    bool from_any() const { return from == "*"; }

    static bool parse(std::string_view text, BehaviourTransitionSpec& out, std::string& error);
    std::string to_text() const;
    // The trigger with its options; nullptr with `error` when they do not fit.
    std::unique_ptr<BehaviourTrigger> make_trigger(std::string& error) const;

    friend bool operator==(const BehaviourTransitionSpec&,
                           const BehaviourTransitionSpec&) = default;
};

template <>
struct FieldTraits<BehaviourTransitionSpec> {
    static constexpr ValueType type = ValueType::String;
    static Value to(const BehaviourTransitionSpec& t) { return t.to_text(); }
    static bool from(const Value& v, BehaviourTransitionSpec& out, std::string& error) {
        return BehaviourTransitionSpec::parse(v.get_string(), out, error);
    }
};

}  // namespace engine
