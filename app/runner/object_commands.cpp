// Operations and messages, reading and writing fields, and finding objects.
#include "app/runner/object_commands.h"

#include <nlohmann/json.hpp>

#include "app/runner/command_text.h"
#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace runner {

namespace {

using engine::Object;
using engine::Value;
using engine::ValueType;

// Runs the commands that act on objects and their fields. Most handlers first have the engine's
// Targets resolve the text to a cursor, which stands for an object or for a value; where an object
// is needed, a value that refers to one is followed to it. Script text is read into a Value and
// coerced to the type the field or operation declares before it is written or sent. cmd_call
// serves both call and send, told apart by require_receiver. find, tagged and having search the
// world instead and share print_list.
bool cmd_call(const CommandCall& call, std::string_view args, bool require_receiver,
              std::string& error) {
    std::string_view rest, arg_text;
    std::string_view target = first_word(args, rest);
    std::string op(first_word(rest, arg_text));
    if (target.empty() || op.empty()) return error = "TARGET OPERATION [ARG]", false;
    TargetCursor c;
    if (!call.targets().resolve(target, c, error)) return false;
    if (c.is_value) {
        // The second test catches a reference whose object no longer resolves, so c.object is not
        // null below.
        if (c.value.type() != ValueType::Object || !engine::World::resolve(c.value.get_object()))
            return error = std::string(target) + " is not an object", false;
        c.object = engine::World::resolve(c.value.get_object());
    }
    Value arg;
    // Why the argument is no JSON value, for when the operation wants something other than text.
    std::string not_a_value;
    // Text that does not read as a value is passed on as a plain string, so a word needs no
    // quotes. With no argument arg stays null.
    if (!arg_text.empty() && !read_value(arg_text, arg, not_a_value))
        arg = Value(std::string(arg_text));
    // An inactive object stops call here, while send goes on and skips the fitting of the argument
    // below.
    const bool active = c.object->active_in_hierarchy();
    if (require_receiver && !active)
        return error = "\"" + c.object->path() + "\" is inactive", false;
    const engine::MethodInfo* method = nullptr;
    // The first component that has the operation decides the argument type. The assignment runs on
    // every pass, so method is null after the loop when none has it.
    for (engine::Component* comp : c.object->components())
        if ((method = comp->class_info().method(op))) break;
    if (require_receiver && !method) {
        error = "no component of \"" + c.object->path() + "\" has operation \"" + op + "\"";
        return false;
    }
    // The argument as the operation takes it: the text itself for a string, a target for an object.
    if (active && method && method->arg != ValueType::Null) {
        // For an operation that takes text, 1.50 was read as a number; the original text is put
        // back, so it arrives as "1.50". A quoted argument was read as a string already and keeps
        // that form, without its quotes.
        if (method->arg == ValueType::String && arg.type() != ValueType::String)
            arg = Value(std::string(arg_text));
        engine::RefResolver refs = call.targets().ref_resolver();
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
    // For send this is also reached with no method found or an inactive object, and arg then goes
    // out as it was read.
    c.object->send_message(op, arg, require_receiver);
    return true;
}

// A value is printed as JSON; an object is printed as its target, in the form of a JSON string.
bool cmd_get(const CommandCall& call, std::string_view args, std::string& error) {
    TargetCursor c;
    if (!call.targets().resolve(trim(args), c, error)) return false;
    if (c.is_value)
        call.print(call.targets().to_json(c.value));
    else
        call.print(json_text(call.targets().target_of(*c.object)));
    return true;
}

bool cmd_set(const CommandCall& call, std::string_view args, std::string& error) {
    std::string_view value_text;
    std::string_view target = first_word(args, value_text);
    TargetCursor c;
    if (!call.targets().resolve(target, c, error)) return false;
    if (!c.is_value) return error = std::string(target) + " is not a field", false;
    // A cursor without a write function marks a value that can only be read, and calling the empty
    // std::function would throw.
    if (!c.write) return error = std::string(target) + " is read-only", false;
    Value raw, value;
    // There is no fallback to plain text as in cmd_call: what read_value refuses ends the command
    // with its reason.
    if (!read_value(value_text, raw, error)) return false;
    engine::RefResolver refs = call.targets().ref_resolver();
    // The writer is called only with a value already fitted to the field's type and element type,
    // so nothing is written when the fitting fails.
    if (!engine::coerce(raw, c.type, c.elem, &refs, value, error)) return false;
    return c.write(value, error);
}

bool cmd_shown(const CommandCall& call, std::string_view args, std::string& error) {
    TargetCursor c;
    if (!call.targets().resolve(args, c, error)) return false;
    Object* o = c.object;
    if (c.is_value) {
        // A field that refers to an object answers for that object. A reference that leads nowhere
        // is an error, so "false" means inactive and not missing.
        o = c.value.type() == ValueType::Object ? engine::World::resolve(c.value.get_object())
                                                : nullptr;
        if (!o) return error = std::string(args) + " is not an object", false;
    }
    call.print(o->active_in_hierarchy() ? "true" : "false");
    return true;
}

// Joins the targets with commas inside brackets; an empty list prints "[]".
void print_list(const CommandCall& call, const std::vector<Object*>& objects) {
    std::string s = "[";
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (i) s += ", ";
        s += json_text(call.targets().target_of(*objects[i]));
    }
    call.print(s + "]");
}

}  // namespace

void add_object_commands(CommandTable& table) {
    // call and send differ only in the flag they pass: call fails on an inactive object or an
    // unknown operation, which send lets through.
    table.add({"call", "call TARGET OP [ARG]",
               "run an operation by name (an active receiver required)",
               [](const CommandCall& call, std::string_view args, std::string& error) {
                   return cmd_call(call, args, true, error);
               }});
    table.add({"send", "send TARGET MSG [ARG]", "send a message (no receiver required)",
               [](const CommandCall& call, std::string_view args, std::string& error) {
                   return cmd_call(call, args, false, error);
               }});
    table.add({"get", "get TARGET", "read a field, a property or an object's target", cmd_get});
    table.add({"set", "set TARGET JSON", "write a field or a property", cmd_set});
    table.add(
        {"shown", "shown TARGET", "whether the object is active in the hierarchy", cmd_shown});
    table.add({"find", "find PREFIX", "targets of the active objects whose names start so",
               [](const CommandCall& call, std::string_view args, std::string&) {
                   std::vector<Object*> hits;
                   // rfind from position 0 can match only at the start: "Door" finds "Door 2" but
                   // not "Big Door". An empty prefix matches every name.
                   for (Object* o : call.engine().world().all_objects(true))
                       if (o->name().rfind(args, 0) == 0) hits.push_back(o);
                   print_list(call, hits);
                   return true;
               }});
    table.add({"tagged", "tagged TAG", "targets of the objects with that tag, inactive ones too",
               [](const CommandCall& call, std::string_view args, std::string& error) {
                   // Without a tag the usage is returned, unlike find, which accepts empty text.
                   if (args.empty()) return error = "tagged TAG", false;
                   print_list(call, call.engine().world().find_all_with_tag(args, true));
                   return true;
               }});
    table.add({"having", "having COMPONENT", "targets of the active objects with that component",
               [](const CommandCall& call, std::string_view args, std::string& error) {
                   // The class is looked up first, so a misspelt name gives an error instead of an
                   // empty list that looks like a true answer.
                   if (!engine::ClassDb::global().find(args))
                       return error = "no component class \"" + std::string(args) + "\"", false;
                   std::vector<Object*> hits;
                   for (Object* o : call.engine().world().all_objects(true))
                       if (o->get_component(args)) hits.push_back(o);
                   print_list(call, hits);
                   return true;
               }});
}

}  // namespace runner
