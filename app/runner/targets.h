// Targets: how the runner names objects and values of one engine's world (a path of names from
// a root, "#Tag" or "@N", then ".Component.field", ".field" and "[k]" steps), reading and writing
// what they reach, and printing values as JSON.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/engine.h"

namespace runner {

// What a target path has reached, and how to write it back.
struct TargetCursor {
    engine::Object* object = nullptr;
    engine::Component* component = nullptr;
    bool is_value = false;
    bool animator_view = false;  // after ".animator": the next step names its state or a parameter
    engine::Value value;
    engine::ValueType type = engine::ValueType::Null, elem = engine::ValueType::Null;
    std::function<bool(const engine::Value&, std::string&)> write;  // empty: read-only
};

class Targets {
  public:
    explicit Targets(engine::Engine& engine) : engine_(&engine) {}

    bool resolve(std::string_view text, TargetCursor& cursor, std::string& error) const;
    // The object a target names, following an object reference the path ends on; nullptr
    // with the reason when there is none.
    engine::Object* object_at(std::string_view target, std::string& error) const;
    // An object named so that the same text finds it again: its path, or "@N" where names repeat.
    std::string target_of(const engine::Object& o) const;
    // JSON text of a value (vectors and rotations as arrays, objects as their targets).
    std::string to_json(const engine::Value& v) const;
    // Object references written as targets (set values, call arguments).
    engine::RefResolver ref_resolver() const;

  private:
    engine::Object* find_head(std::string_view head, std::string& error) const;
    bool step_name(TargetCursor& c, std::string_view name, std::string& error) const;
    bool step_index(TargetCursor& c, std::string_view index, std::string& error) const;

    engine::Engine* engine_;
};

// A value written in a command; false with why it is none: a plain syntax error quotes the text,
// a refused number or nesting names its column instead (the text may be huge).
bool read_value(std::string_view text, engine::Value& out, std::string& error);

}  // namespace runner
