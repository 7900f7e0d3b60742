// The class database: every component type binds its fields and operations by name in one
// place (its static bind()). Scene files, messages, delayed calls and the runner all go through it.
// A duplicate class, field or operation fails at start-up with a std::logic_error.
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/refs.h"
#include "engine/core/value.h"

namespace engine {

class Component;
class Object;
class Routine;

// Turns a reference written as text (a path in a scene file, a runner target) into an object.
// Returns the null handle and fills `error` when nothing matches.
using RefResolver = std::function<ObjectId(std::string_view text, std::string& error)>;

// Converts `in` to the shape a field or argument wants: number lists become vectors and colours,
// three numbers become a rotation from Euler degrees, ints become floats, strings become object
// references through `resolve` (when given). Fills `error` and returns false when it cannot.
bool coerce(const Value& in, ValueType want, ValueType elem, const RefResolver* resolve, Value& out,
            std::string& error);

// Hashes std::string and std::string_view alike: lookups by view build no string.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

// Interned operation names: messages look up an id once, then each class by id.
using NameId = uint32_t;
NameId intern_name(std::string_view name);
// The id of an already interned name, or 0 when no class binds it.
NameId find_name(std::string_view name);

struct FieldInfo {
    std::string name;
    ValueType type = ValueType::Null;
    ValueType elem = ValueType::Null;  // element type of a List field
    std::function<Value(const Component&)> get;
    // Receives a value already coerced to `type`; returns false with `error` when it refuses.
    std::function<bool(Component&, const Value&, std::string& error)> set;  // empty: read-only
};

struct MethodInfo {
    std::string name;
    NameId id = 0;
    ValueType arg = ValueType::Null;   // Null: no argument
    ValueType elem = ValueType::Null;  // element type of a List argument
    std::function<void(Component&, const Value&)> call;
};

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Checks fields that only make sense together (a transition naming a state), run once a
    // scene has set every field. False fills `field` (may stay empty) and `error`.
    std::function<bool(const Component&, std::string& field, std::string& error)> check;
    bool has_update = false, has_fixed_update = false, has_late_update = false, has_gui = false;
    // Whether it listens to contacts that go on: resting pairs send these every physics step,
    // so nobody listening means nothing to deliver.
    bool has_trigger_stay = false, has_collision_stay = false;

    const FieldInfo* field(std::string_view name) const;
    const MethodInfo* method(NameId id) const;
    const MethodInfo* method(std::string_view name) const { return method(find_name(name)); }
};

// Field and argument conversion for the C++ types a component may bind.
template <class T, class = void>
struct FieldTraits;  // left undefined: binding an unsupported type is a compile error

template <>
struct FieldTraits<bool> {
    static constexpr ValueType type = ValueType::Bool;
    static Value to(bool v) { return v; }
    static bool from(const Value& v, bool& out, std::string&) { return out = v.get_bool(), true; }
};
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr ValueType type = ValueType::Int;
    static Value to(T v) { return int64_t(v); }
    static bool from(const Value& v, T& out, std::string& error) {
        int64_t i = v.get_int();
        if (i < int64_t(std::numeric_limits<T>::min()) ||
            i > int64_t(std::numeric_limits<T>::max())) {
            error = "integer " + std::to_string(i) + " out of range";
            return false;
        }
        out = T(i);
        return true;
    }
};
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr ValueType type = ValueType::Float;
    static Value to(T v) { return double(v); }
    static bool from(const Value& v, T& out, std::string& error) {
        const double d = v.get_float();
        // 1e39 is a fine double but no float: refuse it rather than store infinity.
        if (std::isfinite(d) && std::abs(d) > double(std::numeric_limits<T>::max())) {
            error = "number outside the float range";
            return false;
        }
        out = T(d);
        return true;
    }
};
template <>
struct FieldTraits<std::string> {
    static constexpr ValueType type = ValueType::String;
    static Value to(const std::string& v) { return v; }
    static bool from(const Value& v, std::string& out, std::string&) {
        return out = v.get_string(), true;
    }
};
template <>
struct FieldTraits<glm::vec3> {
    static constexpr ValueType type = ValueType::Vec3;
    static Value to(glm::vec3 v) { return v; }
    static bool from(const Value& v, glm::vec3& out, std::string&) {
        return out = v.get_vec3(), true;
    }
};
template <>
struct FieldTraits<glm::quat> {
    static constexpr ValueType type = ValueType::Quat;
    static Value to(glm::quat v) { return v; }
    static bool from(const Value& v, glm::quat& out, std::string&) {
        return out = v.get_quat(), true;
    }
};
template <>
struct FieldTraits<Color> {
    static constexpr ValueType type = ValueType::Color;
    static Value to(Color v) { return v; }
    static bool from(const Value& v, Color& out, std::string&) { return out = v.get_color(), true; }
};
template <>
struct FieldTraits<ObjectRef> {
    static constexpr ValueType type = ValueType::Object;
    static Value to(const ObjectRef& v) { return v.id(); }
    static bool from(const Value& v, ObjectRef& out, std::string&) {
        return out = ObjectRef(v.get_object()), true;
    }
};
template <class C>
struct FieldTraits<CompRef<C>> {
    static constexpr ValueType type = ValueType::Object;
    static Value to(const CompRef<C>& v) { return v.object_id(); }
    static bool from(const Value& v, CompRef<C>& out, std::string& error) {
        CompRef<C> r(v.get_object());
        if (v.get_object().valid() && !r.get()) {
            error = "the object has no component of the wanted type";
            return false;
        }
        out = r;
        return true;
    }
};
template <class E>
struct FieldTraits<std::vector<E>> {
    static constexpr ValueType type = ValueType::List;
    static constexpr ValueType elem = FieldTraits<E>::type;
    static Value to(const std::vector<E>& v) {
        Value::List out;
        out.reserve(v.size());
        for (const auto& e : v)
            out.push_back(FieldTraits<E>::to(e));
        return out;
    }
    static bool from(const Value& v, std::vector<E>& out, std::string& error) {
        std::vector<E> tmp(v.get_list().size());
        for (std::size_t i = 0; i < tmp.size(); ++i) {
            if (!FieldTraits<E>::from(v.get_list()[i], tmp[i], error)) {
                error = "[" + std::to_string(i) + "]: " + error;
                return false;
            }
        }
        out = std::move(tmp);
        return true;
    }
};

template <class T>
constexpr ValueType elem_type_of() {
    if constexpr (FieldTraits<T>::type == ValueType::List)
        return FieldTraits<T>::elem;
    else
        return ValueType::Null;
}

class ClassDb;

// Handed to T::bind(); records T's fields and operations. Names must be unique within a class.
template <class T>
class ClassBinder {
  public:
    explicit ClassBinder(ClassInfo& info) : info_(info) {}

    template <class F>
    ClassBinder& field(std::string name, F T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = FieldTraits<F>::type;
        f.elem = elem_type_of<F>();
        f.get = [member](const Component& c) {
            return FieldTraits<F>::to(static_cast<const T&>(c).*member);
        };
        f.set = [member](Component& c, const Value& v, std::string& error) {
            return FieldTraits<F>::from(v, static_cast<T&>(c).*member, error);
        };
        add_field(std::move(f));
        return *this;
    }

    // A field of a part the component owns (its quest book, its motion...), bound under a
    // flat name so scenes and scripts keep addressing the component itself:
    // field("koberce", &Pet::quests_, &QuestBook::koberce).
    template <class P, class F>
    ClassBinder& field(std::string name, P T::*part, F P::*member) {
        static_assert(std::is_class_v<P> && !std::is_base_of_v<Component, P>,
                      "a part is a plain member object of the component, not a component");
        FieldInfo f;
        f.name = std::move(name);
        f.type = FieldTraits<F>::type;
        f.elem = elem_type_of<F>();
        f.get = [part, member](const Component& c) {
            return FieldTraits<F>::to(static_cast<const T&>(c).*part.*member);
        };
        f.set = [part, member](Component& c, const Value& v, std::string& error) {
            return FieldTraits<F>::from(v, static_cast<T&>(c).*part.*member, error);
        };
        add_field(std::move(f));
        return *this;
    }

    // A computed field; `setter` may be nullptr for a read-only one.
    template <class F>
    ClassBinder& property(std::string name, F (T::*getter)() const,
                          void (T::*setter)(F) = nullptr) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = FieldTraits<std::decay_t<F>>::type;
        f.elem = elem_type_of<std::decay_t<F>>();
        f.get = [getter](const Component& c) {
            return FieldTraits<std::decay_t<F>>::to((static_cast<const T&>(c).*getter)());
        };
        if (setter) {
            f.set = [setter](Component& c, const Value& v, std::string& error) {
                std::decay_t<F> tmp{};
                if (!FieldTraits<std::decay_t<F>>::from(v, tmp, error)) return false;
                (static_cast<T&>(c).*setter)(tmp);
                return true;
            };
        }
        add_field(std::move(f));
        return *this;
    }

    // A computed field whose setter may refuse a value (out of range...) with a reason.
    template <class F>
    ClassBinder& checked_property(std::string name, F (T::*getter)() const,
                                  bool (T::*setter)(F, std::string& error)) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = FieldTraits<std::decay_t<F>>::type;
        f.elem = elem_type_of<std::decay_t<F>>();
        f.get = [getter](const Component& c) {
            return FieldTraits<std::decay_t<F>>::to((static_cast<const T&>(c).*getter)());
        };
        f.set = [setter](Component& c, const Value& v, std::string& error) {
            std::decay_t<F> tmp{};
            if (!FieldTraits<std::decay_t<F>>::from(v, tmp, error)) return false;
            return (static_cast<T&>(c).*setter)(tmp, error);
        };
        add_field(std::move(f));
        return *this;
    }

    // The class's check of its fields together (see ClassInfo::check); one per class.
    ClassBinder& check(bool (T::*fn)(std::string& field, std::string& error) const) {
        if (info_.check) throw std::logic_error("class " + info_.name + ": check bound twice");
        info_.check = [fn](const Component& c, std::string& field, std::string& error) {
            return (static_cast<const T&>(c).*fn)(field, error);
        };
        return *this;
    }

    // An operation with no argument or one (int, float, bool, string, vector, object...).
    // An operation returning a Routine is started on the component when called by name.
    template <class R>
    ClassBinder& method(std::string name, R (T::*fn)()) {
        MethodInfo m;
        m.name = std::move(name);
        m.call = [fn](Component& c, const Value&) {
            if constexpr (std::is_void_v<R>)
                (static_cast<T&>(c).*fn)();
            else
                finish(c, (static_cast<T&>(c).*fn)());
        };
        add_method(std::move(m));
        return *this;
    }

    template <class R, class A>
    ClassBinder& method(std::string name, R (T::*fn)(A)) {
        using Arg = std::decay_t<A>;
        MethodInfo m;
        m.name = std::move(name);
        m.arg = FieldTraits<Arg>::type;
        m.elem = elem_type_of<Arg>();
        m.call = [fn](Component& c, const Value& v) {
            Arg a{};
            std::string error;
            FieldTraits<Arg>::from(v, a, error);
            if constexpr (std::is_void_v<R>)
                (static_cast<T&>(c).*fn)(std::move(a));
            else
                finish(c, (static_cast<T&>(c).*fn)(std::move(a)));
        };
        add_method(std::move(m));
        return *this;
    }

    // An operation of a part, bound under the component's flat operation names.
    template <class P, class R>
    ClassBinder& method(std::string name, P T::*part, R (P::*fn)()) {
        static_assert(std::is_class_v<P> && !std::is_base_of_v<Component, P>,
                      "a part is a plain member object of the component, not a component");
        MethodInfo m;
        m.name = std::move(name);
        m.call = [part, fn](Component& c, const Value&) {
            if constexpr (std::is_void_v<R>)
                (static_cast<T&>(c).*part.*fn)();
            else
                finish(c, (static_cast<T&>(c).*part.*fn)());
        };
        add_method(std::move(m));
        return *this;
    }

    template <class P, class R, class A>
    ClassBinder& method(std::string name, P T::*part, R (P::*fn)(A)) {
        static_assert(std::is_class_v<P> && !std::is_base_of_v<Component, P>,
                      "a part is a plain member object of the component, not a component");
        using Arg = std::decay_t<A>;
        MethodInfo m;
        m.name = std::move(name);
        m.arg = FieldTraits<Arg>::type;
        m.elem = elem_type_of<Arg>();
        m.call = [part, fn](Component& c, const Value& v) {
            Arg a{};
            std::string error;
            FieldTraits<Arg>::from(v, a, error);
            if constexpr (std::is_void_v<R>)
                (static_cast<T&>(c).*part.*fn)(std::move(a));
            else
                finish(c, (static_cast<T&>(c).*part.*fn)(std::move(a)));
        };
        add_method(std::move(m));
        return *this;
    }

  private:
    template <class R>
    static void finish(Component& c, R&& result);

    void add_field(FieldInfo f);
    void add_method(MethodInfo m);

    ClassInfo& info_;
};

// All component classes, by name and by C++ type. One per process; filled at start-up.
class ClassDb {
  public:
    static ClassDb& global();

    // Registers T under `name`, calling T::bind(ClassBinder<T>&) when T has one.
    template <class T>
    const ClassInfo& add(std::string name);

    const ClassInfo* find(std::string_view name) const;
    const ClassInfo* find(std::type_index type) const;
    template <class T>
    const ClassInfo* find() const {
        return find(std::type_index(typeid(T)));
    }
    std::vector<std::string> names() const;

  private:
    ClassInfo& insert(std::string name, std::type_index type);

    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::unordered_map<std::string, ClassInfo*, StringHash, std::equal_to<>> by_name_;
    std::unordered_map<std::type_index, ClassInfo*> by_type_;
};

}  // namespace engine

#include "engine/core/class_db_impl.h"
