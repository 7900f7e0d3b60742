// Reading and writing an animator's state and parameters from runner targets.
#include "app/runner/animator_steps.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace runner {

using engine::Animator;
using engine::Value;
using engine::ValueType;

namespace {

// The writers hold the handle, not the pointer: the animator may be gone by the time of set.
Animator* animator_of(engine::ComponentId id, std::string& error) {
    // The cast also yields null for a null pointer or a component that is no Animator, so these
    // cases share one error.
    auto* a = dynamic_cast<Animator*>(engine::World::resolve(id));
    if (!a) error = "the animator is gone";
    return a;
}

std::string where(const Animator& a) {
    return "the Animator of \"" + a.object().path() + "\"";
}

}  // namespace

// Reads the value at once and leaves a closure in out.write for a later set. "state" is tested
// first, so a parameter of that name cannot be reached.
bool animator_step(Animator& animator, std::string_view key, AnimatorStep& out,
                   std::string& error) {
    const engine::ComponentId id = animator.id();
    if (key == "state") {
        out.value = Value(animator.state_name(0));
        out.type = ValueType::String;
        out.write = [id](const Value& v, std::string& e) {
            Animator* a = animator_of(id, e);
            if (!a) return false;
            const std::string& name = v.get_string();
            bool on_layer0 = false;
            // Both layer and name must match: a state "Run" that exists only on layer 1 is refused
            // here, before play is called.
            for (const engine::AnimState& s : a->states())
                on_layer0 = on_layer0 || (s.layer == 0 && s.name == name);
            if (!on_layer0) {
                e = where(*a) + " has no state \"" + name + "\" on layer 0";
                return false;
            }
            return a->play(name, 0, 0.0f);
        };
        return true;
    }
    const engine::AnimParameter* param = nullptr;
    // The loop does not stop at a match, so among parameters of equal name the last one counts.
    for (const engine::AnimParameter& p : animator.parameters())
        if (p.name == key) param = &p;
    if (!param) {
        // With parameters speed and grounded the message ends in "(parameters: speed, grounded; or
        // .state)".
        std::string names;
        for (const engine::AnimParameter& p : animator.parameters())
            names += (names.empty() ? "" : ", ") + p.name;
        error = where(animator) + " has no parameter \"" + std::string(key) + "\" (" +
                (names.empty() ? "it has none" : "parameters: " + names) + "; or .state)";
        return false;
    }
    // A copy, because param points into the animator's own list and the closures below can run
    // after that list has changed or gone.
    const std::string name = param->name;
    if (param->kind == engine::AnimParameter::Kind::Bool) {
        out.value = Value(animator.get_bool(name));
        out.type = ValueType::Bool;
        out.write = [id, name](const Value& v, std::string& e) {
            Animator* a = animator_of(id, e);
            if (a && !a->set_bool(name, v.get_bool())) e = where(*a) + " lost \"" + name + "\"";
            // Success is read from e, so the caller must pass it in empty; text left from earlier
            // would turn a good write into a failure.
            return a && e.empty();
        };
    } else {
        out.value = Value(animator.get_float(name));
        out.type = ValueType::Float;
        out.write = [id, name](const Value& v, std::string& e) {
            Animator* a = animator_of(id, e);
            if (a && !a->set_float(name, float(v.get_float())))
                e = where(*a) + " lost \"" + name + "\"";
            return a && e.empty();
        };
    }
    return true;
}

}  // namespace runner
