// World: owns every object and component, hands out generation-checked handles, keeps the
// tag index and runs the lifecycle phases that the engine's frame calls in order.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/contact.h"
#include "engine/core/handle.h"
#include "engine/core/scheduler.h"

namespace engine {

class Component;
class Engine;
class LogBuffer;
class Object;
class Services;
struct ClassInfo;

// Told around each component's on_gui: the interface keeps state per component (its skin,
// tint and depth) and closes what an on_gui left open.
class GuiObserver {
  public:
    virtual ~GuiObserver() = default;
    virtual void before_gui(Component& c) = 0;
    virtual void after_gui(Component& c) = 0;
};

class World {
  public:
    explicit World(Engine* engine = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& engine() const { return *engine_; }
    bool has_engine() const { return engine_ != nullptr; }
    Scheduler& scheduler() { return scheduler_; }
    // A line for its engine's log (the console when it has no engine).
    void log(std::string_view line) const;
    // Its engine's log and services; nullptr for a world without an engine.
    LogBuffer* engine_log() const;
    Services* services() const;

    // Resolves a handle of any live world; nullptr for stale or null handles.
    static Object* resolve(ObjectId id);
    static Component* resolve(ComponentId id);
    Object* get(ObjectId id) const;
    Component* get(ComponentId id) const;
    Object* by_serial(uint64_t serial) const;

    // ---- Creation and destruction -----------------------------------------------------------
    // A new active object under `parent` (a root when null). Its components wake as they are added.
    Object* create_object(std::string name, Object* parent = nullptr);
    Component* add_component(Object& object, std::type_index type);
    Component* add_component(Object& object, const ClassInfo& info);
    // Destroyed at the end of the frame (with the object's children).
    void destroy(Object& object);
    void destroy(Component& component);
    // At once, with on_disable/on_destroy: for scene unloads and shutdown.
    void destroy_now(Object& object);

    // ---- Lookups ----------------------------------------------------------------------------
    // Root objects in creation order (staged objects of a pending load excluded).
    std::vector<Object*> roots() const;
    // An active object by name or by path from a root ("UI/Quests/Row0").
    Object* find(std::string_view name_or_path) const;
    // First / all objects with the tag, in creation order.
    Object* find_with_tag(std::string_view tag, bool include_inactive = false) const;
    std::vector<Object*> find_all_with_tag(std::string_view tag,
                                           bool include_inactive = false) const;
    // Every live object in creation order (optionally only the active ones).
    std::vector<Object*> all_objects(bool active_only = false) const;
    std::size_t object_count() const { return live_objects_; }

    // ---- Contacts (the physics layer reports them here) --------------------------------------
    // Tells every component of `target` (disabled ones included) about a contact.
    void send_trigger(Object& target, Object& other, ContactPhase phase);
    void send_collision(Object& target, const Collision& collision, ContactPhase phase);

    // ---- Frame phases (the engine calls these in order) -------------------------------------
    void run_starts();
    void run_fixed_update();
    void run_update();
    void run_late_update();
    void run_gui();
    // Whether any component of the world draws in the interface pass (enabled or not).
    bool has_gui_components() const;
    void set_gui_observer(GuiObserver* observer) { gui_observer_ = observer; }
    // Removes what was destroyed during the frame.
    void end_frame();

    // ---- Used by scene loading --------------------------------------------------------------
    // While building a scene nothing wakes; activate() later wakes the given roots' trees.
    void begin_staging(uint32_t scene);
    void end_staging();
    void activate(const std::vector<Object*>& roots);
    // Tells the live components of these kept trees that a new scene is in (on_scene_loaded).
    void scene_loaded(const std::vector<ObjectId>& kept_roots);
    uint32_t staging_scene() const { return staging_scene_; }

  private:
    template <class F>
    void deliver_contact(Object& target, ObjectId other, F&& hook);
    friend class Object;
    friend class Component;

    struct ObjectSlot {
        std::unique_ptr<Object> object;
        uint32_t gen = 1;
    };
    struct ComponentSlot {
        std::unique_ptr<Component> component;
        uint32_t gen = 1;
    };
    enum Phase { kUpdate, kFixed, kLate, kGui, kPhaseCount };

    void tree_activation_changed(Object& o);
    void wake(Component& c);
    void component_enable(Component& c);
    void component_disable(Component& c);
    void refresh_live(Component& c);
    void release_component(Component& c);
    void release_object(Object& o);
    void doom(Object& o);
    void tag_changed(Object& o, const std::string& old_tag);
    template <class F>
    void run_phase(Phase phase, F&& call);

    Engine* engine_;
    uint16_t index_;
    uint16_t epoch_;
    Scheduler scheduler_;
    std::vector<ObjectSlot> objects_;
    std::vector<uint32_t> free_objects_;
    std::vector<ComponentSlot> components_;
    std::vector<uint32_t> free_components_;
    std::vector<Object*> roots_;
    std::unordered_map<std::string, std::vector<Object*>> tags_;
    std::unordered_map<uint64_t, ObjectId> by_serial_;
    std::vector<Component*> phase_[kPhaseCount];
    bool phase_dirty_[kPhaseCount] = {};
    std::vector<ComponentId> start_queue_;  // handles: a released component needs no search
    std::vector<Object*> doomed_objects_;
    std::vector<Component*> doomed_components_;
    std::size_t live_objects_ = 0;
    uint64_t next_serial_ = 1;
    uint32_t staging_scene_ = 0;
    bool staging_ = false;
    GuiObserver* gui_observer_ = nullptr;
};

}  // namespace engine
