// References from fields to other objects and components. They hold handles, so a destroyed
// target reads as null instead of dangling.
#pragma once

#include "engine/core/handle.h"

namespace engine {

class Object;
class Component;

Object* resolve_object(ObjectId id);
namespace detail {
template <class C>
C* component_of(ObjectId id);  // defined in object.h
}

// A reference to a scene object (a field such as "the close-up camera").
class ObjectRef {
  public:
    ObjectRef() = default;
    explicit ObjectRef(ObjectId id) : id_(id) {}
    ObjectRef(const Object* o);  // NOLINT: a pointer converts like in scripts

    ObjectId id() const { return id_; }
    Object* get() const { return resolve_object(id_); }
    Object* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.id_ == b.id_; }

  private:
    ObjectId id_;
};

// A reference to the first component of type C on an object (written as the object's path).
template <class C>
class CompRef {
  public:
    CompRef() = default;
    explicit CompRef(ObjectId id) : id_(id) {}

    ObjectId object_id() const { return id_; }
    C* get() const { return detail::component_of<C>(id_); }
    C* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

  private:
    ObjectId id_;
};

}  // namespace engine
