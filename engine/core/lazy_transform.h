// LazyTransform: an owner that works out objects' local poses only when someone looks (a
// model's procedural pose): an object it has marked asks it to settle before any transform read.
#pragma once

namespace engine {

class LazyTransform {
  public:
    // Writes every pose still owed (and unmarks those objects).
    virtual void settle_transforms() = 0;

  protected:
    ~LazyTransform() = default;
};

}  // namespace engine
