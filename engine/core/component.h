// Component: the base of every behaviour attached to an object. The world calls the lifecycle
// hooks in this order: awake, on_enable, start (before the first frame), fixed_update per physics
// step, update per frame, late_update, on_gui; then on_disable and on_destroy. on_scene_loaded
// comes after each scene load to what lived through it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/contact.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/value.h"

namespace engine {

class Engine;
class Object;
class Services;
class World;
struct ClassInfo;

using RoutineId = uint32_t;

class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Object& object() const { return *object_; }
    World& world() const;
    Engine& engine() const;
    // The engine's services, each behind its own header (engine/core/services.h).
    Services& services() const;
    ComponentId id() const { return id_; }
    const ClassInfo& class_info() const { return *info_; }
    const std::string& class_name() const;

    // The component's own switch; frame calls also need the object active in the hierarchy.
    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    // Enabled, its object active in the hierarchy, and not being destroyed.
    bool active_and_enabled() const { return live_; }

    // Delayed calls of this component's own operation by name, in seconds of game time.
    // An unknown operation logs a line and schedules nothing. Dropped with the object.
    void invoke(std::string_view method, float delay);
    // First call after `delay`, then every `rate` seconds (rate must be > 0).
    void invoke_repeating(std::string_view method, float delay, float rate);
    void cancel_invoke();                         // all of this component's delayed calls
    void cancel_invoke(std::string_view method);  // only those of one operation
    bool is_invoking() const;
    bool is_invoking(std::string_view method) const;

    // Starts a routine now (it runs until its first wait). Routines stop when the object is
    // deactivated or destroyed, not when only the component is disabled.
    RoutineId start_routine(Routine routine);
    void stop_routine(RoutineId id);
    void stop_all_routines();

    // Calls one of this component's operations by name; false (and a log line) when unknown
    // or when the argument does not fit.
    bool call(std::string_view method, const Value& arg = {});

    // Lifecycle hooks; overrides stay public so the class database can see which are used.
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixed_update() {}
    virtual void late_update() {}
    virtual void on_gui() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}
    // After a load has replaced the scene and woken the new one: once per load, for enabled
    // components of active objects that were kept through it (keep_on_load), never for what the
    // new scene brought nor for a refused load.
    virtual void on_scene_loaded() {}
    // Contacts reach disabled components too (not inactive or destroyed objects).
    virtual void on_trigger_enter(Object& /*other*/) {}
    virtual void on_trigger_stay(Object& /*other*/) {}
    virtual void on_trigger_exit(Object& /*other*/) {}
    virtual void on_collision_enter(const Collision& /*c*/) {}
    virtual void on_collision_stay(const Collision& /*c*/) {}
    virtual void on_collision_exit(const Collision& /*c*/) {}

  private:
    friend class World;
    friend class Object;

    Object* object_ = nullptr;
    ComponentId id_;
    const ClassInfo* info_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enable_called_ = false;  // on_enable ran and on_disable has not yet
    bool started_ = false;
    bool start_queued_ = false;
    bool live_ = false;
    bool doomed_ = false;  // destroy requested; removed at the end of the frame
    int32_t phase_slot_[4] = {-1, -1, -1, -1};
};

}  // namespace engine
