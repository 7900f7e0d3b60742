// The headless runner's commands, target paths and JSON answers.
//
// Index: text helpers · values as JSON · targets · commands · the loop
#include "app/runner/script_runner.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/runner/animator_steps.h"
#include "engine/scene/json_reader.h"

namespace runner {

using engine::Component;
using engine::Object;
using engine::Value;
using engine::ValueType;
using nlohmann::json;

// ============================================================================================
// Text helpers
// ============================================================================================
namespace {

// One microsecond: the game clock's step.
constexpr double kMinFrameSeconds = 1e-6;

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Splits off the first word; `rest` keeps everything after the following blanks.
std::string_view first_word(std::string_view s, std::string_view& rest) {
    s = trim(s);
    std::size_t end = s.find_first_of(" \t");
    std::string_view word = s.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : trim(s.substr(end));
    return word;
}

// "#" opens a comment at the start of a line, or standing alone as a word ("load a  # note");
// "#Player" right after a command is a tag target, not a comment.
std::string_view strip_comment(std::string_view line) {
    std::string_view t = trim(line);
    if (!t.empty() && t.front() == '#') return {};
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i] != '#' || (line[i - 1] != ' ' && line[i - 1] != '\t')) continue;
        if (i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t')
            return line.substr(0, i);
    }
    return line;
}

bool parse_int(std::string_view s, int64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// A number of seconds: decimal ("0.25") or a fraction ("1/60").
bool parse_seconds(std::string_view s, double& out) {
    std::size_t slash = s.find('/');
    if (slash != std::string_view::npos) {
        double a, b;
        if (!parse_seconds(s.substr(0, slash), a) || !parse_seconds(s.substr(slash + 1), b) ||
            b == 0)
            return false;
        out = a / b;
        return std::isfinite(out);
    }
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

std::string float_text(double d) {
    // Fields are single precision: print the shortest text that reads back as the same float.
    float f = float(d);
    if (!std::isfinite(f)) return "null";
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, f);
    std::string s(buf, p);
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

}  // namespace

// What a target path has reached so far, and how to write it back.
struct ScriptRunner::Cursor {
    Object* object = nullptr;
    Component* component = nullptr;
    bool is_value = false;
    bool animator_view = false;  // after ".animator": the next step names its state or a parameter
    Value value;
    ValueType type = ValueType::Null, elem = ValueType::Null;
    std::function<bool(const Value&, std::string&)> write;  // empty: read-only
};

ScriptRunner::ScriptRunner(engine::Engine& engine, std::ostream& out, std::ostream& err)
    : engine_(engine), out_(out), err_(err) {}

void ScriptRunner::add_command(std::string name, Command command) {
    extra_[std::move(name)] = std::move(command);
}

void ScriptRunner::print(const std::string& text) {
    out_ << text << '\n';
    out_.flush();
}

// ============================================================================================
// Values as JSON
// ============================================================================================

std::string ScriptRunner::to_json(const Value& v) const {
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
            return json(v.get_string()).dump(-1, ' ', false, json::error_handler_t::replace);
        case ValueType::Vec3: {
            glm::vec3 p = v.get_vec3();
            return "[" + float_text(p.x) + ", " + float_text(p.y) + ", " + float_text(p.z) + "]";
        }
        case ValueType::Quat: {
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

std::string ScriptRunner::target_of(const Object& o) const {
    std::string path = o.path();
    std::string error;
    Object* found = find_head(path, error);
    // Blanks would split the target into words in commands such as set and call.
    bool plain = path.find_first_of(".[ \t") == std::string::npos && path.front() != '#' &&
                 path.front() != '@';
    return found == &o && plain ? path : "@" + std::to_string(o.serial());
}

Object* ScriptRunner::find_head(std::string_view head, std::string& error) const {
    engine::World& world = engine_.world();
    if (head.empty()) {
        error = "empty target";
        return nullptr;
    }
    if (head.front() == '@') {
        int64_t serial;
        Object* o = parse_int(head.substr(1), serial) ? world.by_serial(uint64_t(serial)) : nullptr;
        if (!o) error = "no object " + std::string(head);
        return o;
    }
    if (head.front() == '#') {
        Object* o = world.find_with_tag(head.substr(1), true);
        if (!o) error = "no object tagged \"" + std::string(head.substr(1)) + "\"";
        return o;
    }
    if (head.front() == '/') head.remove_prefix(1);
    // Names may repeat: try every object that matches each step, first match in scene order.
    std::vector<std::string_view> steps;
    for (std::size_t at = 0; at <= head.size();) {
        std::size_t slash = head.find('/', at);
        if (slash == std::string_view::npos) slash = head.size();
        steps.push_back(head.substr(at, slash - at));
        at = slash + 1;
    }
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

bool ScriptRunner::step_name(Cursor& c, std::string_view name, std::string& error) const {
    if (c.is_value) {
        if (c.value.type() != ValueType::Object) {
            error = "\"." + std::string(name) + "\" follows a " +
                    std::string(engine::type_name(c.value.type())) + ", not an object";
            return false;
        }
        c.object = engine::World::resolve(c.value.get_object());
        c.component = nullptr;
        c.is_value = false;
        if (!c.object) {
            error = "the reference before \"." + std::string(name) + "\" is empty";
            return false;
        }
    }
    auto take_field = [&](Component* comp, const engine::FieldInfo& f) {
        c.component = comp;
        c.is_value = true;
        c.value = f.get(*comp);
        c.type = f.type;
        c.elem = f.elem;
        c.write = nullptr;
        if (f.set) {
            engine::ComponentId id = comp->id();
            const engine::FieldInfo* fp = &f;
            c.write = [id, fp](const Value& v, std::string& e) {
                Component* target = engine::World::resolve(id);
                if (!target) return e = "the component is gone", false;
                return fp->set(*target, v, e);
            };
        }
    };
    if (c.animator_view) {
        AnimatorStep step;
        if (!animator_step(*static_cast<engine::Animator*>(c.component), name, step, error))
            return false;
        c.animator_view = false;
        c.is_value = true;
        c.value = std::move(step.value);
        c.type = step.type;
        c.elem = ValueType::Null;
        c.write = std::move(step.write);
        return true;
    }
    if (c.component) {  // a field of the component named in the previous step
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
    if (Component* comp = c.object->get_component(name)) {
        c.component = comp;
        return true;
    }
    if (name == "animator") {
        if (auto* a = c.object->get_component<engine::Animator>()) {
            c.component = a;
            c.animator_view = true;
            return true;
        }
    }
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
        c.elem = ValueType::Object;
        c.write = nullptr;
        if (b.set) {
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

bool ScriptRunner::step_index(Cursor& c, std::string_view index, std::string& error) const {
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
    if (k < 0 || std::size_t(k) >= list.size()) {
        error =
            "index " + std::to_string(k) + " is outside the list of " + std::to_string(list.size());
        return false;
    }
    Value whole = c.value;
    auto parent_write = c.write;
    c.value = whole.get_list()[std::size_t(k)];  // not `list`: it dies with the old value
    c.type = c.elem;
    c.elem = ValueType::Null;
    c.write = nullptr;
    if (parent_write) {
        c.write = [whole, parent_write, k](const Value& v, std::string& e) mutable {
            whole.get_list()[std::size_t(k)] = v;
            return parent_write(whole, e);
        };
    }
    return true;
}

bool ScriptRunner::resolve(std::string_view text, Cursor& c, std::string& error) const {
    std::size_t end = text.find_first_of(".[");
    c = Cursor();
    c.object = find_head(text.substr(0, end), error);
    if (!c.object) return false;
    while (end != std::string_view::npos && end < text.size()) {
        if (text[end] == '.') {
            std::size_t next = text.find_first_of(".[", end + 1);
            std::string_view name =
                text.substr(end + 1, next == std::string_view::npos ? next : next - end - 1);
            if (name.empty()) return error = "empty step in \"" + std::string(text) + "\"", false;
            if (!step_name(c, name, error)) return false;
            end = next;
        } else {
            std::size_t close = text.find(']', end);
            if (close == std::string_view::npos)
                return error = "unclosed [ in \"" + std::string(text) + "\"", false;
            if (!step_index(c, text.substr(end + 1, close - end - 1), error)) return false;
            end = close + 1;
            if (end < text.size() && text[end] != '.' && text[end] != '[')
                return error = "unexpected text after ] in \"" + std::string(text) + "\"", false;
        }
    }
    return true;
}

engine::Object* ScriptRunner::object_at(std::string_view target, std::string& error) const {
    Cursor c;
    if (!resolve(trim(target), c, error)) return nullptr;
    if (!c.is_value) return c.object;
    Object* o = c.value.type() == ValueType::Object ? engine::World::resolve(c.value.get_object())
                                                    : nullptr;
    if (!o) error = std::string(trim(target)) + " is not an object";
    return o;
}

engine::RefResolver ScriptRunner::ref_resolver() const {
    return [this](std::string_view text, std::string& e) {
        Cursor r;
        if (!resolve(text, r, e)) return engine::ObjectId{};
        if (r.is_value) {
            if (r.value.type() == ValueType::Object) return r.value.get_object();
            e = std::string(text) + " is not an object";
            return engine::ObjectId{};
        }
        return r.object->id();
    };
}

namespace {

// A value written in a command; false with why it is none: a plain syntax error quotes the text,
// a refused number or nesting names its column instead (the text may be huge).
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

}  // namespace

bool ScriptRunner::parse_value(std::string_view text, Value& out, std::string& error) const {
    return read_value(text, out, error);
}

// ============================================================================================
// Commands
// ============================================================================================

bool ScriptRunner::frames(int64_t count) {
    for (int64_t i = 0; i < count && !engine_.quit_requested(); ++i)
        engine_.frame(dt_);
    return true;
}

bool ScriptRunner::cmd_pref(std::string_view args, std::string& error) {
    std::string_view rest;
    std::string_view op = first_word(args, rest);
    engine::Prefs& prefs = engine_.prefs();
    if (op == "get" || op == "del") {
        std::string_view key_rest;
        std::string key(first_word(rest, key_rest));
        if (key.empty() || !key_rest.empty())
            return error = "pref " + std::string(op) + " KEY", false;
        if (op == "del") {
            prefs.delete_key(key);
            return true;
        }
        auto type = prefs.type_of(key);
        if (!type)
            print("null");
        else if (*type == engine::Prefs::Type::Int)
            print(std::to_string(prefs.get_int(key)));
        else if (*type == engine::Prefs::Type::Float)
            print(float_text(prefs.get_float(key)));
        else
            print(to_json(Value(prefs.get_string(key))));
        return true;
    }
    if (op == "set") {
        std::string_view after_key, after_type;
        std::string key(first_word(rest, after_key));
        std::string_view type = first_word(after_key, after_type);
        // The value is the rest of the line as written (for strings, spaces included).
        std::string_view value = after_type;
        if (key.empty() || type.empty())
            return error = "pref set KEY int|float|string VALUE", false;
        if (type == "int") {
            int64_t v;
            if (!parse_int(trim(value), v) || v < INT32_MIN || v > INT32_MAX)
                return error = "not a 32-bit integer: " + std::string(value), false;
            prefs.set_int(key, int32_t(v));
        } else if (type == "float") {
            double v;
            if (!parse_seconds(trim(value), v))
                return error = "not a number: " + std::string(value), false;
            // Would read back as null, like a missing key.
            if (!std::isfinite(float(v)))
                return error = "outside the float range: " + std::string(value), false;
            prefs.set_float(key, float(v));
        } else if (type == "string") {
            prefs.set_string(key, value);
        } else {
            return error = "pref set: the type is int, float or string, not " + std::string(type),
                   false;
        }
        return true;
    }
    return error = "pref get|set|del", false;
}

bool ScriptRunner::cmd_call(std::string_view args, bool require_receiver, std::string& error) {
    std::string_view rest, arg_text;
    std::string_view target = first_word(args, rest);
    std::string op(first_word(rest, arg_text));
    if (target.empty() || op.empty()) return error = "TARGET OPERATION [ARG]", false;
    Cursor c;
    if (!resolve(target, c, error)) return false;
    if (c.is_value) {
        if (c.value.type() != ValueType::Object || !engine::World::resolve(c.value.get_object()))
            return error = std::string(target) + " is not an object", false;
        c.object = engine::World::resolve(c.value.get_object());
    }
    Value arg;
    // Why the argument is no JSON value, for when the operation wants something other than text.
    std::string not_a_value;
    if (!arg_text.empty() && !read_value(arg_text, arg, not_a_value))
        arg = Value(std::string(arg_text));
    const bool active = c.object->active_in_hierarchy();
    if (require_receiver && !active)
        return error = "\"" + c.object->path() + "\" is inactive", false;
    const engine::MethodInfo* method = nullptr;
    for (Component* comp : c.object->components())
        if ((method = comp->class_info().method(op))) break;
    if (require_receiver && !method) {
        error = "no component of \"" + c.object->path() + "\" has operation \"" + op + "\"";
        return false;
    }
    // The argument as the operation takes it: the text itself for a string, a target for an object.
    if (active && method && method->arg != ValueType::Null) {
        if (method->arg == ValueType::String && arg.type() != ValueType::String)
            arg = Value(std::string(arg_text));
        engine::RefResolver refs = ref_resolver();
        Value fitted;
        if (!engine::coerce(arg, method->arg, ValueType::Null, &refs, fitted, error)) {
            // A number refused as a value must not be reported as a string the operation
            // cannot take.
            if (!not_a_value.empty() && not_a_value.rfind("not a JSON value", 0) != 0)
                error = not_a_value;
            return error = "the argument of \"" + op + "\": " + error, false;
        }
        arg = std::move(fitted);
    }
    c.object->send_message(op, arg, require_receiver);
    return true;
}

bool ScriptRunner::cmd_get(std::string_view args, std::string& error) {
    Cursor c;
    if (!resolve(trim(args), c, error)) return false;
    if (c.is_value)
        print(to_json(c.value));
    else
        print(json(target_of(*c.object)).dump());
    return true;
}

bool ScriptRunner::cmd_set(std::string_view args, std::string& error) {
    std::string_view value_text;
    std::string_view target = first_word(args, value_text);
    Cursor c;
    if (!resolve(target, c, error)) return false;
    if (!c.is_value) return error = std::string(target) + " is not a field", false;
    if (!c.write) return error = std::string(target) + " is read-only", false;
    Value raw, value;
    if (!parse_value(value_text, raw, error)) return false;
    engine::RefResolver refs = ref_resolver();
    if (!engine::coerce(raw, c.type, c.elem, &refs, value, error)) return false;
    return c.write(value, error);
}

bool ScriptRunner::cmd_list(std::vector<Object*> objects) {
    std::string s = "[";
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (i) s += ", ";
        s += json(target_of(*objects[i])).dump();
    }
    print(s + "]");
    return true;
}

bool ScriptRunner::execute(std::string_view line, std::string& error) {
    line = strip_comment(line);
    std::string_view args;
    std::string_view cmd = first_word(line, args);
    if (cmd.empty()) return true;
    engine::World& world = engine_.world();
    if (cmd == "seed") {
        int64_t n;
        if (!parse_int(args, n)) return error = "seed N", false;
        engine_.random().seed_with(uint64_t(n));
        return true;
    }
    if (cmd == "dt") {
        double s;
        // The clock counts whole microseconds: a shorter frame would never move it.
        if (!parse_seconds(args, s) || s < kMinFrameSeconds || s > 10)
            return error = "dt SECONDS (from 0.000001 to 10)", false;
        dt_ = s;
        return true;
    }
    if (cmd == "load") {
        std::string name(args);
        if (!engine_.scenes().load(name, &error)) return false;
        return frames(1);
    }
    if (cmd == "frames") {
        int64_t n;
        if (!parse_int(args, n) || n < 0) return error = "frames N (0 or more)", false;
        return frames(n);
    }
    if (cmd == "run") {
        double s;
        if (!parse_seconds(args, s) || s < 0) return error = "run SECONDS", false;
        const int64_t now = engine_.time().unscaled_time_us();
        // The end must fit the microsecond clock (with room for the last frame's step).
        const double room_us = double(INT64_MAX - now) - 11e6;
        if (!(s * 1e6 < room_us))
            return error = "run SECONDS: " + std::string(trim(args)) +
                           " seconds do not fit the game clock (at most " +
                           std::to_string(int64_t(room_us / 1e6)) + ")",
                   false;
        const int64_t until = now + int64_t(std::llround(s * 1e6));
        while (engine_.time().unscaled_time_us() < until && !engine_.quit_requested())
            engine_.frame(dt_);
        return true;
    }
    if (cmd == "pref") return cmd_pref(args, error);
    if (cmd == "call") return cmd_call(args, true, error);
    if (cmd == "send") return cmd_call(args, false, error);
    if (cmd == "get") return cmd_get(args, error);
    if (cmd == "set") return cmd_set(args, error);
    if (cmd == "shown") {
        Cursor c;
        if (!resolve(args, c, error)) return false;
        Object* o = c.object;
        if (c.is_value) {
            o = c.value.type() == ValueType::Object ? engine::World::resolve(c.value.get_object())
                                                    : nullptr;
            if (!o) return error = std::string(args) + " is not an object", false;
        }
        print(o->active_in_hierarchy() ? "true" : "false");
        return true;
    }
    if (cmd == "find") {
        std::vector<Object*> hits;
        for (Object* o : world.all_objects(true))
            if (o->name().rfind(args, 0) == 0) hits.push_back(o);
        return cmd_list(std::move(hits));
    }
    if (cmd == "tagged") {
        if (args.empty()) return error = "tagged TAG", false;
        return cmd_list(world.find_all_with_tag(args, true));
    }
    if (cmd == "having") {
        const engine::ClassInfo* info = engine::ClassDb::global().find(args);
        if (!info) return error = "no component class \"" + std::string(args) + "\"", false;
        std::vector<Object*> hits;
        for (Object* o : world.all_objects(true))
            if (o->get_component(args)) hits.push_back(o);
        return cmd_list(std::move(hits));
    }
    if (cmd == "scene") {
        print(json(engine_.scenes().active_scene()).dump());
        return true;
    }
    if (cmd == "log") {
        std::vector<std::string> lines = engine::Log::since(log_cursor_);
        log_cursor_ = engine::Log::count();
        print(json(lines).dump(-1, ' ', false, json::error_handler_t::replace));
        return true;
    }
    if (cmd == "timescale") {
        print(float_text(engine_.time().time_scale()));
        return true;
    }
    if (auto it = extra_.find(cmd); it != extra_.end()) return it->second(args, error);
    return error = "unknown command \"" + std::string(cmd) + "\"", false;
}

// ============================================================================================
// The loop
// ============================================================================================

int ScriptRunner::run(std::istream& in) {
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string error;
        if (!execute(line, error)) {
            err_ << "line " << number << ": " << error << std::endl;
            return 2;
        }
        if (engine_.quit_requested()) break;
    }
    return 0;
}

}  // namespace runner
