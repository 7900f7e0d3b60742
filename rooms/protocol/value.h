// Value: a typed room or player property, remote call argument or stream value (int, float,
// double, text, bool, 2/3-vectors, quaternions); null removes a property.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace rooms {

struct Vec2 {
    float x = 0, y = 0;
    bool operator==(const Vec2&) const = default;
};
struct Vec3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vec3&) const = default;
};
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    bool operator==(const Quat&) const = default;
};

// The order of the alternatives is the wire's type tag; never reorder, only append.
using Value = std::variant<std::monostate, bool, int32_t, float, double, std::string, Vec2, Vec3, Quat>;

enum class ValueType : uint8_t { null = 0, boolean, integer, real, real64, text, vec2, vec3, quat };
inline constexpr uint8_t kValueTypeCount = 9;

inline ValueType type_of(const Value& v) { return ValueType(v.index()); }
bool is_null(const Value& v);
// For logs and test failures: `int 3`, `text "DM"`, `vec3 (1, 2, 3)`.
std::string describe(const Value& v);

// Keys in sorted order, so an encoding of the same table is always the same bytes.
using Properties = std::map<std::string, Value, std::less<>>;
using Values = std::vector<Value>;

std::string describe(const Properties& p);

}  // namespace rooms
