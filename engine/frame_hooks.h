// FrameHooks: callbacks an engine runs at named points of its frame, in the order they were
// added. A hook may add or remove hooks (itself included) while it runs: one added runs from
// the next time its point comes, one removed does not run again.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

namespace engine {

class Engine;

enum class FramePoint {
    BeforeUpdate,     // after the physics steps and starts, before the components' update
    AfterLateUpdate,  // after late update, before the interface pass
    BetweenFrames,    // after the frame and any scene swap, before the next frame
};

using FrameHookId = uint64_t;

class FrameHooks {
  public:
    using Hook = std::function<void(Engine&)>;

    FrameHookId add(FramePoint point, Hook hook);
    // False when no such hook is registered (already removed, or never).
    bool remove(FrameHookId id);
    void run(FramePoint point, Engine& engine);

  private:
    struct Entry {
        FrameHookId id;
        FramePoint point;
        Hook hook;
        bool removed = false;
    };
    void sweep();

    // A deque: adding during a run must not move the hook that is running.
    std::deque<Entry> entries_;
    FrameHookId next_id_ = 1;
    int running_ = 0;
    bool dirty_ = false;  // removed entries wait for the outermost run to end
};

}  // namespace engine
