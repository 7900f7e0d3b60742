// Routines: running to the first wait, each kind of wait, nesting, stopping, and how they
// end with their object.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "test_options.h"

namespace {

using engine::Object;
using engine::Routine;
using Steps = std::vector<std::string>;

// Routine frames still alive; each routine below holds a Frame guard in its body.
int frames_alive = 0;
// Held as a local in a routine's body, so it lives in the coroutine frame: it is built when the
// body starts running and destroyed when the body ends or when a suspended frame is destroyed. A
// count above zero after a stop means that a frame was not freed.
struct Frame {
    Frame() { ++frames_alive; }
    ~Frame() { --frames_alive; }
    // A default copy would not add to the count, but its destructor would subtract from it.
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
};

class Walker : public engine::Component {
  public:
    Steps steps;  // "label@frame"
    bool flag = false;
    std::function<void(Walker&)> on_update;
    std::function<void(Walker&)> mid_step;  // what the stop_* routines do between two marks
    // Filled from the result of start_routine, so it is not yet set while the routine runs to its
    // first wait.
    engine::RoutineId own = 0;
    Steps* sink = nullptr;  // when set, steps go there (for walkers that do not outlive a test)

    void update() override {
        if (on_update) on_update(*this);
    }
    // Records the frame together with the label, so the tests check both the order of the steps
    // and when each one ran. Steps made before the first frame() call carry @0.
    void mark(const std::string& label) {
        (sink ? *sink : steps)
            .push_back(label + "@" + std::to_string(engine().time().frame_count()));
    }

    // The co_return is what makes this a coroutine, as there is no co_await in the body.
    Routine no_wait() {
        Frame f;
        mark("only");
        co_return;
    }
    Routine frames_apart(uint32_t n) {
        Frame f;
        mark("a");
        co_await engine::next_frame(n);
        mark("b");
    }
    Routine game_wait(float s) {
        Frame f;
        co_await engine::wait_seconds(s);
        mark("game");
    }
    Routine real_wait(float s) {
        Frame f;
        co_await engine::wait_real_seconds(s);
        mark("real");
    }
    // The condition reads the flag through this, so the walker has to outlive the waiting routine.
    Routine until_flag() {
        Frame f;
        co_await engine::wait_until([this] { return flag; });
        mark("flag");
    }
    Routine inner() {
        Frame f;
        mark("i1");
        co_await engine::next_frame();
        mark("i2");
    }
    // Ends without waiting, so a routine that awaits it can go on within the same step.
    Routine quick() {
        Frame f;
        mark("q");
        co_return;
    }
    // Awaits a routine that suspends, then one that doesn't, then waits directly, which covers
    // each way back into an outer routine.
    Routine outer() {
        Frame f;
        mark("o1");
        co_await inner();
        mark("o2");
        co_await quick();
        mark("o3");
        co_await engine::next_frame();
        mark("o4");
    }
    Routine deep() {
        Frame f;
        mark("d1");
        co_await outer();
        mark("d2");
    }
    // Has no end of its own, so its frame is freed just by a stop, a deactivation or the
    // destruction of its owner.
    Routine forever() {
        Frame f;
        for (;;) {
            mark("tick");
            co_await engine::next_frame();
        }
    }
    Routine stop_and_wait() {
        Frame f;
        // Puts mid_step into a later frame. Without this wait it would run inside start_routine,
        // before the test has stored the id in own.
        co_await engine::next_frame();
        mark("before");
        mid_step(*this);
        mark("after");
        co_await engine::next_frame();
        mark("never");
    }
    // Runs off its end right after mid_step, the point where control would normally pass back to
    // an awaiting routine.
    Routine stop_and_end() {
        Frame f;
        co_await engine::next_frame();
        mark("before");
        mid_step(*this);
        mark("after");
    }
    Routine stop_in_nested() {
        Frame f;
        co_await stop_and_end();
        mark("never");
    }
    // After mid_step it awaits a routine whose first mark would come at once, so an "i1" in the
    // steps would show that the nested routine was started after the stop.
    Routine stop_then_nest() {
        Frame f;
        co_await engine::next_frame();
        mark("before");
        mid_step(*this);
        mark("after");
        co_await inner();
        mark("never");
    }
    // Not a coroutine itself: it hands on the one made by frames_apart. It takes no argument, so
    // it can be called by name alone.
    Routine march() { return frames_apart(1); }

    static void bind(engine::ClassBinder<Walker>& b) { b.method("march", &Walker::march); }
};

class CoreRoutines : public ::testing::Test {
  protected:
    static engine::EngineOptions options() { return testkit::engine_options(); }
    // The class database is shared by the process, hence the static flag. The count is reset so
    // that a leak in one test doesn't make the following ones fail too.
    void SetUp() override {
        static bool registered = false;
        if (!registered) {
            engine::ClassDb::global().add<Walker>("CoreRoutineWalker");
            registered = true;
        }
        frames_alive = 0;
        o = e.world().create_object("Walker");
        w = o->add_component<Walker>();
    }
    // destroy_now takes effect without another frame, so the count can be checked straight after
    // it. It needs o to point to a live object; a test that destroys o has to put another in its
    // place.
    void TearDown() override {
        e.world().destroy_now(*o);
        EXPECT_EQ(frames_alive, 0) << "a routine frame leaked";
    }
    void frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i)
            e.frame(dt);
    }

    engine::Engine e{options()};
    Object* o = nullptr;
    Walker* w = nullptr;
};

TEST_F(CoreRoutines, RunsUntilItsFirstWaitAtOnce) {
    // The body runs to its first co_await inside start_routine, so "a" is recorded at frame 0
    // before any frame has run.
    engine::RoutineId id = w->start_routine(w->frames_apart(1));
    EXPECT_NE(id, 0u);
    EXPECT_EQ(w->steps, (Steps{"a@0"}));
    e.frame(0.1);
    EXPECT_EQ(w->steps, (Steps{"a@0", "b@1"}));

    // The routine has finished by the time start_routine returns, so there is nothing left to stop
    // and the id is 0. Its step was still recorded.
    EXPECT_EQ(w->start_routine(w->no_wait()), 0u) << "a routine that never waits has no id";
    EXPECT_EQ(w->steps.back(), "only@1");
    EXPECT_EQ(frames_alive, 0);
}

// Even a wait that is over at once lets the frame it started in finish first.
TEST_F(CoreRoutines, NeverResumesInTheFrameItSuspendedIn) {
    struct Case {
        const char* last;  // the step after the wait
        std::function<Routine(Walker&)> make;
    };
    const Case cases[] = {
        {"game", [](Walker& s) { return s.game_wait(0); }},
        {"real", [](Walker& s) { return s.real_wait(0); }},
        {"b", [](Walker& s) { return s.frames_apart(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        w->steps.clear();
        // The routine is started from update() during the coming frame, hence the + 1. It suspends
        // partway through that frame, and even a wait of zero seconds must hold it until the frame
        // after.
        const uint64_t started = e.time().frame_count() + 1;
        w->on_update = [&c](Walker& self) {
            self.on_update = nullptr;
            self.start_routine(c.make(self));
        };
        // One frame to start the routine and one to resume it.
        frames(2);
        ASSERT_FALSE(w->steps.empty());
        EXPECT_EQ(w->steps.back(), c.last + ("@" + std::to_string(started + 1)));
    }
}

TEST_F(CoreRoutines, NextFrameWaitsTheGivenNumberOfFrames) {
    for (uint32_t n : {1u, 2u, 5u}) {
        SCOPED_TRACE(n);
        w->steps.clear();
        const uint64_t now = e.time().frame_count();
        w->start_routine(w->frames_apart(n));
        // For n = 5 this runs four frames, after which "a" must still be the sole step; the fifth
        // brings "b". For n = 1 it runs none.
        frames(int(n) - 1);
        EXPECT_EQ(w->steps.size(), 1u);
        frames(1);
        EXPECT_EQ(w->steps.back(), "b@" + std::to_string(now + n));
    }
}

TEST_F(CoreRoutines, WaitSecondsEndsOnTheFrameThatReachesIt) {
    struct Case {
        double dt;
        float seconds;
        int frame;
    };
    // The last case has a wait that is no multiple of the frame time: after two frames 0.5 of 0.6
    // seconds have passed, after three 0.75, so it ends on frame 3.
    for (const Case& c : {Case{0.1, 0.5f, 5}, Case{1.0 / 60, 1.0f, 60}, Case{0.25, 0.6f, 3}}) {
        SCOPED_TRACE(c.seconds);
        engine::Engine local(options());
        Object* lo = local.world().create_object("W");
        auto* lw = lo->add_component<Walker>();
        lw->start_routine(lw->game_wait(c.seconds));
        lw->start_routine(lw->real_wait(c.seconds));
        for (int i = 0; i < 80; ++i)
            local.frame(c.dt);
        const std::string at = "@" + std::to_string(c.frame);
        // Both waits end on the same frame and resume in the order in which they were started.
        EXPECT_EQ(lw->steps, (Steps{"game" + at, "real" + at}));
    }
}

TEST_F(CoreRoutines, GameWaitsFreezeWhilePausedButRealWaitsGoOn) {
    w->start_routine(w->game_wait(0.3f));
    w->start_routine(w->real_wait(0.3f));
    // Set before the first frame, so the game wait gains nothing in ten frames while the real one
    // ends on the third. With the scale back at 1 the game wait needs its full three frames, 11 to
    // 13.
    e.time().set_time_scale(0);
    frames(10);
    EXPECT_EQ(w->steps, (Steps{"real@3"}));
    e.time().set_time_scale(1);
    frames(3);
    EXPECT_EQ(w->steps, (Steps{"real@3", "game@13"}));
}

TEST_F(CoreRoutines, WaitUntilIsCheckedAfterTheFramesUpdates) {
    w->start_routine(w->until_flag());
    // The flag is set during frame 3's update, and the step is expected in frame 3 as well.
    // Checking the condition before the updates would give flag@4.
    w->on_update = [](Walker& self) {
        if (self.engine().time().frame_count() == 3) self.flag = true;
    };
    frames(5);
    EXPECT_EQ(w->steps, (Steps{"flag@3"}));
}

TEST_F(CoreRoutines, AwaitedRoutineRunsNestedAndResumesTheOuterOneWhenDone) {
    w->start_routine(w->outer());
    EXPECT_EQ(w->steps, (Steps{"o1@0", "i1@0"}));
    frames(3);
    // On frame 1 the end of inner() carries outer() through "o2", all of quick() and "o3" without
    // another wait, so handing control back costs no extra frame.
    EXPECT_EQ(w->steps, (Steps{"o1@0", "i1@0", "i2@1", "o2@1", "q@1", "o3@1", "o4@2"}));

    w->steps.clear();
    // Three levels deep, started at frame 3. When outer() ends on frame 5, "d2" follows in the
    // same frame.
    w->start_routine(w->deep());
    frames(3);
    EXPECT_EQ(w->steps,
              (Steps{"d1@3", "o1@3", "i1@3", "i2@4", "o2@4", "q@4", "o3@4", "o4@5", "d2@5"}));
}

TEST_F(CoreRoutines, StoppedRoutinesGoNoFurtherAndFreeTheirFrames) {
    engine::RoutineId ticking = w->start_routine(w->forever());
    w->start_routine(w->deep());
    frames(1);
    w->stop_routine(ticking);
    frames(1);
    // The stop comes between frames 1 and 2, so the last tick is that of frame 1.
    EXPECT_EQ(std::count(w->steps.begin(), w->steps.end(), "tick@2"), 0);
    EXPECT_EQ(w->steps.back(), "d2@2") << "the other routine goes on";

    w->start_routine(w->forever());
    w->start_routine(w->deep());  // stopped while its nested routines wait
    frames(1);
    EXPECT_GT(frames_alive, 0);
    w->stop_all_routines();
    // Checked with no frame in between: stopping frees the suspended frames at once, those of the
    // nested routines included.
    EXPECT_EQ(frames_alive, 0);
    const std::size_t seen = w->steps.size();
    frames(3);
    EXPECT_EQ(w->steps.size(), seen);
}

TEST_F(CoreRoutines, KeepGoingWhileOnlyTheComponentIsDisabled) {
    w->start_routine(w->forever());
    w->set_enabled(false);
    frames(2);
    EXPECT_EQ(w->steps, (Steps{"tick@0", "tick@1", "tick@2"}));
}

TEST_F(CoreRoutines, EndWhenTheObjectIsDeactivatedAndStayEnded) {
    w->start_routine(w->forever());
    frames(1);
    o->set_active(false);
    // Deactivation frees the frame immediately, and activating the object again doesn't bring the
    // routine back.
    EXPECT_EQ(frames_alive, 0);
    o->set_active(true);
    frames(2);
    EXPECT_EQ(w->steps, (Steps{"tick@0", "tick@1"}));

    const std::size_t mark = engine::Log::count();
    o->set_active(false);
    EXPECT_EQ(w->start_routine(w->forever()), 0u) << "an inactive object starts no routine";
    // An id of 0 is also what a routine that never waits returns, so the logged line is what tells
    // a refusal apart.
    EXPECT_FALSE(engine::Log::since(mark).empty());
    EXPECT_EQ(frames_alive, 0);
}

TEST_F(CoreRoutines, EndWithTheirObject) {
    Object* parent = e.world().create_object("Parent");
    // The walker sits on a child object, so its three nested routines must end through the
    // destruction of the parent.
    auto* child = e.world().create_object("Child", parent)->add_component<Walker>();
    child->start_routine(child->deep());
    w->start_routine(w->forever());
    o->destroy();
    parent->destroy();
    frames(1);
    EXPECT_EQ(frames_alive, 0);
    o = e.world().create_object("Placeholder");  // for TearDown
}

// A step that switches its own routine off finishes the step, then the routine is gone: it
// neither waits again, nor hands over to the routine awaiting it, nor starts a nested one.
TEST_F(CoreRoutines, RoutineThatStopsItselfFinishesTheStep) {
    using Act = std::function<void(Walker&)>;
    // Each action runs as mid_step, in the middle of a step of the routine it ends. Combined with
    // the three shapes below, and with two pairs skipped, this makes ten runs.
    const std::pair<const char*, Act> acts[] = {
        {"deactivates its object", [](Walker& s) { s.object().set_active(false); }},
        {"stops all routines", [](Walker& s) { s.stop_all_routines(); }},
        {"stops itself", [](Walker& s) { s.stop_routine(s.own); }},
        {"destroys its object", [](Walker& s) { s.object().destroy(); }},
    };
    using Make = Routine (Walker::*)();
    const std::pair<const char*, Make> shapes[] = {
        {"then waits", &Walker::stop_and_wait},
        {"inside a nested routine", &Walker::stop_in_nested},
        {"then awaits a nested routine", &Walker::stop_then_nest},
    };
    for (const auto& [act_label, act] : acts) {
        for (const auto& [shape_label, make] : shapes) {
            // Destruction waits for the end of the frame, so the rest of that frame still runs.
            if (act_label == std::string("destroys its object") && make != &Walker::stop_and_wait)
                continue;
            SCOPED_TRACE(std::string(act_label) + ", " + shape_label);
            Steps seen;
            Object* obj = e.world().create_object("Self");
            // Kept because obj may point to a destroyed object after the frames below, while an id
            // can still be looked up.
            const engine::ObjectId id = obj->id();
            auto* self = obj->add_component<Walker>();
            self->sink = &seen;
            self->mid_step = act;
            // For the nested shape this is the id of the outer routine, so stopping it from within
            // the inner one has to end both.
            self->own = self->start_routine((self->*make)());
            frames(3);
            // The routine wakes on the first of the three frames, two before the current count.
            // Comparing the whole list also rules out "never" and any step of a nested routine.
            EXPECT_EQ(seen, (Steps{"before@" + std::to_string(e.time().frame_count() - 2),
                                   "after@" + std::to_string(e.time().frame_count() - 2)}));
            EXPECT_EQ(frames_alive, 0);
            // Objects that were merely deactivated or had their routines stopped are still in the
            // world; they are removed so that the next run starts without them.
            if (Object* left = e.world().get(id)) e.world().destroy_now(*left);
        }
    }
}

TEST_F(CoreRoutines, OperationsReturningARoutineStartWhenCalledByName) {
    // Calling by name and sending a message each start a routine of their own, so both run to the
    // first wait at once and both resume on frame 1.
    EXPECT_TRUE(w->call("march"));
    EXPECT_EQ(o->send_message("march"), 1);
    EXPECT_EQ(w->steps, (Steps{"a@0", "a@0"}));
    frames(1);
    EXPECT_EQ(w->steps, (Steps{"a@0", "a@0", "b@1", "b@1"}));
}

}  // namespace
