// Object: hierarchy, transform maths, messages by name and lifetime requests.
#include "engine/core/object.h"

#include <cmath>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/core/log_buffer.h"

namespace engine {

namespace {
// Implements scene nodes that store only local poses; world poses are worked out at each read by
// walking up parent_. Setters of position or rotation first settle any owed lazy pose, then write
// the local fields and call moved(), which stamps the object from a shared clock that
// transform_stamp() reads. Reparenting also advances the parent and structure clocks, and can
// rebuild the local pose from world values taken beforehand. Tag changes, activation, component
// creation and destruction are passed on to the world.
uint64_t g_transform_clock = 0;  // main thread only, like every transform change
uint64_t g_parent_clock = 0;
uint64_t g_structure_clock = 0;
}  // namespace

// ---- Euler angles -----------------------------------------------------------------------------

glm::quat quat_from_euler(glm::vec3 d) {
    glm::vec3 r = glm::radians(d);
    // The rightmost factor acts first, which gives the order z, x, y.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 euler_from_quat(glm::quat q) {
    // R = Ry * Rx * Rz; m(row, col) reads glm's column-major storage.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };
    // Element (1, 2) of this product is -sin x. Rounding can push it just past 1, where asin would
    // return NaN, hence the clamp.
    float sx = glm::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {  // looking straight up or down: put the whole turn in y
        // Here y and z turn about the same line, so only their combination can be recovered: x 90,
        // y 30, z 10 comes back as x 90, y 20, z 0.
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        // Brings each angle into [0, 360): -30 becomes 330. Values within rounding of a full turn,
        // such as 359.9997, snap to 0 so that an unturned axis reads as exactly 0.
        deg[i] = std::fmod(deg[i], 360.0f);
        if (deg[i] < 0) deg[i] += 360.0f;
        if (deg[i] >= 359.9995f || std::abs(deg[i]) < 0.0005f) deg[i] = 0.0f;
    }
    return deg;
}

// ---- Naming and hierarchy ---------------------------------------------------------------------

void Object::set_tag(std::string tag) {
    if (tag == tag_) return;
    // The old tag is saved because tag_ already holds the new one when the world is told.
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    world_->tag_changed(*this, old);
}

void Object::set_active(bool on) {
    if (active_self_ == on) return;
    active_self_ = on;
    world_->tree_activation_changed(*this);
}

Object* Object::root() {
    Object* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

std::string Object::path() const {
    std::string p = name_;
    for (const Object* o = parent_; o; o = o->parent_)
        p = o->name_ + "/" + p;
    return p;
}

Object* Object::find_child(std::string_view path) const {
    const Object* at = this;
    // Empty steps are skipped, so "Body//Head" equals "Body/Head", and an empty path returns this
    // object. A ".." step climbs to the parent and fails at a root. Among children of the same
    // name, the first one not being destroyed wins.
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (step.empty()) continue;
        const Object* next = nullptr;
        if (step == "..") {
            next = at->parent_;
        } else {
            for (const Object* c : at->children_)
                if (c->name_ == step && !c->doomed_) {
                    next = c;
                    break;
                }
        }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Object*>(at);
}

void Object::set_parent(Object* parent, glm::vec3 local_position, glm::quat local_rotation) {
    set_parent(parent, true);       // for the world scale
    // If `parent` was already the parent, the call above returned at once and the new pose is
    // still applied below.
    if (parent_ != parent) return;  // refused (and logged): the pose stays as it was
    settle();
    local_pos_ = local_position;
    local_rot_ = glm::normalize(local_rotation);
    moved();
}

void Object::set_parent(Object* parent, bool keep_world) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so an object cannot become its own parent either.
    // Without this check a cycle would make every loop over parent_ endless.
    for (Object* p = parent; p; p = p->parent_)
        if (p == this) {
            world().log("\"" + path() + "\" cannot become a child of its own descendant \"" +
                        parent->path() + "\"");
            return;
        }
    if (parent && parent->world_ != world_) {
        world().log("\"" + path() + "\" cannot take a parent from another world");
        return;
    }
    // The world pose must be read before parent_ changes, since these calls walk the old chain.
    glm::vec3 pos = position(), scale = lossy_scale();
    glm::quat rot = rotation();
    auto& from = parent_ ? parent_->children_ : world_->roots_;
    from.erase(std::remove(from.begin(), from.end(), this), from.end());
    parent_ = parent;
    ++g_parent_clock;
    structure_changed();
    // Needed even when the local pose is kept, because the new parent changes the world pose.
    // Descendants need no stamp of their own: theirs takes in this one.
    moved();
    (parent ? parent->children_ : world_->roots_).push_back(this);
    // Only roots are kept through loads, so gaining a parent drops the flag.
    if (parent) keep_on_load_ = false;
    if (keep_world) {
        set_position(pos);
        set_rotation(rot);
        // A world scale of 2 under a parent scale of 4 becomes a local 0.5. Where the parent's
        // scale is 0 nothing can be divided, so the world value is used as the local one.
        glm::vec3 ps = parent ? parent->lossy_scale() : glm::vec3(1.0f);
        for (int i = 0; i < 3; ++i)
            local_scale_[i] = ps[i] != 0 ? scale[i] / ps[i] : scale[i];
        moved();
    }
    // Active state depends on the ancestors too, so the world is told once the links and pose are
    // final.
    world_->tree_activation_changed(*this);
}

// ---- Transform --------------------------------------------------------------------------------

glm::vec3 Object::local_euler_angles() const {
    settle();
    return euler_from_quat(local_rot_);
}
void Object::set_local_euler_angles(glm::vec3 d) {
    settle();
    local_rot_ = quat_from_euler(d);
    moved();
}


void Object::moved() {
    // Each change gets a number higher than all earlier ones, on whichever object it happens.
    moved_ = ++g_transform_clock;
}

uint64_t Object::parent_clock() {
    return g_parent_clock;
}

void Object::structure_changed() {
    ++g_structure_clock;
}

const ClassInfo* Object::class_record(const std::type_info& type) {
    return ClassDb::global().find(std::type_index(type));
}

uint64_t Object::structure_clock() {
    return g_structure_clock;
}

uint64_t Object::transform_stamp() const {
    // Settling can write a pose and so raise moved_, so it must come before the read, here and for
    // each ancestor. The result is the latest change in the chain: own 5 and parent 9 give 9.
    settle();
    uint64_t stamp = moved_;
    for (const Object* p = parent_; p; p = p->parent_) {
        p->settle();
        stamp = std::max(stamp, p->moved_);
    }
    return stamp;
}

glm::mat4 Object::local_matrix() const {
    settle();
    glm::mat4 m = glm::translate(glm::mat4(1.0f), local_pos_) * glm::mat4_cast(local_rot_);
    return glm::scale(m, local_scale_);
}

glm::mat4 Object::local_to_world() const {
    glm::mat4 m = local_matrix();
    for (const Object* p = parent_; p; p = p->parent_)
        m = p->local_matrix() * m;
    return m;
}

glm::mat4 Object::world_to_local() const {
    return glm::inverse(local_to_world());
}

glm::vec3 Object::position() const {
    settle();
    // local_pos_ is a point in the parent's frame, so this object's own rotation and scale play no
    // part.
    return parent_ ? parent_->transform_point(local_pos_) : local_pos_;
}

void Object::set_position(glm::vec3 p) {
    settle();
    local_pos_ = parent_ ? parent_->inverse_transform_point(p) : p;
    moved();
}

glm::quat Object::rotation() const {
    settle();
    glm::quat q = local_rot_;
    for (const Object* p = parent_; p; p = p->parent_) {
        p->settle();
        // The parent's rotation goes on the left, so it acts after the child's.
        q = p->local_rot_ * q;
    }
    return q;
}

void Object::set_rotation(glm::quat q) {
    settle();
    // Solves parent rotation * local = q for local; normalizing stops rounding errors from
    // building up.
    local_rot_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    moved();
}

glm::vec3 Object::euler_angles() const {
    return euler_from_quat(rotation());
}
void Object::set_euler_angles(glm::vec3 d) {
    set_rotation(quat_from_euler(d));
}

glm::vec3 Object::lossy_scale() const {
    // No settling here: lazy owners owe position and rotation, not scale.
    glm::vec3 s = local_scale_;
    for (const Object* p = parent_; p; p = p->parent_)
        s *= p->local_scale_;
    return s;
}

glm::vec3 Object::transform_point(glm::vec3 p) const {
    for (const Object* o = this; o; o = o->parent_) {
        o->settle();
        // Scales, rotates, then shifts, one level at a time up to the root. With position (5, 0,
        // 0), scale 2 and no rotation, the point (1, 0, 0) becomes (7, 0, 0).
        p = o->local_pos_ + o->local_rot_ * (o->local_scale_ * p);
    }
    return p;
}

glm::vec3 Object::inverse_transform_point(glm::vec3 p) const {
    return glm::vec3(world_to_local() * glm::vec4(p, 1.0f));
}

glm::vec3 Object::transform_direction(glm::vec3 d) const {
    return rotation() * d;
}

glm::vec3 Object::inverse_transform_direction(glm::vec3 d) const {
    return glm::inverse(rotation()) * d;
}

void Object::rotate_around_axis(glm::vec3 axis, float degrees) {
    // A zero axis has no direction, and normalizing it would give NaN.
    if (glm::length(axis) == 0) return;
    // Multiplying on the left turns about the world's axis; the position stays, so the object
    // spins in place.
    set_rotation(glm::angleAxis(glm::radians(degrees), glm::normalize(axis)) * rotation());
}

// ---- Components and messages ------------------------------------------------------------------

Component* Object::get_component(std::string_view class_name) const {
    for (Component* c : components_)
        if (!c->doomed_ && c->info_->name == class_name) return c;
    return nullptr;
}

Component* Object::add_component(std::string_view class_name) {
    const ClassInfo* info = ClassDb::global().find(class_name);
    if (!info) {
        world().log("No component class \"" + std::string(class_name) + "\" to add to \"" + path() +
                    "\"");
        return nullptr;
    }
    return world_->add_component(*this, *info);
}

int Object::send_message(std::string_view method, const Value& arg, bool require_receiver) {
    // Sent from outside a frame too (the runner): what the receivers log is their engine's.
    std::optional<Log::Scope> scope;
    if (LogBuffer* log = world().engine_log()) scope.emplace(*log);
    int received = 0;
    if (active_in_hierarchy_ && !doomed_) {
        // A zero id keeps the loop from running, so the message counts as having no receiver.
        NameId id = find_name(method);
        // Index loop: a receiver may add components to this object.
        for (std::size_t i = 0; id && i < components_.size(); ++i) {
            Component* c = components_[i];
            if (c->doomed_) continue;
            const MethodInfo* m = c->info_->method(id);
            if (!m) continue;
            // Counted before the argument is converted, so a component whose conversion fails is
            // still a receiver.
            ++received;
            // Lists go through coerce even when the types match, since their elements must also
            // suit m->elem.
            if (m->arg == ValueType::Null || (arg.type() == m->arg && m->arg != ValueType::List)) {
                m->call(*c, arg);
                continue;
            }
            Value v;
            std::string error;
            if (coerce(arg, m->arg, m->elem, nullptr, v, error))
                m->call(*c, v);
            else
                world().log("Message \"" + std::string(method) + "\" to \"" + path() + "\" (" +
                            c->info_->name + "): argument: " + error);
        }
    }
    if (received == 0 && require_receiver)
        world().log("Message \"" + std::string(method) + "\" to \"" + path() +
                    "\" has no receiver");
    return received;
}

// ---- Lifetime ---------------------------------------------------------------------------------

void Object::destroy() {
    world_->destroy(*this);
}

void Object::keep_on_load() {
    // Detaching keeps the world pose, so the object does not jump.
    if (parent_) set_parent(nullptr, true);
    keep_on_load_ = true;
}

}  // namespace engine
