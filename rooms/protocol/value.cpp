// Descriptions of property values for the server's log and for test messages.
#include "rooms/protocol/value.h"

#include <cstdio>

namespace rooms {

// Turns values and property tables into short readable text. The table version calls the
// single-value one for each entry, which picks a format by the type the value holds, and decimal
// numbers share one helper so they print alike.
bool is_null(const Value& v) { return std::holds_alternative<std::monostate>(v); }

namespace {
std::string num(double d) {
    char b[32];
    // %g keeps six significant digits, so a float 0.1 widened to double still prints as 0.1, and
    // close values can print the same.
    std::snprintf(b, sizeof b, "%g", d);
    return b;
}
}  // namespace

std::string describe(const Value& v) {
    struct V {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "bool true" : "bool false"; }
        std::string operator()(int32_t i) const { return "int " + std::to_string(i); }
        std::string operator()(float f) const { return "float " + num(f); }
        std::string operator()(double d) const { return "double " + num(d); }
        std::string operator()(const std::string& s) const { return "text \"" + s + "\""; }
        std::string operator()(Vec2 a) const { return "vec2 (" + num(a.x) + ", " + num(a.y) + ")"; }
        std::string operator()(Vec3 a) const {
            return "vec3 (" + num(a.x) + ", " + num(a.y) + ", " + num(a.z) + ")";
        }
        std::string operator()(Quat q) const {
            return "quat (" + num(q.x) + ", " + num(q.y) + ", " + num(q.z) + ", " + num(q.w) + ")";
        }
    };
    return std::visit(V{}, v);
}

std::string describe(const Properties& p) {
    std::string out = "{";
    for (const auto& [k, v] : p) {
        // Only the opening brace means no entry is written yet, so the first gets no comma and an
        // empty table gives {}.
        if (out.size() > 1) out += ", ";
        out += "\"" + k + "\": " + describe(v);
    }
    return out + "}";
}

}  // namespace rooms
