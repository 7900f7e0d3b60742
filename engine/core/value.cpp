// Value helpers and the coercion rules shared by scene files, messages and the runner.
#include "engine/core/value.h"

#include <cmath>
#include <cstdio>

#include "engine/core/class_db.h"
#include "engine/core/object.h"

namespace engine {

std::string_view type_name(ValueType t) {
    switch (t) {
        case ValueType::Null:
            return "nothing";
        case ValueType::Bool:
            return "bool";
        case ValueType::Int:
            return "int";
        case ValueType::Float:
            return "float";
        case ValueType::String:
            return "string";
        case ValueType::Vec3:
            return "vector";
        case ValueType::Quat:
            return "rotation";
        case ValueType::Color:
            return "colour";
        case ValueType::Object:
            return "object";
        case ValueType::List:
            return "list";
    }
    // Reached only by a number cast to ValueType that matches no enumerator.
    return "?";
}

double Value::as_number() const {
    // An int beyond 2^53 may lose its low digits as a double.
    if (type() == ValueType::Int) return double(get_int());
    if (type() == ValueType::Float) return get_float();
    // A bool counts as 1 or 0 here, yet is_number() is false for it, so callers that test that
    // first still refuse bools.
    if (type() == ValueType::Bool) return get_bool() ? 1 : 0;
    return 0;
}

namespace {

// The result is false in every case, so callers can set the message and leave in one return.
bool fail(std::string& error, ValueType want, const Value& in) {
    error =
        "expected " + std::string(type_name(want)) + ", got " + std::string(type_name(in.type()));
    return false;
}

// Fields are floats: a number past their range (or a NaN) would read back as null.
bool finite_float(double d, std::string& error) {
    // Tested after narrowing: 1e39 is finite as a double but infinite as a float, so it is
    // refused.
    if (std::isfinite(float(d))) return true;
    char text[32];
    std::snprintf(text, sizeof text, "%g", d);
    error = std::string(text) + " is outside the float range";
    return false;
}

// A list of n1 or n2 numbers as floats; false (error set) for another shape or a number that
// is no float.
bool numbers(const Value& in, std::size_t n1, std::size_t n2, float* out, ValueType want,
             std::string& error) {
    if (in.type() != ValueType::List) return fail(error, want, in);
    const auto& l = in.get_list();
    // A shape with one allowed length passes it twice, as Vec3 does with 3 and 3.
    if (l.size() != n1 && l.size() != n2) return fail(error, want, in);
    for (std::size_t i = 0; i < l.size(); ++i) {
        if (!l[i].is_number()) return fail(error, want, in);
        if (!finite_float(l[i].as_number(), error)) {
            // Names the element at fault, as in "[1]: 1e+39 is outside the float range". By then
            // out may be partly filled, so callers must drop it on false.
            error = "[" + std::to_string(i) + "]: " + error;
            return false;
        }
        out[i] = float(l[i].as_number());
    }
    return true;
}

}  // namespace

// Writes out only on success and error only on failure. elem matters only when want is List.
bool coerce(const Value& in, ValueType want, ValueType elem, const RefResolver* resolve, Value& out,
            std::string& error) {
    // Lists never take this shortcut, as their elements may still need converting. A float does,
    // but must still fit the field's range.
    if (in.type() == want && want != ValueType::List) {
        if (want == ValueType::Float && !finite_float(in.get_float(), error)) return false;
        out = in;
        return true;
    }
    switch (want) {
        // Any input is accepted and dropped.
        case ValueType::Null:
            out = Value();
            return true;
        case ValueType::Bool:
            // Only 0 and 1 turn into a bool; 2 is an error.
            if (in.type() == ValueType::Int && (in.get_int() == 0 || in.get_int() == 1)) {
                out = Value(in.get_int() == 1);
                return true;
            }
            return fail(error, want, in);
        case ValueType::Int:
            // 3.0 becomes 3 and 3.5 is refused. NaN fails because it never equals itself, infinity
            // by the bound, which lies just under 2^63 so that the cast cannot overflow.
            if (in.type() == ValueType::Float && std::floor(in.get_float()) == in.get_float() &&
                std::abs(in.get_float()) < 9.2e18) {
                out = Value(int64_t(in.get_float()));
                return true;
            }
            if (in.type() == ValueType::Bool) {
                out = Value(int64_t(in.get_bool()));
                return true;
            }
            return fail(error, want, in);
        case ValueType::Float:
            if (in.is_number()) {
                if (!finite_float(in.as_number(), error)) return false;
                // Only the range was checked: the value stays a double and is not rounded to float
                // here.
                out = Value(in.as_number());
                return true;
            }
            return fail(error, want, in);
        // Strings were taken by the shortcut above, so whatever arrives here has another type;
        // numbers are not turned into text.
        case ValueType::String:
            return fail(error, want, in);
        case ValueType::Vec3: {
            float v[3];
            if (!numbers(in, 3, 3, v, want, error)) return false;
            out = Value(glm::vec3(v[0], v[1], v[2]));
            return true;
        }
        case ValueType::Quat: {
            float v[4];
            if (!numbers(in, 3, 4, v, want, error)) return false;
            // Three numbers are Euler angles; four are x, y, z, w, while the glm constructor takes
            // w first. Normalizing turns [0, 0, 0, 2] into the identity rotation.
            if (in.get_list().size() == 3)
                out = Value(quat_from_euler({v[0], v[1], v[2]}));
            else
                out = Value(glm::normalize(glm::quat(v[3], v[0], v[1], v[2])));
            return true;
        }
        case ValueType::Color: {
            // Alpha stays 1 when only three numbers are given: [1, 0, 0] is opaque red.
            float v[4] = {1, 1, 1, 1};
            if (!numbers(in, 3, 4, v, want, error)) return false;
            out = Value(Color{v[0], v[1], v[2], v[3]});
            return true;
        }
        case ValueType::Object:
            if (in.is_null()) {
                // Null becomes an empty id, so the result still has type Object.
                out = Value(ObjectId{});
                return true;
            }
            // Without a resolver a string falls through to the type error.
            if (in.type() == ValueType::String && resolve) {
                ObjectId id = (*resolve)(in.get_string(), error);
                // The message is whatever the resolver left in error.
                if (!id.valid()) return false;
                out = Value(id);
                return true;
            }
            return fail(error, want, in);
        case ValueType::List: {
            if (in.type() != ValueType::List) return fail(error, want, in);
            Value::List l;
            l.reserve(in.get_list().size());
            for (std::size_t i = 0; i < in.get_list().size(); ++i) {
                Value e;
                // Each level adds its index: a bad number in the second of several vectors reads
                // "[1]: [0]: ...". Elements get Null as their own element type.
                if (!coerce(in.get_list()[i], elem, ValueType::Null, resolve, e, error)) {
                    error = "[" + std::to_string(i) + "]: " + error;
                    return false;
                }
                l.push_back(std::move(e));
            }
            // Built aside in l, so a bad element halfway leaves out untouched.
            out = Value(std::move(l));
            return true;
        }
    }
    return fail(error, want, in);
}

}  // namespace engine
