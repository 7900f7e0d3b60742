// Component conveniences: enabling, calls by name, delayed calls and routines.
#include "engine/core/component.h"

#include <cmath>
#include <optional>

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/core/log_buffer.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

// Passes a component's requests on to its world: enabling goes to the world's lifecycle calls,
// delayed calls and routines go to the scheduler under the component's id, and calls by name go to
// the operations bound in its ClassInfo. These paths read object_ and info_, which start null, so
// both must be set before a component is used.
World& Component::world() const {
    return object_->world();
}
Engine& Component::engine() const {
    return object_->world().engine();
}
Services& Component::services() const {
    return *object_->world().services();
}
const std::string& Component::class_name() const {
    return info_->name;
}

void Component::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    World& w = world();
    // The flag is already stored by now, so a staged object's component keeps its new setting
    // although no hook runs yet.
    if (object_->staged_ || doomed_) return;
    if (on) {
        if (!object_->active_in_hierarchy_) return;
        // A component that was disabled until now may never have been woken; its first enabling
        // has to go through wake.
        if (!awoken_)
            w.wake(*this);
        else
            w.component_enable(*this);
    } else {
        w.component_disable(*this);
    }
}

bool Component::call(std::string_view method, const Value& arg) {
    // Called from outside a frame too (the runner, a button): what it logs is its engine's.
    std::optional<Log::Scope> scope;
    if (LogBuffer* log = world().engine_log()) scope.emplace(*log);
    const MethodInfo* m = info_->method(method);
    if (!m) {
        world().log(info_->name + " on \"" + object_->path() + "\" has no operation \"" +
                    std::string(method) + "\"");
        return false;
    }
    // An operation without an argument ignores whatever was passed. A List is converted even when
    // the types match, since its elements may still differ from the wanted element type.
    if (m->arg == ValueType::Null || (arg.type() == m->arg && m->arg != ValueType::List)) {
        m->call(*this, arg);
        return true;
    }
    Value v;
    std::string error;
    // With no resolver given, text is not turned into an object reference here.
    if (!coerce(arg, m->arg, m->elem, nullptr, v, error)) {
        world().log(info_->name + "." + std::string(method) + " on \"" + object_->path() +
                    "\": argument: " + error);
        return false;
    }
    m->call(*this, v);
    return true;
}

void Component::invoke(std::string_view method, float delay) {
    // A rate of 0 marks a call that does not repeat.
    invoke_repeating(method, delay, 0.0f);
}

void Component::invoke_repeating(std::string_view method, float delay, float rate) {
    const MethodInfo* m = info_->method(method);
    if (!m || m->arg != ValueType::Null) {
        world().log("Trying to invoke " + info_->name + "." + std::string(method) + " on \"" +
                    object_->path() + "\": no such operation without arguments");
        return;
    }
    if (doomed_) return;
    int64_t rate_us = seconds_to_us(rate);
    // Tested after conversion, so a positive rate that comes out as 0 microseconds is refused
    // instead of passing for a single call; an exact 0 is let through for invoke.
    if (rate != 0.0f && rate_us <= 0) {
        world().log("invoke_repeating " + std::string(method) + ": the rate must be above 0");
        return;
    }
    world().scheduler().invoke(id_, *m, seconds_to_us(delay), rate_us);
}

void Component::cancel_invoke() {
    // No operation has id 0, so here it stands for all of them.
    world().scheduler().cancel(id_, 0);
}

void Component::cancel_invoke(std::string_view method) {
    NameId id = find_name(method);
    // An unknown name gives 0, which would cancel every delayed call of this component.
    if (id) world().scheduler().cancel(id_, id);
}

bool Component::is_invoking() const {
    return world().scheduler().pending(id_, 0);
}

bool Component::is_invoking(std::string_view method) const {
    NameId id = find_name(method);
    // Without the test for 0, an unknown name would ask about any pending call.
    return id && world().scheduler().pending(id_, id);
}

RoutineId Component::start_routine(Routine routine) {
    if (!routine.valid()) return 0;
    // Looks at the object and not at the component's own switch, so a disabled component can still
    // start routines.
    if (!object_->active_in_hierarchy_ || doomed_) {
        world().log("A routine of " + info_->name + " on \"" + object_->path() +
                    "\" could not start: the object is inactive");
        return 0;
    }
    return world().scheduler().start(id_, std::move(routine));
}

void Component::stop_routine(RoutineId id) {
    world().scheduler().stop(id);
}

void Component::stop_all_routines() {
    world().scheduler().stop_all(id_);
}

}  // namespace engine
