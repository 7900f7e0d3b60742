// The engine's own state kinds and triggers, bound by name here and nowhere else.
#include "engine/behaviour/behaviour_registry.h"

#include "engine/behaviour/arrived_trigger.h"
#include "engine/behaviour/chance_trigger.h"
#include "engine/behaviour/cheer_state.h"
#include "engine/behaviour/duck_state.h"
#include "engine/behaviour/far_trigger.h"
#include "engine/behaviour/idle_state.h"
#include "engine/behaviour/near_trigger.h"
#include "engine/behaviour/patrol_state.h"
#include "engine/behaviour/seek_state.h"
#include "engine/behaviour/timed_state.h"
#include "engine/behaviour/timer_trigger.h"

namespace engine {

// Binds the names scenes write to factories and makes a fresh state or trigger for each request.
// The function-local static runs the constructor on the first call to global(), so the engine's
// own names are listed before a caller can add or look up anything. Both maps follow the same
// pattern: the add functions refuse a second binding, the make functions return nullptr for an
// unlisted name, and the joined name lists serve error messages.
BehaviourRegistry& BehaviourRegistry::global() {
    static BehaviourRegistry registry;
    return registry;
}

BehaviourRegistry::BehaviourRegistry() {
    add_state<IdleState>("idle");
    add_state<SeekState>("seek");
    add_state<DuckState>("duck");
    // Two names share one type; the kind set in make_state tells such states apart in messages.
    add_state<DuckState>("flee");
    add_state<CheerState>("cheer");
    add_state<PatrolState>("patrol");
    add_state<TimedState>("timed");
    // Triggers pass no name here: add_trigger asks a temporary for its default_name(), so changing
    // that string changes what scenes must write.
    add_trigger<TimerTrigger>();
    add_trigger<NearTrigger>();
    add_trigger<FarTrigger>();
    add_trigger<ArrivedTrigger>();
    add_trigger<ChanceTrigger>();
}

void BehaviourRegistry::add_state_factory(std::string kind, StateFactory make) {
    // kind is copied, not moved, because the message below still needs it. On a duplicate, emplace
    // keeps the first binding.
    if (!states_.emplace(kind, std::move(make)).second)
        throw std::logic_error("behaviour state kind \"" + kind + "\" bound twice");
}

void BehaviourRegistry::add_trigger_factory(std::string name, TriggerFactory make) {
    if (!triggers_.emplace(name, std::move(make)).second)
        throw std::logic_error("behaviour trigger \"" + name + "\" bound twice");
}

std::unique_ptr<BehaviourState> BehaviourRegistry::make_state(std::string_view kind) const {
    auto it = states_.find(kind);
    if (it == states_.end()) return nullptr;
    std::unique_ptr<BehaviourState> s = it->second();
    // Factories take no arguments, so the kind is filled in afterwards, before set_option can
    // quote it in an error.
    s->set_kind(std::string(kind));
    return s;
}

std::unique_ptr<BehaviourTrigger> BehaviourRegistry::make_trigger(std::string_view name) const {
    auto it = triggers_.find(name);
    return it == triggers_.end() ? nullptr : it->second();
}

namespace {
// Serves both maps, whose factory types differ. Names come out in the map's sorted order, not the
// order of binding: "cheer, duck, flee, ...".
template <class M>
std::string joined(const M& map) {
    std::string out;
    for (const auto& [name, make] : map)
        out += (out.empty() ? "" : ", ") + name;
    return out;
}
}  // namespace

std::string BehaviourRegistry::state_kinds() const { return joined(states_); }
std::string BehaviourRegistry::trigger_names() const { return joined(triggers_); }

}  // namespace engine
