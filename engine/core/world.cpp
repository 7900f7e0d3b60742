// World: slots and handles, activation and the lifecycle phases, deferred destruction.
//
// Index: world registry · creation · activation and enabling · destruction · lookups · phases
#include "engine/core/world.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/log_buffer.h"
#include "engine/core/object.h"
#include "engine/engine.h"

namespace engine {

// ============================================================================================
// World registry: handles carry the index of their world.
// ============================================================================================
namespace {

// The only table all engines of a process share: which world a handle's index names, so a
// handle resolves without its world at hand. Each world has its own index and epoch, so a
// handle never resolves in another engine's world. Worlds come and go on any thread (an
// engine each); lookups read one atomic slot, places are taken and given back under the lock.
struct WorldTable {
    static constexpr std::size_t kSlots = 0x10000;  // a handle's world index is 16 bits
    std::atomic<World*> worlds[kSlots] = {};         // index 0: the null world
    uint16_t epochs[kSlots] = {};  // how many worlds held each index: an ended one's stay dead
    std::mutex mutex;
};

// Built on first use, which C++ makes thread-safe, so worlds starting on several threads at once
// share one finished table.
WorldTable& table() {
    static WorldTable t;
    return t;
}

// The acquire load pairs with the release store in the constructor: a thread that sees the pointer
// also sees the index_ and epoch_ written before it. A 16-bit index cannot pass the end of the
// 0x10000 slots, so there is no range check.
World* world_at(uint16_t index) {
    return table().worlds[index].load(std::memory_order_acquire);
}

}  // namespace

// scheduler_ is declared before the slot and list members, so it receives this world while those
// are still unbuilt.
World::World(Engine* engine) : engine_(engine), scheduler_(*this) {
    WorldTable& t = table();
    std::lock_guard lock(t.mutex);
    // Takes the lowest free place, starting at 1 because index 0 stands for no world. Relaxed
    // loads are enough here: each store to the table happens under this same mutex.
    std::size_t i = 1;
    while (i < WorldTable::kSlots && t.worlds[i].load(std::memory_order_relaxed)) ++i;
    if (i == WorldTable::kSlots) throw std::runtime_error("too many worlds");
    index_ = uint16_t(i);
    // A reused index gets a new epoch. If the first world at index 1 had epoch 1, the next one
    // there has epoch 2, and get() turns down handles left from the first.
    epoch_ = ++t.epochs[i];
    t.worlds[i].store(this, std::memory_order_release);
}

World::~World() {
    // Walks a copy because release_object() erases each root from roots_. The table entry is
    // cleared only afterwards, so on_disable and on_destroy hooks can still resolve handles of
    // this world.
    for (Object* r : std::vector<Object*>(roots_))
        destroy_now(*r);
    WorldTable& t = table();
    std::lock_guard lock(t.mutex);
    t.worlds[index_].store(nullptr, std::memory_order_release);
}

LogBuffer* World::engine_log() const {
    return engine_ ? &engine_->log() : nullptr;
}

// Converting a null Engine pointer to its Services base gives null, so a world without an engine
// needs no branch here.
Services* World::services() const {
    return engine_;
}

void World::log(std::string_view line) const {
    if (engine_)
        engine_->log().write(line);
    else
        Log::write(line);
}

// The table only leads to the world now at that index; its get() still compares epoch and
// generation, so an ended world's handle gives nullptr.
Object* World::resolve(ObjectId id) {
    if (!id.valid()) return nullptr;
    World* w = world_at(id.world);
    return w ? w->get(id) : nullptr;
}

Component* World::resolve(ComponentId id) {
    if (!id.valid()) return nullptr;
    World* w = world_at(id.world);
    return w ? w->get(id) : nullptr;
}

Object* resolve_object(ObjectId id) {
    return World::resolve(id);
}

ObjectRef::ObjectRef(const Object* o) : id_(o ? o->id() : ObjectId{}) {}

Object* World::get(ObjectId id) const {
    // World, epoch, range and generation must all fit. For example, a handle to slot 5 at
    // generation 1 fails once that object is released, since the slot then stands at generation 2,
    // even with a new object in it. A doomed object still resolves until it is released.
    if (!id.valid() || id.world != index_ || id.epoch != epoch_ || id.index >= objects_.size())
        return nullptr;
    const ObjectSlot& s = objects_[id.index];
    return s.gen == id.gen ? s.object.get() : nullptr;
}

Component* World::get(ComponentId id) const {
    if (!id.valid() || id.world != index_ || id.epoch != epoch_ || id.index >= components_.size())
        return nullptr;
    const ComponentSlot& s = components_[id.index];
    return s.gen == id.gen ? s.component.get() : nullptr;
}

Object* World::by_serial(uint64_t serial) const {
    auto it = by_serial_.find(serial);
    return it == by_serial_.end() ? nullptr : get(it->second);
}

// ============================================================================================
// Creation
// ============================================================================================

Object* World::create_object(std::string name, Object* parent) {
    uint32_t index;
    // The slot freed last is reused first; its generation was already raised on release, so the
    // new handle differs from the old ones.
    if (!free_objects_.empty()) {
        index = free_objects_.back();
        free_objects_.pop_back();
    } else {
        index = uint32_t(objects_.size());
        objects_.emplace_back();
    }
    // This reference lasts only until objects_ grows. The Object itself is held by unique_ptr and
    // does not move, which is why roots_, children_ and tags_ can keep raw pointers.
    ObjectSlot& slot = objects_[index];
    slot.object.reset(new Object());
    Object* o = slot.object.get();
    o->world_ = this;
    o->id_.index = index;
    o->id_.world = index_;
    o->id_.epoch = epoch_;
    o->id_.gen = slot.gen;
    // Unlike slot indexes, serials are not reused; they define creation order for the tag lists.
    o->serial_ = next_serial_++;
    o->name_ = std::move(name);
    o->staged_ = staging_;
    o->scene_ = staging_ ? staging_scene_ : 0;
    by_serial_.emplace(o->serial_, o->id_);
    tags_[o->tag_].push_back(o);
    ++live_objects_;
    o->moved();
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
        // A child of a staged parent is staged even when made outside staging, so it cannot wake
        // before its parent. The parent's scene also overrides the staging scene set above.
        o->staged_ = o->staged_ || parent->staged_;
        o->scene_ = parent->scene_;
        o->active_in_hierarchy_ = parent->active_in_hierarchy_;
    } else {
        roots_.push_back(o);
        o->active_in_hierarchy_ = true;
    }
    return o;
}

Component* World::add_component(Object& object, std::type_index type) {
    // Registration is required: an unknown type throws before any slot is taken.
    const ClassInfo* info = ClassDb::global().find(type);
    if (!info) throw std::logic_error(std::string("component type not registered: ") + type.name());
    return add_component(object, *info);
}

Component* World::add_component(Object& object, const ClassInfo& info) {
    uint32_t index;
    if (!free_components_.empty()) {
        index = free_components_.back();
        free_components_.pop_back();
    } else {
        index = uint32_t(components_.size());
        components_.emplace_back();
    }
    ComponentSlot& slot = components_[index];
    slot.component = info.create();
    Component* c = slot.component.get();
    c->object_ = &object;
    c->info_ = &info;
    c->id_.index = index;
    c->id_.world = index_;
    c->id_.epoch = epoch_;
    c->id_.gen = slot.gen;
    object.components_.push_back(c);
    Object::structure_changed();
    // The order must match enum Phase (update, fixed, late, gui), because the loop below uses p as
    // an index into both.
    const bool hooks[kPhaseCount] = {info.has_update, info.has_fixed_update, info.has_late_update,
                                     info.has_gui};
    for (int p = 0; p < kPhaseCount; ++p) {
        if (!hooks[p]) continue;
        // Remembers the place in the phase list, so release_component() can clear the entry
        // without a search. end_frame() renumbers it after closing gaps.
        c->phase_slot_[p] = int32_t(phase_[p].size());
        phase_[p].push_back(c);
    }
    // awake() and on_enable() may thus run before the caller gets the pointer. Staged objects wait
    // for activate(), inactive ones for tree_activation_changed().
    if (!object.staged_ && object.active_in_hierarchy_ && !object.doomed_) wake(*c);
    return c;
}

// ============================================================================================
// Activation and enabling
// ============================================================================================

void World::wake(Component& c) {
    // awake() runs once per component. The flag goes up before the call, so an awake() that
    // switches its own object off and on does not start itself again.
    if (c.awoken_) return;
    c.awoken_ = true;
    c.awake();
    // Tested after awake(), which may itself have disabled or destroyed the component or
    // deactivated its object.
    if (c.enabled_ && !c.doomed_ && c.object_->active_in_hierarchy_) component_enable(c);
}

void World::refresh_live(Component& c) {
    // live_ is the cached test used by the phases, starts and scene_loaded(). It must be refreshed
    // whenever enable_called_ or doomed_ changes, or a component runs when it should not.
    c.live_ = c.enable_called_ && !c.doomed_;
}

void World::component_enable(Component& c) {
    // enable_called_ pairs the hooks: on_enable() is not repeated until an on_disable() has come
    // between.
    if (c.enable_called_ || c.doomed_) return;
    c.enable_called_ = true;
    refresh_live(c);
    // start_queued_ keeps a component that is disabled and enabled again before its start from
    // being queued twice. Queuing only stores the handle; start() runs later, in run_starts().
    if (!c.started_ && !c.start_queued_) {
        c.start_queued_ = true;
        start_queue_.push_back(c.id_);
    }
    c.on_enable();
}

void World::component_disable(Component& c) {
    // Returns quietly if on_enable() never ran, so callers need not check. live_ drops before the
    // hook, which therefore sees the component as already out of the phases.
    if (!c.enable_called_) return;
    c.enable_called_ = false;
    refresh_live(c);
    c.on_disable();
}

void World::tree_activation_changed(Object& o) {
    bool now = o.active_self_ && (!o.parent_ || o.parent_->active_in_hierarchy_);
    // Descendants depend only on this value and their own flags, so when it stays the same the
    // whole subtree does too and the walk ends.
    if (now == o.active_in_hierarchy_) return;
    // Set before any hook runs, because wake() enables a component only if its object already
    // counts as active.
    o.active_in_hierarchy_ = now;
    if (!o.staged_ && !o.doomed_) {
        // Index loops: a hook may add components to this object.
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (c.doomed_) continue;
            if (now) {
                // wake() enables by itself, so only components that awoke earlier need
                // component_enable() here. Those with enabled_ off stay off.
                if (!c.awoken_)
                    wake(c);
                else if (c.enabled_)
                    component_enable(c);
            } else {
                component_disable(c);
                // Also reached for a component that was already disabled, since
                // component_disable() then simply returns.
                scheduler_.stop_all(c.id_);
            }
        }
    }
    // Copied because hooks may change children_; a child moved under another parent meanwhile is
    // left to that parent.
    for (Object* child : std::vector<Object*>(o.children_))
        if (child->parent_ == &o) tree_activation_changed(*child);
}

void World::begin_staging(uint32_t scene) {
    // create_object() reads both fields for each new object. Staging does not nest: end_staging()
    // resets them instead of restoring earlier values.
    staging_ = true;
    staging_scene_ = scene;
}

void World::end_staging() {
    staging_ = false;
    staging_scene_ = 0;
}

void World::activate(const std::vector<Object*>& new_roots) {
    // First every flag, so that lookups from awake() see the whole new scene...
    std::vector<Object*> order;
    // The lambda gets itself as `self` so that it can recurse. Parents are settled before their
    // children, which read the parent's active_in_hierarchy_, and `order` lists them the same way.
    auto unstage = [&](auto& self, Object* o) -> void {
        o->staged_ = false;
        o->active_in_hierarchy_ =
            o->active_self_ && (!o->parent_ || o->parent_->active_in_hierarchy_);
        order.push_back(o);
        for (Object* c : o->children_)
            self(self, c);
    };
    for (Object* r : new_roots)
        unstage(unstage, r);
    Object::structure_changed();
    // ...then awake and enable, object by object in file order.
    for (Object* o : order) {
        if (!get(o->id_) || !o->active_in_hierarchy_ || o->doomed_) continue;
        // Indexed because awake() may add components and move the list's storage. Those added to
        // an active object have woken already, and wake() returns at once for them.
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            wake(*o->components_[i]);
    }
}

void World::scene_loaded(const std::vector<ObjectId>& kept_roots) {
    // Handles first: a listener may destroy, add or load while the others still wait their turn.
    std::vector<ComponentId> ears;
    auto gather = [&](auto& self, const Object& o) -> void {
        for (const Component* c : o.components_)
            ears.push_back(c->id_);
        for (const Object* child : o.children_)
            self(self, *child);
    };
    for (ObjectId id : kept_roots)
        if (const Object* o = get(id); o && !o->doomed_) gather(gather, *o);
    // Each handle is resolved again at its turn, so a component destroyed or disabled by an
    // earlier listener is passed over, and one added meanwhile is not told.
    for (ComponentId id : ears)
        if (Component* c = get(id); c && c->live_) c->on_scene_loaded();
}

// ============================================================================================
// Destruction
// ============================================================================================

void World::doom(Object& o) {
    // Only marks the subtree; no hook runs and nothing is freed. enable_called_ stays as it was,
    // so release_component() still knows that on_disable() is owed.
    o.doomed_ = true;
    Object::structure_changed();  // its components are no longer found
    for (Component* c : o.components_) {
        c->doomed_ = true;
        refresh_live(*c);
    }
    for (Object* child : o.children_)
        doom(*child);
}

void World::destroy(Object& o) {
    // Only the top of a doomed tree is queued, as destroy_now() reaches the children. After
    // destroy(parent), destroy(child) returns here. In the reverse order both are queued and the
    // child goes first.
    if (o.doomed_) return;
    doom(o);
    doomed_objects_.push_back(&o);
}

void World::destroy(Component& c) {
    if (c.doomed_) return;
    c.doomed_ = true;
    Object::structure_changed();  // lookups pass it over from now on
    // The component drops out of the phases now, but stays attached to its object until
    // end_frame() releases it.
    refresh_live(c);
    doomed_components_.push_back(&c);
}

void World::release_component(Component& c) {
    // Hooks mirror what was received: on_disable() only after on_enable(), on_destroy() only after
    // awake(). A component that never left staging goes without either.
    if (c.enable_called_) {
        c.enable_called_ = false;
        c.on_disable();
    }
    if (c.awoken_) c.on_destroy();
    // Done after the hooks, so that work they scheduled under this handle is covered too.
    scheduler_.stop_all(c.id_);
    scheduler_.cancel(c.id_, 0);
    for (int p = 0; p < kPhaseCount; ++p)
        if (c.phase_slot_[p] >= 0) {
            // Cleared, not erased: run_phase() may be walking this list by index, and closing the
            // gap would make it skip the next component.
            phase_[p][std::size_t(c.phase_slot_[p])] = nullptr;
            phase_dirty_[p] = true;
        }
    auto& list = c.object_->components_;
    list.erase(std::remove(list.begin(), list.end(), &c), list.end());
    Object::structure_changed();
    // Released before the frame's end (its object went at once): not released again there.
    std::replace(doomed_components_.begin(), doomed_components_.end(), &c,
                 static_cast<Component*>(nullptr));
    ComponentSlot& slot = components_[c.id_.index];
    // Raising the generation makes all earlier handles to this slot stale. On overflow, 4294967295
    // + 1 wraps to 0 and is set to 1, so 0 is never a slot's generation.
    ++slot.gen;
    if (slot.gen == 0) slot.gen = 1;
    free_components_.push_back(c.id_.index);
    // Deletes the component, so `c` must not be used after this; its index was read just before.
    slot.component.reset();
}

void World::release_object(Object& o) {
    // Expects an object without components or children left, as destroy_now() leaves it; this only
    // takes it out of the indexes and frees it.
    auto& tagged = tags_[o.tag_];
    tagged.erase(std::remove(tagged.begin(), tagged.end(), &o), tagged.end());
    by_serial_.erase(o.serial_);
    if (o.parent_) {
        auto& sib = o.parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &o), sib.end());
    } else {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), &o), roots_.end());
    }
    // Cleared in place because end_frame() may be walking this list by index; it skips null
    // entries.
    std::replace(doomed_objects_.begin(), doomed_objects_.end(), &o, static_cast<Object*>(nullptr));
    --live_objects_;
    ObjectSlot& slot = objects_[o.id_.index];
    ++slot.gen;
    if (slot.gen == 0) slot.gen = 1;
    free_objects_.push_back(o.id_.index);
    slot.object.reset();
}

void World::destroy_now(Object& o) {
    // Kept by value, since a hook may free `o` and the handle is then the only way to find out.
    ObjectId id = o.id_;
    // The whole tree is doomed before the first hook, so hooks no longer find parts of it through
    // the lookups. Children go first, then the object's own components, newest first.
    if (!o.doomed_) doom(o);
    for (Object* child : std::vector<Object*>(o.children_))
        if (get(child->id_)) destroy_now(*child);
    if (!get(id)) return;  // a hook below already took it
    // Takes the last one anew each time, because release_component() erases it from this list and
    // a hook may have added others.
    while (!o.components_.empty())
        release_component(*o.components_.back());
    release_object(o);
}

void World::end_frame() {
    // The size is read each round, so components destroyed by a hook in this loop are released in
    // the same pass.
    for (std::size_t i = 0; i < doomed_components_.size(); ++i) {
        Component* c = doomed_components_[i];
        // A component whose object is also going is released with the object.
        if (c && !c->object_->doomed_) release_component(*c);
        std::replace(doomed_components_.begin() + std::ptrdiff_t(i) + 1, doomed_components_.end(),
                     c, static_cast<Component*>(nullptr));
    }
    doomed_components_.clear();
    // Also picks up objects that hooks destroy meanwhile. A component destroyed alone by these
    // hooks waits for the next end_frame(), as its list has already been worked through.
    for (std::size_t i = 0; i < doomed_objects_.size(); ++i)
        if (Object* o = doomed_objects_[i]) destroy_now(*o);
    doomed_objects_.clear();
    for (int p = 0; p < kPhaseCount; ++p) {
        if (!phase_dirty_[p]) continue;
        auto& list = phase_[p];
        // Closes the gaps and renumbers, keeping the order: [A, null, C] becomes [A, C] and C's
        // slot goes from 2 to 1. Without the new number a later release would clear the wrong
        // entry.
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        for (std::size_t i = 0; i < list.size(); ++i)
            list[i]->phase_slot_[p] = int32_t(i);
        phase_dirty_[p] = false;
    }
}

// ============================================================================================
// Lookups
// ============================================================================================

std::vector<Object*> World::roots() const {
    std::vector<Object*> out;
    // Doomed roots are still listed until they are released.
    for (Object* r : roots_)
        if (!r->staged_) out.push_back(r);
    return out;
}

std::vector<Object*> World::all_objects(bool active_only) const {
    std::vector<Object*> out;
    out.reserve(live_objects_);
    auto walk = [&](auto& self, Object* o) -> void {
        // Returning here drops the whole subtree, not just this object. The result runs root by
        // root, each parent before its children.
        if (o->staged_ || o->doomed_ || (active_only && !o->active_in_hierarchy_)) return;
        out.push_back(o);
        for (Object* c : o->children_)
            self(self, c);
    };
    for (Object* r : roots_)
        walk(walk, r);
    return out;
}

Object* World::find(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) {
        if (name.front() == '/') name.remove_prefix(1);
        // "/UI/Quests/Row0" loses its leading slash, then splits into "UI" and "Quests/Row0". For
        // "/UI" the min() clamps the offset from 3 to 2, so `rest` is empty and the root itself is
        // meant.
        std::string_view first = name.substr(0, name.find('/'));
        std::string_view rest = name.substr(std::min(name.size(), first.size() + 1));
        // Roots may share a name, so a path that fails under one is tried under the next.
        for (Object* r : roots_) {
            if (r->staged_ || r->doomed_ || r->name_ != first) continue;
            Object* o = rest.empty() ? r : r->find_child(rest);
            if (o && o->active_in_hierarchy_ && !o->doomed_) return o;
        }
        return nullptr;
    }
    Object* found = nullptr;
    auto walk = [&](auto& self, Object* o) -> bool {
        if (o->staged_ || o->doomed_ || !o->active_in_hierarchy_) return false;
        // The comma stores the match and returns true, which ends the walk on every level: the
        // first match in depth-first order wins.
        if (o->name_ == name) return found = o, true;
        for (Object* c : o->children_)
            if (self(self, c)) return true;
        return false;
    };
    for (Object* r : roots_)
        if (walk(walk, r)) break;
    return found;
}

Object* World::find_with_tag(std::string_view tag, bool include_inactive) const {
    auto it = tags_.find(std::string(tag));
    if (it == tags_.end()) return nullptr;
    // The list is in creation order, so the first fit is the oldest object.
    for (Object* o : it->second)
        if (!o->staged_ && !o->doomed_ && (include_inactive || o->active_in_hierarchy_)) return o;
    return nullptr;
}

std::vector<Object*> World::find_all_with_tag(std::string_view tag, bool include_inactive) const {
    std::vector<Object*> out;
    auto it = tags_.find(std::string(tag));
    if (it == tags_.end()) return out;
    for (Object* o : it->second)
        if (!o->staged_ && !o->doomed_ && (include_inactive || o->active_in_hierarchy_))
            out.push_back(o);
    return out;
}

void World::tag_changed(Object& o, const std::string& old_tag) {
    // Expects o.tag_ to hold the new tag already. The search runs backwards, and
    // std::next(it).base() turns the reverse iterator into a forward one on the same element.
    auto& before = tags_[old_tag];
    // Objects are mostly tagged right after they are made, so look from the back.
    if (auto it = std::find(before.rbegin(), before.rend(), &o); it != before.rend())
        before.erase(std::next(it).base());
    // Kept in creation order, whatever the order of tagging.
    auto& after = tags_[o.tag_];
    // With serials 3 and 7 in the list, an object with serial 5 goes between them.
    after.insert(
        std::upper_bound(after.begin(), after.end(), &o,
                         [](const Object* a, const Object* b) { return a->serial_ < b->serial_; }),
        &o);
}

// ============================================================================================
// Contacts
// ============================================================================================

Object* Collision::other_object() const {
    return World::resolve(other);
}

// Calls `hook` on every woken component of `target` until one of them destroys `target` or
// `other` (a handler may unload the scene at once).
template <class F>
void World::deliver_contact(Object& target, ObjectId other, F&& hook) {
    if (target.doomed_ || target.staged_ || !target.active_in_hierarchy_) return;
    // Copied before the hooks: once one of them frees `target`, only this handle can tell, and the
    // loop must not touch components_ again.
    const ObjectId self = target.id_;
    for (std::size_t i = 0; i < target.components_.size(); ++i) {
        Component* c = target.components_[i];
        // enabled_ is not tested, so disabled components hear of contacts too, once awake.
        if (c->doomed_ || !c->awoken_) continue;
        hook(*c);
        // A null `other` means that the caller does not want delivery to depend on the other side,
        // as in send_collision().
        if (!get(self) || (other.valid() && !get(other))) return;
    }
}

void World::send_trigger(Object& target, Object& other, ContactPhase phase) {
    // The hooks take `other` by reference, so its handle goes along and delivery ends when it is
    // gone.
    deliver_contact(target, other.id_, [&](Component& c) {
        switch (phase) {
            case ContactPhase::Enter:
                return c.on_trigger_enter(other);
            case ContactPhase::Stay:
                return c.on_trigger_stay(other);
            case ContactPhase::Exit:
                return c.on_trigger_exit(other);
        }
    });
}

void World::send_collision(Object& target, const Collision& collision, ContactPhase phase) {
    // The other side may go mid-delivery: the collision names it by handle.
    deliver_contact(target, ObjectId{}, [&](Component& c) {
        switch (phase) {
            case ContactPhase::Enter:
                return c.on_collision_enter(collision);
            case ContactPhase::Stay:
                return c.on_collision_stay(collision);
            case ContactPhase::Exit:
                return c.on_collision_exit(collision);
        }
    });
}

// ============================================================================================
// Phases
// ============================================================================================

void World::run_starts() {
    // A start may enable further components; those start in this same pass.
    for (int round = 0; round < 64 && !start_queue_.empty(); ++round) {
        std::vector<ComponentId> queue;
        // Swapped out so that a start() which enables components appends to the emptied member,
        // not to the list being walked. What is left after 64 rounds stays queued for the next
        // call.
        queue.swap(start_queue_);
        for (ComponentId id : queue) {
            Component* c = get(id);
            if (!c) continue;
            // Cleared even if start() does not run now: a component disabled before its turn must
            // be able to queue again when next enabled.
            c->start_queued_ = false;
            if (c->live_ && !c->started_) {
                c->started_ = true;
                c->start();
            }
        }
    }
}

template <class F>
void World::run_phase(Phase phase, F&& call) {
    // Components added during the pass wait for the next frame (they have not started yet).
    const std::size_t n = phase_[phase].size();
    for (std::size_t i = 0; i < n; ++i) {
        // Read from the member by index each time, since a call may add components and move the
        // storage, or release one and leave null here.
        Component* c = phase_[phase][i];
        if (c && c->live_ && c->started_) call(c);
    }
}

void World::run_update() {
    run_phase(kUpdate, [](Component* c) { c->update(); });
}
void World::run_fixed_update() {
    run_phase(kFixed, [](Component* c) { c->fixed_update(); });
}
void World::run_late_update() {
    run_phase(kLate, [](Component* c) { c->late_update(); });
}
bool World::has_gui_components() const {
    // Released components leave null entries until end_frame(), so a list that is not empty proves
    // nothing.
    for (const Component* c : phase_[kGui])
        if (c) return true;
    return false;
}

void World::run_gui() {
    if (!gui_observer_) {
        run_phase(kGui, [](Component* c) { c->on_gui(); });
        return;
    }
    // The observer hears only of components that run_phase() really calls, each pair of calls
    // enclosing one on_gui().
    run_phase(kGui, [this](Component* c) {
        gui_observer_->before_gui(*c);
        c->on_gui();
        gui_observer_->after_gui(*c);
    });
}

}  // namespace engine
