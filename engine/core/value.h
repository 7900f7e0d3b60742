// Value: the dynamic value that crosses name-based interfaces (fields and operations by name,
// messages, scene files, the headless runner). Numbers widen to int64/double inside.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/handle.h"

namespace engine {

enum class ValueType { Null, Bool, Int, Float, String, Vec3, Quat, Color, Object, List };

// Human-readable type name for error messages ("int", "vector", "object" ...).
std::string_view type_name(ValueType t);

// A colour, components 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

class Value {
  public:
    using List = std::vector<Value>;

    Value() = default;
    Value(bool v) : v_(v) {}
    Value(int v) : v_(int64_t(v)) {}
    Value(int64_t v) : v_(v) {}
    Value(float v) : v_(double(v)) {}
    Value(double v) : v_(v) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(std::string_view v) : v_(std::string(v)) {}
    Value(glm::vec3 v) : v_(v) {}
    Value(glm::quat v) : v_(v) {}
    Value(Color v) : v_(v) {}
    Value(ObjectId v) : v_(v) {}
    Value(List v) : v_(std::move(v)) {}

    ValueType type() const { return ValueType(v_.index()); }
    bool is_null() const { return type() == ValueType::Null; }
    bool is_number() const { return type() == ValueType::Int || type() == ValueType::Float; }

    // Strict accessors: call only after checking type() (or use the as_* conversions below).
    bool get_bool() const { return std::get<bool>(v_); }
    int64_t get_int() const { return std::get<int64_t>(v_); }
    double get_float() const { return std::get<double>(v_); }
    const std::string& get_string() const { return std::get<std::string>(v_); }
    glm::vec3 get_vec3() const { return std::get<glm::vec3>(v_); }
    glm::quat get_quat() const { return std::get<glm::quat>(v_); }
    Color get_color() const { return std::get<Color>(v_); }
    ObjectId get_object() const { return std::get<ObjectId>(v_); }
    const List& get_list() const { return std::get<List>(v_); }
    List& get_list() { return std::get<List>(v_); }

    // Numeric view: ints and floats both convert; anything else gives 0.
    double as_number() const;

    friend bool operator==(const Value& a, const Value& b) { return a.v_ == b.v_; }

  private:
    std::variant<std::monostate, bool, int64_t, double, std::string, glm::vec3, glm::quat, Color,
                 ObjectId, List>
        v_;
};

}  // namespace engine
