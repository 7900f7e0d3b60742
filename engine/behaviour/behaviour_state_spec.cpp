// Reading and writing authored behaviour states.
#include "engine/behaviour/behaviour_state_spec.h"

#include "engine/anim/anim_text.h"
#include "engine/behaviour/behaviour_option.h"
#include "engine/behaviour/behaviour_registry.h"

namespace engine {

// Turns a scene's state text into a spec and back. parse() splits the text, checks its shape and
// then has make() build a trial state, which is thrown away: a successful parse therefore means
// the registry knew the kind and the state accepted its options. out is written only at the end,
// so a failed parse leaves it untouched.
bool BehaviourStateSpec::parse(std::string_view text, BehaviourStateSpec& out,
                               std::string& error) {
    std::vector<std::string> t;
    if (!AnimText::split(text, t, error)) return false;
    auto fail = [&](const std::string& why) {
        error = "state \"" + std::string(text) + "\": " + why;
        return false;
    };
    // An equals sign in the second word means the kind was left out, as in "Idle clip=Idle1".
    if (t.size() < 2 || t[0].empty() || t[1].find('=') != std::string::npos)
        return fail("it starts with NAME KIND");
    // Both words have a meaning in transition text: any state, and the arrow between two states.
    if (t[0] == "*" || t[0] == "->") return fail("\"" + t[0] + "\" cannot name a state");
    BehaviourStateSpec s;
    s.name = t[0];
    s.kind = t[1];
    for (std::size_t i = 2; i < t.size(); ++i) {
        auto kv = AnimText::key_value(t[i]);
        if (!kv) return fail("\"" + t[i] + "\" is not key=value");
        s.options.emplace_back(std::string(kv->first), std::string(kv->second));
    }
    std::string why;
    if (!s.make(why)) return fail(why);
    out = std::move(s);
    return true;
}

// Options are applied in written order, so for seconds=1 seconds=2 the later value stands. check()
// comes last because it judges options together; any failure drops the half-built state and leaves
// the reason in error.
std::unique_ptr<BehaviourState> BehaviourStateSpec::make(std::string& error) const {
    std::unique_ptr<BehaviourState> s = BehaviourRegistry::global().make_state(kind);
    if (!s) {
        error = "unknown state kind \"" + kind + "\" (known: " +
                BehaviourRegistry::global().state_kinds() + ")";
        return nullptr;
    }
    s->set_name(name);
    for (const auto& [key, value] : options)
        if (!s->set_option(key, value, error)) return nullptr;
    if (!s->check(error)) return nullptr;
    return s;
}

std::string BehaviourStateSpec::to_text() const {
    std::string s = AnimText::quote(name) + " " + AnimText::quote(kind);
    for (const auto& [key, value] : options)
        s += " " + option_text(key, value);
    return s;
}

}  // namespace engine
