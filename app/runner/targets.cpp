// Resolving the runner's target paths against one world, and values as JSON.
#include "app/runner/targets.h"

#include <nlohmann/json.hpp>

#include "app/runner/animator_steps.h"
#include "app/runner/command_text.h"
#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/scene/json_reader.h"

namespace runner {

using engine::Component;
using engine::Object;
using engine::Value;
using engine::ValueType;
using nlohmann::json;

// ============================================================================================
// Values as JSON
// ============================================================================================

std::string Targets::to_json(const Value& v) const {
    // Numbers go through float_text and strings through json_text, so values look the same here as
    // in other answers. Lists call this method again for each element, so they may nest.
    switch (v.type()) {
        case ValueType::Null:
            return "null";
        case ValueType::Bool:
            return v.get_bool() ? "true" : "false";
        case ValueType::Int:
            return std::to_string(v.get_int());
        case ValueType::Float:
            return float_text(v.get_float());
        case ValueType::String:
            return json_text(v.get_string());
        case ValueType::Vec3: {
            glm::vec3 p = v.get_vec3();
            return "[" + float_text(p.x) + ", " + float_text(p.y) + ", " + float_text(p.z) + "]";
        }
        case ValueType::Quat: {
            // Written in the order x, y, z, w, with the scalar part last.
            glm::quat q = v.get_quat();
            return "[" + float_text(q.x) + ", " + float_text(q.y) + ", " + float_text(q.z) + ", " +
                   float_text(q.w) + "]";
        }
        case ValueType::Color: {
            engine::Color c = v.get_color();
            return "[" + float_text(c.r) + ", " + float_text(c.g) + ", " + float_text(c.b) + ", " +
                   float_text(c.a) + "]";
        }
        case ValueType::Object: {
            // The value holds an id, not a pointer, so an object that is gone resolves to null and
            // prints as null. A live one prints as a quoted target that resolve can read back.
            Object* o = engine::World::resolve(v.get_object());
            return o ? json(target_of(*o)).dump() : "null";
        }
        case ValueType::List: {
            std::string s = "[";
            for (std::size_t i = 0; i < v.get_list().size(); ++i) {
                if (i) s += ", ";
                s += to_json(v.get_list()[i]);
            }
            return s + "]";
        }
    }
    return "null";
}

// ============================================================================================
// Targets: a head (path from a root, "#Tag" or "@N") then ".name" and "[k]" steps
// ============================================================================================

std::string Targets::target_of(const Object& o) const {
    std::string path = o.path();
    std::string error;
    // The path is tested by looking it up again. Where two siblings are both called Door, the
    // lookup finds the first, so the second must be given as its serial, such as @57. A name
    // holding a slash fails the lookup and ends the same way.
    Object* found = find_head(path, error);
    // Blanks would split the target into words in commands such as set and call.
    bool plain = path.find_first_of(".[ \t") == std::string::npos && path.front() != '#' &&
                 path.front() != '@';
    return found == &o && plain ? path : "@" + std::to_string(o.serial());
}

// Finds the object for the part of a target before its first "." or "[". The first character picks
// the form: @ for a serial, # for a tag, otherwise a path of names. On null, error holds the
// reason.
Object* Targets::find_head(std::string_view head, std::string& error) const {
    engine::World& world = engine_->world();
    if (head.empty()) {
        error = "empty target";
        return nullptr;
    }
    if (head.front() == '@') {
        int64_t serial;
        // A serial that is not a number and one that no object has give the same error.
        Object* o = parse_int(head.substr(1), serial) ? world.by_serial(uint64_t(serial)) : nullptr;
        if (!o) error = "no object " + std::string(head);
        return o;
    }
    if (head.front() == '#') {
        Object* o = world.find_with_tag(head.substr(1), true);
        if (!o) error = "no object tagged \"" + std::string(head.substr(1)) + "\"";
        return o;
    }
    // One leading slash is optional: "/Room/Door" and "Room/Door" mean the same.
    if (head.front() == '/') head.remove_prefix(1);
    // Names may repeat: try every object that matches each step, first match in scene order.
    std::vector<std::string_view> steps;
    // The test is <=, so the piece after the last slash is taken even when it is empty: "A/B"
    // gives A and B, "A/" gives A and an empty name. There is therefore at least one step, which
    // walk relies on when it reads steps[0].
    for (std::size_t at = 0; at <= head.size();) {
        std::size_t slash = head.find('/', at);
        if (slash == std::string_view::npos) slash = head.size();
        steps.push_back(head.substr(at, slash - at));
        at = slash + 1;
    }
    // Depth-first search that backs up on failure: for "A/B", if the first A has no child B, the
    // next A is tried. The lambda is passed to itself because it cannot refer to itself by name.
    // An object being destroyed is skipped together with everything below it.
    auto walk = [&](auto& self, Object* o, std::size_t i) -> Object* {
        if (o->name() != steps[i] || o->destroying()) return nullptr;
        if (i + 1 == steps.size()) return o;
        for (Object* c : o->children())
            if (Object* r = self(self, c, i + 1)) return r;
        return nullptr;
    };
    for (Object* r : world.roots())
        if (Object* o = walk(walk, r, 0)) return o;
    error = "no object \"" + std::string(head) + "\"";
    return nullptr;
}

namespace {

// Stores ids in child order, so a child destroyed later resolves to null and leaves no dangling
// pointer.
Value children_of(Object& o) {
    Value::List l(o.children().size());
    for (std::size_t i = 0; i < l.size(); ++i)
        l[i] = Value(o.children()[i]->id());
    return Value(std::move(l));
}

// Properties every object has, readable and writable like fields.
struct Builtin {
    const char* name;
    ValueType type;
    Value (*get)(Object&);
    void (*set)(Object&, const Value&);  // null: read-only
};

// step_name searches this table last, so a component or a component's field with the same name
// hides the entry. The setters do not check the type of the value they get; the row's type, passed
// on as the cursor's type, says what they expect.
const Builtin kObjectBuiltins[] = {
    {"name", ValueType::String, [](Object& o) { return Value(o.name()); },
     [](Object& o, const Value& v) { o.set_name(v.get_string()); }},
    {"tag", ValueType::String, [](Object& o) { return Value(o.tag()); },
     [](Object& o, const Value& v) { o.set_tag(v.get_string()); }},
    {"layer", ValueType::Int, [](Object& o) { return Value(o.layer()); },
     [](Object& o, const Value& v) { o.set_layer(int(v.get_int())); }},
    {"active", ValueType::Bool, [](Object& o) { return Value(o.active_self()); },
     [](Object& o, const Value& v) { o.set_active(v.get_bool()); }},
    {"activeInHierarchy", ValueType::Bool, [](Object& o) { return Value(o.active_in_hierarchy()); },
     nullptr},
    {"position", ValueType::Vec3, [](Object& o) { return Value(o.position()); },
     [](Object& o, const Value& v) { o.set_position(v.get_vec3()); }},
    {"localPosition", ValueType::Vec3, [](Object& o) { return Value(o.local_position()); },
     [](Object& o, const Value& v) { o.set_local_position(v.get_vec3()); }},
    {"rotation", ValueType::Quat, [](Object& o) { return Value(o.rotation()); },
     [](Object& o, const Value& v) { o.set_rotation(v.get_quat()); }},
    {"localRotation", ValueType::Quat, [](Object& o) { return Value(o.local_rotation()); },
     [](Object& o, const Value& v) { o.set_local_rotation(v.get_quat()); }},
    {"eulerAngles", ValueType::Vec3, [](Object& o) { return Value(o.euler_angles()); },
     [](Object& o, const Value& v) { o.set_euler_angles(v.get_vec3()); }},
    {"localEulerAngles", ValueType::Vec3, [](Object& o) { return Value(o.local_euler_angles()); },
     [](Object& o, const Value& v) { o.set_local_euler_angles(v.get_vec3()); }},
    {"localScale", ValueType::Vec3, [](Object& o) { return Value(o.local_scale()); },
     [](Object& o, const Value& v) { o.set_local_scale(v.get_vec3()); }},
    {"parent", ValueType::Object,
     [](Object& o) { return o.parent() ? Value(o.parent()->id()) : Value(engine::ObjectId{}); },
     nullptr},
    {"children", ValueType::List, [](Object& o) { return children_of(o); }, nullptr},
};

}  // namespace

// Moves the cursor one name further. From an object the name is tried as a component, then as the
// animator view, then as a field of any component, and last as a built-in property. From a
// component only "enabled" and its own fields are tried. So "Player.Health.hp" names the
// component, while "Player.hp" finds the first component with such a field.
bool Targets::step_name(TargetCursor& c, std::string_view name, std::string& error) const {
    // A name after a value works only if the value is an object reference. The cursor then moves
    // to that object.
    if (c.is_value) {
        if (c.value.type() != ValueType::Object) {
            error = "\"." + std::string(name) + "\" follows a " +
                    std::string(engine::type_name(c.value.type())) + ", not an object";
            return false;
        }
        c.object = engine::World::resolve(c.value.get_object());
        // Cleared so the name is looked up on the new object, not on the component the reference
        // was read from.
        c.component = nullptr;
        c.is_value = false;
        if (!c.object) {
            error = "the reference before \"." + std::string(name) + "\" is empty";
            return false;
        }
    }
    // Leaves the cursor on a copy of the field's current value, along with its declared type and
    // element type. A field without a setter leaves write null, which marks it read-only.
    auto take_field = [&](Component* comp, const engine::FieldInfo& f) {
        c.component = comp;
        c.is_value = true;
        c.value = f.get(*comp);
        c.type = f.type;
        c.elem = f.elem;
        c.write = nullptr;
        if (f.set) {
            // The writer keeps the id and resolves it again when called, since the component may
            // be destroyed between resolving and writing. The FieldInfo is kept by address, so the
            // class's field table must outlive the cursor.
            engine::ComponentId id = comp->id();
            const engine::FieldInfo* fp = &f;
            c.write = [id, fp](const Value& v, std::string& e) {
                Component* target = engine::World::resolve(id);
                if (!target) return e = "the component is gone", false;
                return fp->set(*target, v, e);
            };
        }
    };
    // This flag is set further down only after the component was fetched as an Animator, which is
    // what makes the static_cast valid.
    if (c.animator_view) {
        AnimatorStep step;
        if (!animator_step(*static_cast<engine::Animator*>(c.component), name, step, error))
            return false;
        // The step produced a plain value, so a following name or index must be handled as for any
        // other value.
        c.animator_view = false;
        c.is_value = true;
        c.value = std::move(step.value);
        c.type = step.type;
        c.elem = ValueType::Null;
        c.write = std::move(step.write);
        return true;
    }
    if (c.component) {  // a field of the component named in the previous step
        // Tested before the class's fields, so a field called "enabled" could not be reached this
        // way.
        if (name == "enabled") {
            engine::ComponentId id = c.component->id();
            c.is_value = true;
            c.value = Value(c.component->enabled());
            c.type = ValueType::Bool;
            c.write = [id](const Value& v, std::string& e) {
                Component* target = engine::World::resolve(id);
                if (!target) return e = "the component is gone", false;
                target->set_enabled(v.get_bool());
                return true;
            };
            return true;
        }
        const engine::FieldInfo* f = c.component->class_info().field(name);
        if (!f) {
            error = c.component->class_name() + " has no field \"" + std::string(name) + "\"";
            return false;
        }
        take_field(c.component, *f);
        return true;
    }
    // Stops on the component itself, not on a value; the next step then looks among its fields.
    if (Component* comp = c.object->get_component(name)) {
        c.component = comp;
        return true;
    }
    // Also stops on a component, but the flag sends the next name to animator_step and not to the
    // field table. On an object with no Animator the name falls through and may still match a
    // field.
    if (name == "animator") {
        if (auto* a = c.object->get_component<engine::Animator>()) {
            c.component = a;
            c.animator_view = true;
            return true;
        }
    }
    // The first component with such a field wins. To reach the same field on a later one, name
    // that component first.
    for (Component* comp : c.object->components())
        if (const engine::FieldInfo* f = comp->class_info().field(name)) {
            take_field(comp, *f);
            return true;
        }
    for (const Builtin& b : kObjectBuiltins) {
        if (name != b.name) continue;
        engine::ObjectId id = c.object->id();
        c.is_value = true;
        c.value = b.get(*c.object);
        c.type = b.type;
        // Of these properties only "children" is a list, and its elements are object references.
        c.elem = ValueType::Object;
        c.write = nullptr;
        if (b.set) {
            // As with fields, the writer holds the object's id, so writing after the object is
            // gone gives an error.
            auto set = b.set;
            c.write = [id, set](const Value& v, std::string& e) {
                Object* target = engine::World::resolve(id);
                if (!target) return e = "the object is gone", false;
                set(*target, v);
                return true;
            };
        }
        return true;
    }
    error = "\"" + c.object->path() + "\" has no component or field \"" + std::string(name) + "\"";
    return false;
}

// Replaces the list in the cursor with its element k, counted from 0. An index outside the list is
// an error; it is neither clamped nor counted from the end.
bool Targets::step_index(TargetCursor& c, std::string_view index, std::string& error) const {
    int64_t k;
    if (!parse_int(index, k)) {
        error = "\"[" + std::string(index) + "]\" is not an index";
        return false;
    }
    if (!c.is_value || c.value.type() != ValueType::List) {
        error = "[" + std::string(index) + "] needs a list";
        return false;
    }
    const auto& list = c.value.get_list();
    // The sign is tested first, because a negative k cast to size_t would become a huge number.
    if (k < 0 || std::size_t(k) >= list.size()) {
        error =
            "index " + std::to_string(k) + " is outside the list of " + std::to_string(list.size());
        return false;
    }
    // A full copy, needed twice: assigning c.value destroys the list the element comes from, and
    // the writer below has to hand back the entire list.
    Value whole = c.value;
    auto parent_write = c.write;
    c.value = whole.get_list()[std::size_t(k)];  // not `list`: it dies with the old value
    // The list's element type becomes the type of the value. The type one level deeper is not
    // known, hence Null.
    c.type = c.elem;
    c.elem = ValueType::Null;
    c.write = nullptr;
    // An element can be written only if its list can, so "children[0]" stays read-only.
    if (parent_write) {
        // There is no setter for a single element, so the writer changes its copy and passes the
        // whole list on: writing 9 to index 1 of [1, 2, 3] sends [1, 9, 3]. The copy dates from
        // resolving, so use the cursor before the list changes again. Nested indexes chain these
        // writers outwards. The lambda is mutable because it alters its own copy.
        c.write = [whole, parent_write, k](const Value& v, std::string& e) mutable {
            whole.get_list()[std::size_t(k)] = v;
            return parent_write(whole, e);
        };
    }
    return true;
}

// Finds the head, then applies the steps from left to right; `end` stays on the "." or "[" that
// opens the next step. In "Door.items[2].name" it goes from 4 to 10 to 13 and then to npos, which
// ends the loop. If a step fails, the cursor is left partway and must not be used.
bool Targets::resolve(std::string_view text, TargetCursor& c, std::string& error) const {
    std::size_t end = text.find_first_of(".[");
    c = TargetCursor();
    c.object = find_head(text.substr(0, end), error);
    if (!c.object) return false;
    while (end != std::string_view::npos && end < text.size()) {
        if (text[end] == '.') {
            std::size_t next = text.find_first_of(".[", end + 1);
            std::string_view name =
                text.substr(end + 1, next == std::string_view::npos ? next : next - end - 1);
            // Catches "Door.", "Door..name" and "Door.[0]".
            if (name.empty()) return error = "empty step in \"" + std::string(text) + "\"", false;
            if (!step_name(c, name, error)) return false;
            end = next;
        } else {
            std::size_t close = text.find(']', end);
            if (close == std::string_view::npos)
                return error = "unclosed [ in \"" + std::string(text) + "\"", false;
            if (!step_index(c, text.substr(end + 1, close - end - 1), error)) return false;
            // May equal the size of the text, which ends the loop; otherwise another step has to
            // start right here.
            end = close + 1;
            if (end < text.size() && text[end] != '.' && text[end] != '[')
                return error = "unexpected text after ] in \"" + std::string(text) + "\"", false;
        }
    }
    return true;
}

// A target that ends on a component gives the object it was reached through. One that ends on a
// value must hold a reference to a live object; an empty reference is reported as not being an
// object.
engine::Object* Targets::object_at(std::string_view target, std::string& error) const {
    TargetCursor c;
    if (!resolve(trim(target), c, error)) return nullptr;
    if (!c.is_value) return c.object;
    Object* o = c.value.type() == ValueType::Object ? engine::World::resolve(c.value.get_object())
                                                    : nullptr;
    if (!o) error = std::string(trim(target)) + " is not an object";
    return o;
}

// The function returned captures `this`, so it must not outlive this Targets.
engine::RefResolver Targets::ref_resolver() const {
    return [this](std::string_view text, std::string& e) {
        TargetCursor r;
        if (!resolve(text, r, e)) return engine::ObjectId{};
        if (r.is_value) {
            // An empty reference is returned as it is, with no error set. Failures also return an
            // empty id, so a caller tells the two apart by the error text.
            if (r.value.type() == ValueType::Object) return r.value.get_object();
            e = std::string(text) + " is not an object";
            return engine::ObjectId{};
        }
        return r.object->id();
    };
}

// Works in two stages, text to JSON and JSON to Value, each with its own error. Only a syntax
// error repeats the text; other reading problems give the column and the reason.
bool read_value(std::string_view text, Value& out, std::string& error) {
    json j;
    engine::JsonProblem p;
    if (!engine::read_json(text, j, p)) {
        error = p.syntax ? "not a JSON value: " + std::string(text)
                         : "the value at column " + std::to_string(p.column) + ": " + p.reason;
        return false;
    }
    std::string why;
    if (!engine::json_to_value(j, out, why)) return error = why, false;
    return true;
}

}  // namespace runner
