// The runner's view of an object's Animator: `.animator.state` is layer 0's current state and
// `.animator.PARAM` a parameter's value, both read with get and written with set.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/animator.h"

namespace runner {

// A value reached through the view, its type and how to write it back (set).
struct AnimatorStep {
    engine::Value value;
    engine::ValueType type = engine::ValueType::Null;
    std::function<bool(const engine::Value&, std::string& error)> write;
};

// "state", or the name of a bool or float parameter. Writing the state plays it from its
// start on layer 0. False with the reason (naming the parameters there are) for other keys.
bool animator_step(engine::Animator& animator, std::string_view key, AnimatorStep& out,
                   std::string& error);

}  // namespace runner
