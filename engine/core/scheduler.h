// Scheduler: the delayed and repeating calls of components' operations by name, and the timed
// routines. Everything is keyed by component handle, so a destroyed owner is simply dropped.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

struct MethodInfo;
class World;

class Scheduler {
  public:
    explicit Scheduler(World& world) : world_(world) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The clocks the waits compare against; the engine sets them at the start of each frame.
    void set_clock(int64_t game_us, int64_t real_us, uint64_t frame) {
        game_us_ = game_us;
        real_us_ = real_us;
        frame_ = frame;
    }
    int64_t game_us() const { return game_us_; }
    int64_t real_us() const { return real_us_; }
    uint64_t frame() const { return frame_; }

    // ---- Delayed calls ----------------------------------------------------------------------
    void invoke(ComponentId owner, const MethodInfo& method, int64_t delay_us, int64_t rate_us);
    void cancel(ComponentId owner, uint32_t name_id);  // name_id 0: every call of owner
    bool pending(ComponentId owner, uint32_t name_id) const;
    // Runs every call due by now, in order of due time (ties in order of scheduling).
    void run_calls();

    // ---- Routines ---------------------------------------------------------------------------
    uint32_t start(ComponentId owner, Routine routine);
    // Takes a nested routine awaited by `parent`; returns the handle to resume now.
    Routine::Handle adopt_child(Routine::Handle child, Routine::Handle parent);
    void stop(uint32_t routine_id);
    void stop_all(ComponentId owner);
    bool running(uint32_t routine_id) const;
    // Resumes every routine whose wait is over.
    void run_routines();
    std::size_t routine_count() const;

  private:
    struct Call {
        int64_t due_us;
        uint64_t seq;
        ComponentId owner;
        uint32_t name_id;
        int64_t rate_us;  // 0: once
        const MethodInfo* method;
    };
    struct Slot {
        uint32_t id = 0;
        ComponentId owner;
        Routine::Handle handle;
        uint32_t parent = 0;
    };

    bool ready(const Slot& s) const;
    // Destroys the frame (and nested ones); the slot stays until sweep(). While a routine runs,
    // the frames are only marked stopped: the running one may be among them.
    void kill(uint32_t id);
    void sweep();
    Slot* find_slot(uint32_t id);
    const Slot* find_slot(uint32_t id) const;

    World& world_;
    int64_t game_us_ = 0, real_us_ = 0;
    uint64_t frame_ = 0;
    std::vector<Call> calls_;  // min-heap on (due, seq)
    uint64_t next_seq_ = 1;
    std::vector<Slot> routines_;
    uint32_t next_routine_ = 1;
    int busy_ = 0;  // routine resumes in progress (start() may nest inside run_routines())
};

}  // namespace engine
