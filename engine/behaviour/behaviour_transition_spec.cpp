// Reading and writing authored behaviour transitions.
#include "engine/behaviour/behaviour_transition_spec.h"

#include "engine/anim/anim_text.h"
#include "engine/behaviour/behaviour_option.h"
#include "engine/behaviour/behaviour_registry.h"

namespace engine {

// Turns a scene's transition text into a spec and back. parse() takes the words by position (FROM,
// the arrow, TO, "when"), gathers the trigger's name, then reads options to the end. Like the
// state spec, it proves the result by building a trial trigger and fills out only on success. The
// state names are not looked up here.
bool BehaviourTransitionSpec::parse(std::string_view text, BehaviourTransitionSpec& out,
                                    std::string& error) {
    std::vector<std::string> t;
    if (!AnimText::split(text, t, error)) return false;
    auto fail = [&](const std::string& why) {
        error = "transition \"" + std::string(text) + "\": " + why;
        return false;
    };
    if (t.size() < 3 || t[1] != "->" || t[0].empty() || t[2].empty())
        return fail("it starts with FROM -> TO");
    // The star is a valid source but not a target, since a transition must lead to one state.
    if (t[2] == "*") return fail("the target must be a state");
    if (t.size() < 5 || t[3] != "when") return fail("it needs \"when\" and a trigger");
    BehaviourTransitionSpec tr;
    tr.from = t[0];
    tr.to = t[2];
    std::size_t i = 4;
    // The name runs up to the first key=value word: "when In Same Layer tags=Player" joins words 4
    // to 6 into "In Same Layer" and leaves i at 7.
    for (; i < t.size() && !AnimText::key_value(t[i]); ++i)
        tr.trigger += (tr.trigger.empty() ? "" : " ") + t[i];
    // Reached when an option directly follows "when", as in "A -> B when distance=4", which has
    // enough words but no name.
    if (tr.trigger.empty()) return fail("it needs a trigger after \"when\"");
    for (; i < t.size(); ++i) {
        auto kv = AnimText::key_value(t[i]);
        // Once options have begun, a bare word is an error and not more of the name.
        if (!kv) return fail("\"" + t[i] + "\" is not key=value");
        tr.options.emplace_back(std::string(kv->first), std::string(kv->second));
    }
    std::string why;
    if (!tr.make_trigger(why)) return fail(why);
    out = std::move(tr);
    return true;
}

std::unique_ptr<BehaviourTrigger> BehaviourTransitionSpec::make_trigger(
    std::string& error) const {
    std::unique_ptr<BehaviourTrigger> t = BehaviourRegistry::global().make_trigger(trigger);
    if (!t) {
        error = "unknown trigger \"" + trigger + "\" (known: " +
                BehaviourRegistry::global().trigger_names() + ")";
        return nullptr;
    }
    for (const auto& [key, value] : options)
        if (!t->set_option(key, value, error)) return nullptr;
    if (!t->check(error)) return nullptr;
    return t;
}

std::string BehaviourTransitionSpec::to_text() const {
    // The any-state star is written bare; the trigger's name goes through quote as one piece, even
    // when it was read as several words.
    std::string s = (from_any() ? std::string("*") : AnimText::quote(from)) + " -> " +
                    AnimText::quote(to) + " when " + AnimText::quote(trigger);
    for (const auto& [key, value] : options)
        s += " " + option_text(key, value);
    return s;
}

}  // namespace engine
