// Hooks by point: a run sees the entries that existed when it began; removal waits for its end.
#include "engine/frame_hooks.h"

#include <algorithm>

namespace engine {

FrameHookId FrameHooks::add(FramePoint point, Hook hook) {
    if (!hook) return 0;
    const FrameHookId id = next_id_++;
    entries_.push_back(Entry{id, point, std::move(hook)});
    return id;
}

bool FrameHooks::remove(FrameHookId id) {
    for (Entry& e : entries_) {
        if (e.id != id || e.removed) continue;
        e.removed = true;
        dirty_ = true;
        if (running_ == 0) sweep();
        return true;
    }
    return false;
}

void FrameHooks::run(FramePoint point, Engine& engine) {
    if (entries_.empty()) return;
    struct Running {  // a hook that throws still ends the run
        FrameHooks& h;
        explicit Running(FrameHooks& hooks) : h(hooks) { ++h.running_; }
        ~Running() {
            if (--h.running_ == 0 && h.dirty_) h.sweep();
        }
    } running(*this);
    const std::size_t n = entries_.size();  // hooks added by these run from the next time
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.point == point && !e.removed) e.hook(engine);
    }
}

void FrameHooks::sweep() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return e.removed; }),
                   entries_.end());
    dirty_ = false;
}

}  // namespace engine
