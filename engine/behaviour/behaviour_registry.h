// BehaviourRegistry: the one list of state kinds and triggers a scene may name, each bound to
// its type by name. The engine's own are listed when the registry is first asked for; the
// game adds its triggers at start-up. A name bound twice fails with a std::logic_error.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/behaviour/behaviour_state.h"
#include "engine/behaviour/behaviour_trigger.h"

namespace engine {

class BehaviourRegistry {
  public:
    static BehaviourRegistry& global();

    template <class S>
    void add_state(std::string kind) {
        static_assert(std::is_base_of_v<BehaviourState, S>);
        add_state_factory(std::move(kind), [] { return std::make_unique<S>(); });
    }
    // Listed under the trigger's default display name.
    template <class T>
    void add_trigger() {
        static_assert(std::is_base_of_v<BehaviourTrigger, T>);
        add_trigger_factory(T().default_name(), [] { return std::make_unique<T>(); });
    }

    // A fresh state or trigger of that kind or name; nullptr when none is listed.
    std::unique_ptr<BehaviourState> make_state(std::string_view kind) const;
    std::unique_ptr<BehaviourTrigger> make_trigger(std::string_view name) const;
    // Every kind / trigger name, comma-separated, for messages.
    std::string state_kinds() const;
    std::string trigger_names() const;

  private:
    BehaviourRegistry();
    using StateFactory = std::function<std::unique_ptr<BehaviourState>()>;
    using TriggerFactory = std::function<std::unique_ptr<BehaviourTrigger>()>;
    void add_state_factory(std::string kind, StateFactory make);
    void add_trigger_factory(std::string name, TriggerFactory make);

    std::map<std::string, StateFactory, std::less<>> states_;
    std::map<std::string, TriggerFactory, std::less<>> triggers_;
};

}  // namespace engine
