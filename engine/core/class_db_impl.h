// Template bodies of the class database that need the complete Component and Routine types.
#pragma once

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {

// Turns a component type into a registry entry. Registration inserts a ClassInfo, fills in its
// factory and hook flags, lets T::bind append fields and operations through a ClassBinder, then
// sorts the operations by id. Fields and operations share one set of names, so each adder searches
// both lists before appending. When a bound operation returns a value, finish decides what becomes
// of it.
template <class T>
template <class R>
void ClassBinder<T>::finish(Component& c, R&& result) {
    // A result of any other type is dropped; only a Routine has work left to run.
    if constexpr (std::is_same_v<std::decay_t<R>, Routine>) c.start_routine(std::move(result));
}

template <class T>
void ClassBinder<T>::add_field(FieldInfo f) {
    for (const FieldInfo& e : info_.fields)
        if (e.name == f.name)
            throw std::logic_error("class " + info_.name + ": field \"" + f.name +
                                   "\" bound twice");
    for (const MethodInfo& e : info_.methods)
        if (e.name == f.name)
            throw std::logic_error("class " + info_.name + ": \"" + f.name +
                                   "\" bound as a field and as an operation");
    info_.fields.push_back(std::move(f));
}

template <class T>
void ClassBinder<T>::add_method(MethodInfo m) {
    for (const MethodInfo& e : info_.methods)
        if (e.name == m.name)
            throw std::logic_error("class " + info_.name + ": operation \"" + m.name +
                                   "\" bound twice");
    for (const FieldInfo& e : info_.fields)
        if (e.name == m.name)
            throw std::logic_error("class " + info_.name + ": \"" + m.name +
                                   "\" bound as a field and as an operation");
    // Ids are shared by the whole process, so operations of the same name in different classes get
    // the same id.
    m.id = intern_name(m.name);
    info_.methods.push_back(std::move(m));
}

namespace detail {
// Holds when T::bind accepts a ClassBinder<T>&. A class without one is still registered, with no
// fields or operations.
template <class T>
concept HasBind = requires(ClassBinder<T>& b) {
    T::bind(b);
};
}  // namespace detail

template <class T>
const ClassInfo& ClassDb::add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "only components go into the class database");
    // Throws on an empty name or a repeated name or type, before anything is stored.
    ClassInfo& info = insert(std::move(name), std::type_index(typeid(T)));
    info.create = [] { return std::unique_ptr<Component>(new T()); };
    // A hook counts as used when T (or a base between T and Component) overrides it.
    info.has_update = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    // The type of &T::fixed_update names the class that declares it: void (Component::*)() when
    // nothing overrides it, void (T::*)() when T does. An overloaded hook name would make the
    // expression ambiguous and fail to compile.
    info.has_fixed_update = !std::is_same_v<decltype(&T::fixed_update), void (Component::*)()>;
    info.has_late_update = !std::is_same_v<decltype(&T::late_update), void (Component::*)()>;
    info.has_gui = !std::is_same_v<decltype(&T::on_gui), void (Component::*)()>;
    info.has_trigger_stay =
        !std::is_same_v<decltype(&T::on_trigger_stay), void (Component::*)(Object&)>;
    info.has_collision_stay =
        !std::is_same_v<decltype(&T::on_collision_stay), void (Component::*)(const Collision&)>;
    if constexpr (detail::HasBind<T>) {
        ClassBinder<T> binder(info);
        T::bind(binder);
    }
    // Methods sorted by id so that a message finds its receiver by binary search.
    std::sort(info.methods.begin(), info.methods.end(),
              [](const MethodInfo& a, const MethodInfo& b) { return a.id < b.id; });
    return info;
}

}  // namespace engine
