// The jump timer: running, done and progress on the frame and physics-step clocks.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "game/pet/duration_timer.h"

namespace {

// The tests drive a DurationTimer by moving a bare engine::Time by hand, with no engine running.
// `advance` splits a span evenly over frames and passes through each fixed step that `begin_frame`
// reports, so both clocks move as they would in a game. Each test gets a fresh `time`, and the
// timer holds on to it, so it must be advanced through the fixture.
struct DurationTimerTest : ::testing::Test {
    engine::Time time;
    void advance(double seconds, int frames) {
        for (int i = 0; i < frames; ++i) {
            int steps = time.begin_frame(seconds / frames);
            for (int s = 0; s < steps; ++s) {
                time.set_in_fixed_step(true);
                time.set_in_fixed_step(false);
            }
        }
    }
};

TEST_F(DurationTimerTest, NeverRunIsNotDoneNorRunning) {
    game::DurationTimer t(time);
    advance(5, 10);
    EXPECT_FALSE(t.Done());
    EXPECT_FALSE(t.Running());
    EXPECT_FALSE(t.InProgress());
    EXPECT_EQ(t.GetProgress(), 0.0f);
}

TEST_F(DurationTimerTest, RunGoesFromInProgressToDone) {
    game::DurationTimer t(time);
    advance(1, 60);
    t.Run(0.2f);
    EXPECT_TRUE(t.Running());
    EXPECT_TRUE(t.InProgress());
    EXPECT_FALSE(t.Done());
    advance(0.1, 6);
    // Run began at 1.0 s, so after 0.1 s of a 0.2 s run the progress is 0.1 / 0.2 = 0.5.
    EXPECT_NEAR(t.GetProgress(), 0.5f, 1e-3);
    advance(0.1, 6);
    EXPECT_TRUE(t.Done());
    EXPECT_FALSE(t.InProgress());
    advance(0.1, 6);
    EXPECT_EQ(t.GetProgress(), 1.0f);
    t.Stop();
    EXPECT_FALSE(t.Done());
    EXPECT_FALSE(t.Running());
}

TEST_F(DurationTimerTest, PausedGameTimeHoldsTheTimer) {
    game::DurationTimer t(time);
    t.Run(0.5f);
    time.set_time_scale(0);
    // Three seconds is six times the timer's length, yet at scale 0 none of it counts.
    advance(3, 30);
    EXPECT_FALSE(t.Done());
    time.set_time_scale(1);
    advance(0.5, 30);
    EXPECT_TRUE(t.Done());
}

TEST_F(DurationTimerTest, FixedClockMovesInWholeSteps) {
    game::DurationTimer t(time, true);
    t.Run(0.05f);
    advance(0.03, 1);  // one step of 0.02 s done
    EXPECT_FLOAT_EQ(t.GetTime(), 0.02f);
    EXPECT_FALSE(t.Done());
    advance(0.03, 1);  // 0.06 s of game time: three steps
    EXPECT_FLOAT_EQ(t.GetTime(), 0.06f);
    EXPECT_TRUE(t.Done());
}

TEST_F(DurationTimerTest, FakeDoneUsesTheFrameClockEvenForAFixedTimer) {
    game::DurationTimer t(time, true);
    advance(1.01, 1);  // frame clock 1.01, fixed clock 1.00
    t.FakeDone(0.4f);
    EXPECT_FLOAT_EQ(t.doneAt, 1.01f);
    EXPECT_FLOAT_EQ(t.startedAt, 0.61f);
    EXPECT_FLOAT_EQ(t.duration, 0.4f);
    EXPECT_FALSE(t.Done());  // the fixed clock has not reached the frame clock yet
}

TEST_F(DurationTimerTest, ZeroLengthRunIsCompleteAtOnce) {
    game::DurationTimer t(time);
    advance(1, 1);
    t.Run(0);
    EXPECT_TRUE(t.Done());
    // Progress must read 1 here, not the result of dividing 0 by 0.
    EXPECT_EQ(t.GetProgress(), 1.0f);
}

}  // namespace
