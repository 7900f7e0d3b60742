// Object: a node of the scene graph with name, tag, layer, active flag, transform and
// components. Axes: +X right, +Y up, +Z forward; lengths in metres, angles in degrees.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <typeindex>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/lazy_transform.h"
#include "engine/core/refs.h"
#include "engine/core/value.h"

namespace engine {

class World;

class Object {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // A number unique for the whole run (never reused); the runner's "@N" names it.
    uint64_t serial() const { return serial_; }
    World& world() const { return *world_; }

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag);
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }

    // ---- Activation -------------------------------------------------------------------------
    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool on);

    // ---- Hierarchy --------------------------------------------------------------------------
    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    // keep_world: the object stays where it is in the world; otherwise its local pose is kept.
    void set_parent(Object* parent, bool keep_world = true);
    // Under `parent` (nullptr: a root) at the given position and rotation in the parent's frame,
    // keeping its size in the world (a pet seated on a scaled seat does not grow).
    void set_parent(Object* parent, glm::vec3 local_position, glm::quat local_rotation);
    // A descendant by path of names ("Body/Head"); nullptr when any step is missing.
    Object* find_child(std::string_view path) const;
    // Names from the root down, joined by '/'.
    std::string path() const;
    Object* root();

    // ---- Transform --------------------------------------------------------------------------
    glm::vec3 local_position() const {
        settle();
        return local_pos_;
    }
    void set_local_position(glm::vec3 p) {
        settle();  // what is owed covers the rotation too, and must not land over this later
        local_pos_ = p;
        moved();
    }
    glm::quat local_rotation() const {
        settle();
        return local_rot_;
    }
    void set_local_rotation(glm::quat q) {
        settle();
        local_rot_ = glm::normalize(q);
        moved();
    }
    glm::vec3 local_scale() const { return local_scale_; }
    void set_local_scale(glm::vec3 s) {
        local_scale_ = s;
        moved();
    }
    // Euler angles in degrees, 0 to 360, applied z, then x, then y.
    glm::vec3 local_euler_angles() const;
    void set_local_euler_angles(glm::vec3 degrees);

    glm::vec3 position() const;
    void set_position(glm::vec3 p);
    glm::quat rotation() const;
    void set_rotation(glm::quat q);
    glm::vec3 euler_angles() const;
    void set_euler_angles(glm::vec3 degrees);
    // Scale accumulated through the parents (exact without rotated non-uniform parents).
    glm::vec3 lossy_scale() const;

    // The owner that still owes this object its local position and rotation (nullptr: none);
    // every read of the transform, here or below, has it settle first. Set by the owner.
    void defer_transform(LazyTransform* owner) { deferred_ = owner; }
    LazyTransform* deferred_transform() const { return deferred_; }

    // Grows whenever this object or one above it moves, turns, scales or changes parent:
    // equal stamps mean an unchanged world pose, so per-step followers can skip the maths.
    uint64_t transform_stamp() const;
    // Grows whenever any object takes another parent: followers of whole hierarchies can skip
    // their walk while it holds still.
    static uint64_t parent_clock();
    // Grows whenever an object takes another parent, a loaded scene comes into view, or an
    // object gains or loses a component: what was learnt from an object's component list (the
    // interface's look for canvases and widgets) may be kept while it holds still.
    static uint64_t structure_clock();

    glm::mat4 local_matrix() const;
    glm::mat4 local_to_world() const;
    glm::mat4 world_to_local() const;
    glm::vec3 transform_point(glm::vec3 p) const;
    glm::vec3 inverse_transform_point(glm::vec3 p) const;
    // Directions are rotated only; vectors are rotated and scaled.
    glm::vec3 transform_direction(glm::vec3 d) const;
    glm::vec3 inverse_transform_direction(glm::vec3 d) const;
    glm::vec3 forward() const { return transform_direction({0, 0, 1}); }
    glm::vec3 right() const { return transform_direction({1, 0, 0}); }
    glm::vec3 up() const { return transform_direction({0, 1, 0}); }
    void translate(glm::vec3 world_delta) { set_position(position() + world_delta); }
    // Turns about a world axis by degrees.
    void rotate_around_axis(glm::vec3 axis, float degrees);

    // ---- Components -------------------------------------------------------------------------
    const std::vector<Component*>& components() const { return components_; }
    template <class T>
    T* get_component() const {
        for (Component* c : components_)
            if (auto* t = as<T>(c); t && !c->doomed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (auto* t = as<T>(c); t && !c->doomed_) out.push_back(t);
        return out;
    }
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;
    Component* get_component(std::string_view class_name) const;
    template <class T>
    T* add_component();
    Component* add_component(std::string_view class_name);

    // ---- Messages ---------------------------------------------------------------------------
    // Calls `method` on every component of this object that has it (disabled ones too).
    // An inactive object gets nothing. With require_receiver, no receiver logs a line.
    // Returns how many components received it.
    int send_message(std::string_view method, const Value& arg = {}, bool require_receiver = false);

    // ---- Lifetime ---------------------------------------------------------------------------
    // Destroyed at the end of the frame, with its children.
    void destroy();
    bool destroying() const { return doomed_; }
    // A root object kept through scene loads (moved to the top if it has a parent).
    void keep_on_load();
    bool kept_on_load() const { return keep_on_load_; }
    // The scene that created it (0: created by code outside any load).
    uint32_t scene() const { return scene_; }

  private:
    // A class nothing derives from is told by its class record, which costs a pointer
    // compare; a failed dynamic_cast walks the class tree and a failed type_info compare reads
    // both mangled names, and lookups run every frame. Records are never dropped or replaced,
    // so the one found is kept (main thread, like every lookup).
    template <class T>
    static T* as(Component* c) {
        if constexpr (std::is_final_v<T>) {
            static const ClassInfo* info = nullptr;
            if (!info) info = class_record(typeid(T));
            return info && c->info_ == info ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    // The registered class of a C++ type; nullptr while it is not registered.
    static const ClassInfo* class_record(const std::type_info& type);

    friend class World;
    friend class Component;
    Object() = default;

    World* world_ = nullptr;
    ObjectId id_;
    uint64_t serial_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    bool keep_on_load_ = false;
    bool doomed_ = false;
    bool staged_ = false;  // built by a load that has not yet replaced the scene
    uint32_t scene_ = 0;
    Object* parent_ = nullptr;
    uint64_t moved_ = 0;  // transform clock reading of the latest local change
    void moved();
    void settle() const {
        if (deferred_) deferred_->settle_transforms();
    }
    LazyTransform* deferred_ = nullptr;
    static void structure_changed();
    std::vector<Object*> children_;
    std::vector<Component*> components_;
    glm::vec3 local_pos_{0.0f};
    glm::quat local_rot_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 local_scale_{1.0f};
};

// Rotation helpers in the engine's Euler convention (degrees; z, then x, then y).
glm::quat quat_from_euler(glm::vec3 degrees);
glm::vec3 euler_from_quat(glm::quat q);

}  // namespace engine

#include "engine/core/world.h"

namespace engine {

template <class T>
T* Object::add_component() {
    return static_cast<T*>(world_->add_component(*this, typeid(T)));
}

template <class T>
T* Object::get_component_in_children(bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (T* t = get_component<T>()) return t;
    for (Object* c : children_)
        if (T* t = c->get_component_in_children<T>(include_inactive)) return t;
    return nullptr;
}

// Calls `visit` on `o` and on every object below it, each before its children, in child order
// (as the scene file lists them). A `visit` that returns bool skips what is below an object it
// returns false for. Children must not be added or removed during the walk.
template <class O, class F>
    requires std::is_same_v<std::remove_const_t<O>, Object>
void for_each_in_tree(O& o, F&& visit) {
    if constexpr (std::is_void_v<std::invoke_result_t<F&, O&>>) {
        visit(o);
    } else {
        if (!visit(o)) return;
    }
    for (Object* child : o.children())
        for_each_in_tree(static_cast<O&>(*child), visit);
}

// The first non-null answer of `pick` over `o` and the objects below it, in the order
// for_each_in_tree visits them; null when there is none.
template <class O, class F>
    requires std::is_same_v<std::remove_const_t<O>, Object>
auto first_in_tree(O& o, F&& pick) -> std::invoke_result_t<F&, O&> {
    if (auto found = pick(o)) return found;
    for (Object* child : o.children())
        if (auto found = first_in_tree(static_cast<O&>(*child), pick)) return found;
    return nullptr;
}

namespace detail {
template <class C>
C* component_of(ObjectId id) {
    Object* o = resolve_object(id);
    return o ? o->get_component<C>() : nullptr;
}
}  // namespace detail

}  // namespace engine
