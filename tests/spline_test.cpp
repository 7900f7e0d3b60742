// Splines and their followers: the curve passes through its points and keeps an even pace by
// arc length however unevenly they are spaced; closed curves come round; followers loop, go
// back and forth, stop at the end, stand on the ground, face their way, stay put when off,
// and walk the same headless and with a window; broken fields are refused at load.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/splines/spline.h"
#include "engine/splines/spline_curve.h"
#include "engine/splines/spline_follower.h"
#include "test_options.h"

namespace {

using engine::SplineCurve;
using engine::SplineKind;

// Two layers are exercised: a bare SplineCurve built from point lists, and Spline and
// SplineFollower components in scenes loaded by an Engine. A curve is asked either by parameter, 0
// to 1 shared equally among its spans, or by distance along its length, and the curve tests play
// the two against each other. Scene time moves in fixed frames of kFrame, and expected times come
// from a spline's measured length divided by its follower's speed, so they follow the fixture's
// shape.
const std::filesystem::path kDir = std::filesystem::path(BH_FIXTURE_DIR) / "scenes/splines";
constexpr float kFrame = 1.0f / 60.0f;

// Bunched unevenly: two points a metre apart, then five metres, then half a metre.
const std::vector<glm::vec3> kUneven = {
    {0, 0, 0}, {1, 0, 0}, {6, 0, 2}, {6.5f, 0, 2.2f}, {12, 0, 0}};

// ---- The curve on its own ------------------------------------------------------------------

TEST(SplineCurve, PassesThroughItsPointsAtEveryKindAndClosure) {
    for (SplineKind kind : {SplineKind::CatmullRom, SplineKind::Centripetal})
        for (bool closed : {false, true}) {
            SCOPED_TRACE(std::string(kind == SplineKind::Centripetal ? "centripetal" : "uniform") +
                         (closed ? " closed" : " open"));
            SplineCurve c;
            c.build(kUneven, closed, kind);
            // Closing adds a span from the last point to the first, so point i sits at i / 4 when
            // open and i / 5 when closed: point 4 is at 1.0 on the open curve but at 0.8 on the
            // closed one.
            const int spans = closed ? 5 : 4;
            ASSERT_EQ(c.segments(), spans);
            for (int i = 0; i < 5; ++i)
                EXPECT_LT(glm::distance(c.point(float(i) / float(spans)), kUneven[std::size_t(i)]),
                          1e-4f)
                    << "point " << i;
            // The end: the last point, or round again at the first.
            EXPECT_LT(glm::distance(c.point(1.0f), closed ? kUneven[0] : kUneven[4]), 1e-4f);
            EXPECT_LT(glm::distance(c.point_at_distance(c.length()), c.point(1.0f)), 1e-3f);
            // Longer than the straight lines between the points, not by much.
            float chords = 0.0f;
            for (int i = 0; i + 1 < 5; ++i)
                chords += glm::distance(kUneven[std::size_t(i)], kUneven[std::size_t(i + 1)]);
            if (closed) chords += glm::distance(kUneven[4], kUneven[0]);
            // No curve through the points in order can be shorter than its chords; the 1e-3 only
            // absorbs rounding. The open chords come to about 12.85 m, so the upper limit is near
            // 16.1 m.
            EXPECT_GE(c.length(), chords - 1e-3f);
            EXPECT_LE(c.length(), chords * 1.25f);
        }
}

TEST(SplineCurve, EqualDistancesAreEqualStepsWhereverThePointsBunch) {
    for (SplineKind kind : {SplineKind::CatmullRom, SplineKind::Centripetal}) {
        SCOPED_TRACE(kind == SplineKind::Centripetal ? "centripetal" : "uniform");
        SplineCurve c;
        c.build(kUneven, false, kind);
        const float step = c.length() / 200.0f;
        // The arc between two distances, walked finely by parameter (a chord alone cuts the
        // corners of the uniform curve's tight turn).
        const auto arc = [&c](float d0, float d1) {
            // Both ends go through parameter_at_distance, the mapping under test; the 50 short
            // chords between them then measure the arc without relying on the curve's own distance
            // lookup.
            const float t0 = c.parameter_at_distance(d0), t1 = c.parameter_at_distance(d1);
            float sum = 0.0f;
            for (int k = 0; k < 50; ++k)
                sum += glm::distance(c.point(t0 + (t1 - t0) * float(k) / 50.0f),
                                     c.point(t0 + (t1 - t0) * float(k + 1) / 50.0f));
            return sum;
        };
        // Keeping the extremes of all 200 steps makes one uneven stretch fail the test, where an
        // average would hide it.
        float shortest = 1e9f, longest = 0.0f;
        for (int i = 0; i < 200; ++i) {
            const float a = arc(step * float(i), step * float(i + 1));
            shortest = std::min(shortest, a);
            longest = std::max(longest, a);
        }
        EXPECT_GT(shortest, step * 0.99f);
        EXPECT_LT(longest, step * 1.01f);
        // By parameter the pace is anything but even: the half-metre span takes as long as the
        // five-metre one.
        const float short_span = glm::distance(c.point(0.6f), c.point(0.7f));
        // With four spans, 0.3 to 0.4 is 1.2 to 1.6 spans, inside the five-metre one, and 0.6 to
        // 0.7 is 2.4 to 2.8, inside the half-metre one. Both cover 0.4 of a span, so the distances
        // differ only through the spacing of the points.
        const float long_span = glm::distance(c.point(0.3f), c.point(0.4f));
        EXPECT_GT(long_span, 4.0f * short_span);
    }
}

TEST(SplineCurve, DistancesWrapWhenClosedAndStopAtTheEndsWhenOpen) {
    SplineCurve open, loop;
    open.build(kUneven, false, SplineKind::Centripetal);
    loop.build(kUneven, true, SplineKind::Centripetal);
    EXPECT_LT(glm::distance(open.point_at_distance(-3.0f), kUneven[0]), 1e-4f);
    EXPECT_LT(glm::distance(open.point_at_distance(open.length() + 5.0f), kUneven[4]), 1e-4f);
    const float d = 3.7f;
    // Two laps too many and one lap too few, a negative distance, must both land where 3.7 m does.
    // The tolerance is looser than for the open ends because wrapping a larger float loses some
    // precision.
    EXPECT_LT(glm::distance(loop.point_at_distance(d + 2.0f * loop.length()),
                            loop.point_at_distance(d)),
              1e-3f);
    EXPECT_LT(glm::distance(loop.point_at_distance(d - loop.length()), loop.point_at_distance(d)),
              1e-3f);
}

TEST(SplineCurve, TangentsAreUnitAndPointTheWayTheCurveGoes) {
    SplineCurve c;
    c.build(kUneven, false, SplineKind::Centripetal);
    for (int i = 0; i <= 20; ++i) {
        const float d = c.length() * float(i) / 20.0f;
        const glm::vec3 t = c.tangent_at_distance(d);
        EXPECT_NEAR(glm::length(t), 1.0f, 1e-4f);
        // The direction is measured over 1 cm to either side. At the ends one side is clamped,
        // leaving a 1 cm difference, so normalize never gets a zero vector. A dot product above
        // 0.99 allows about 8 degrees.
        const glm::vec3 ahead = c.point_at_distance(std::min(d + 0.01f, c.length())) -
                                c.point_at_distance(std::max(d - 0.01f, 0.0f));
        EXPECT_GT(glm::dot(t, glm::normalize(ahead)), 0.99f) << "at " << d;
    }
}

TEST(SplineCurve, FewOrRepeatedPointsStillAnswer) {
    SplineCurve c;
    c.build({}, false, SplineKind::Centripetal);
    EXPECT_EQ(c.length(), 0.0f);
    EXPECT_EQ(c.point(0.5f), glm::vec3(0.0f));
    // One closed point makes a curve of no length, so wrapping the distance 4.0 has no lap to
    // divide by; the point itself must come back.
    c.build({{1, 2, 3}}, true, SplineKind::Centripetal);
    EXPECT_EQ(c.point_at_distance(4.0f), glm::vec3(1, 2, 3));
    // A point listed twice: no division by nothing, the way on still faces the next point.
    c.build({{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {4, 0, 0}}, false, SplineKind::Centripetal);
    EXPECT_NEAR(c.length(), 4.0f, 1e-3f);
    // Three spans over twelve steps put i = 4 to 8 on the span between the two equal points, where
    // a plain derivative would vanish. The tangent must still point along +x there.
    for (int i = 0; i <= 12; ++i) {
        const glm::vec3 p = c.point(float(i) / 12.0f), t = c.tangent(float(i) / 12.0f);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(t.x));
        EXPECT_GT(t.x, 0.99f);
    }
}

// ---- Followers in a scene ------------------------------------------------------------------

class SplineScene : public ::testing::Test {
  protected:
    void SetUp() override {
        e_ = load(true);
        seconds(0.05);
    }
    // A failed load is reported with EXPECT because GoogleTest's ASSERT macros need a function
    // returning void; the engine is returned even then.
    static std::unique_ptr<engine::Engine> load(bool headless) {
        engine::EngineOptions o = testkit::engine_options(kDir);
        o.headless = headless;
        auto e = std::make_unique<engine::Engine>(o);
        std::string error;
        EXPECT_TRUE(e->scenes().load("paths", &error)) << error;
        return e;
    }
    // Time is rounded to the nearest whole frame, so 0.25 s runs 15 frames; zero or a negative
    // time runs none.
    void seconds(double s) {
        for (int i = 0, n = int(s / kFrame + 0.5); i < n; ++i)
            e_->frame(kFrame);
    }
    engine::Object* at(const char* path) const { return testkit::object_at(e_->world(), path); }
    // The result of at() is used unchecked here and in spline(), so the path must name an object
    // in the scene; spline() also needs the component to be there.
    engine::SplineFollower* follower(const char* path) const {
        return at(path)->get_component<engine::SplineFollower>();
    }
    const engine::Spline& spline(const char* path) const {
        return *at(path)->get_component<engine::Spline>();
    }
    std::unique_ptr<engine::Engine> e_;
};

TEST_F(SplineScene, FollowersKeepTheirSpeedAlongTheCurveAndFaceTheirWay) {
    engine::Object* bug = at("Once");
    glm::vec3 last = bug->position();
    for (int i = 0; i < 120; ++i) {
        e_->frame(kFrame);
        const glm::vec3 now = bug->position();
        // At 3 m/s a frame covers 0.05 m, with 3% allowed, as the straight distance between two
        // frames is slightly shorter than the arc on a bend.
        EXPECT_NEAR(glm::distance(now, last), 3.0f * kFrame, 3.0f * kFrame * 0.03f) << "frame " << i;
        EXPECT_GT(glm::dot(bug->forward(), glm::normalize(now - last)), 0.98f);
        last = now;
    }
}

// PingPong runs at 4 m/s, Once at 3 and Looper at 2, and the first two share the zigzag's length.
// The waits add up across the test, so changing one shifts every later check.
TEST_F(SplineScene, LoopComesRoundOnceStopsPingPongTurnsBack) {
    const float square = spline("Square").length(), zigzag = spline("Zigzag").length();
    ASSERT_GT(square, 40.0f);
    const glm::vec3 zig_start = spline("Zigzag").point_at(0.0f);
    const glm::vec3 zig_end = spline("Zigzag").point_at(1.0f);
    // Half-way through everything, then the full time each needs.
    seconds(0.5 * zigzag / 4.0);
    EXPECT_TRUE(follower("PingPong")->forward_now());
    seconds(0.5 * zigzag / 4.0 + 0.25);
    EXPECT_FALSE(follower("PingPong")->forward_now()) << "turned back at the end";
    // Counting the 0.05 s from SetUp, PingPong is about 0.3 s past its turn: 0.3 * 4 = 1.2 m back
    // along the curve, inside the 1.5 m allowed. The check at the start has the same margin.
    EXPECT_LT(glm::distance(at("PingPong")->position(), zig_end), 1.5f);
    EXPECT_FALSE(follower("Once")->finished());
    seconds(zigzag / 4.0);
    EXPECT_TRUE(follower("PingPong")->forward_now()) << "and again at the start";
    EXPECT_LT(glm::distance(at("PingPong")->position(), zig_start), 1.5f);

    // "Once": at its end after length / speed, and there it stays.
    seconds(zigzag / 3.0 - 2.0 * zigzag / 4.0);
    // About half the zigzag's length in seconds / 2 has passed by now, plus 0.3 s, which exceeds
    // the third that Once needs at 3 m/s.
    EXPECT_TRUE(follower("Once")->finished());
    EXPECT_LT(glm::distance(at("Once")->position(), zig_end), 1e-3f);
    seconds(2.0);
    EXPECT_LT(glm::distance(at("Once")->position(), zig_end), 1e-3f);

    // The loop: round the square and on from its first point.
    auto* loop = follower("Looper");
    // Starting from 0 cancels the travel so far. At 2 m/s, square / 2 - 0.5 s ends 1 m short of a
    // lap; one more second adds 2 m, so the distance wraps to about 1 m. The limits leave 0.2 m
    // for frame rounding.
    loop->distance = 0.0f;
    seconds(square / 2.0 - 0.5);
    EXPECT_GT(loop->distance, square - 1.2f);
    seconds(1.0);
    EXPECT_LT(loop->distance, 1.2f);
    EXPECT_LT(glm::distance(at("Looper")->position(), spline("Square").point_at_distance(loop->distance)),
              1e-4f);
}

TEST_F(SplineScene, ASwitchedOffFollowerStaysWhereItIsAndGoesOnFromThereWhenOn) {
    auto* still = follower("Still");
    const glm::vec3 home = at("Still")->position();
    seconds(2.0);
    // Exact equality is meant: a follower that is off must not write even a slightly different
    // position.
    EXPECT_EQ(at("Still")->position(), home);
    EXPECT_EQ(still->distance, 0.0f);
    still->set_enabled(true);
    seconds(1.0);
    // One second at 3 m/s from distance 0; the 0.1 m tolerance is two frames of travel.
    EXPECT_NEAR(still->distance, 3.0f, 0.1f);
    still->set_enabled(false);
    const glm::vec3 stopped = at("Still")->position();
    seconds(1.0);
    EXPECT_EQ(at("Still")->position(), stopped);
}

TEST_F(SplineScene, AGroundFollowerStandsOnTheStepAndTheFloorAlongItsPath) {
    struct Case {
        float x, y;
    } cases[] = {{2.0f, 0.1f}, {6.0f, 0.6f}, {10.0f, 0.1f}};  // floor, the step, floor
    auto* walker = follower("Walker");
    for (const Case& c : cases) {
        walker->distance = c.x;
        // place() applies the new distance without running a frame, so the height is read before
        // the walker moves on. The distance doubles as x here, and the step stands 0.5 m above the
        // floor.
        walker->place();
        EXPECT_NEAR(at("Walker")->position().y, c.y, 1e-3f) << "at x " << c.x;
        EXPECT_NEAR(at("Walker")->forward().y, 0.0f, 1e-4f) << "upright";
    }
}

TEST_F(SplineScene, ChildPointsThatMoveReshapeTheCurve) {
    const float before = spline("Square").length();
    at("Square/P1")->set_position({20, 0, 0});
    // No frame runs between moving the child and asking for the length, so the spline has to take
    // up the new point on the query itself.
    EXPECT_GT(spline("Square").length(), before + 10.0f);
    EXPECT_LT(glm::distance(spline("Square").point_at(0.25f), glm::vec3(20, 0, 0)), 1e-4f);
}

// Both engines get the same 300 fixed frames, 5 s in all, and positions are compared exactly, so
// any dependence on the window shows up.
TEST(SplineWindow, FollowersWalkTheSameHeadlessAndWithAWindow) {
    std::unique_ptr<engine::Engine> engines[2];
    for (int k = 0; k < 2; ++k) {
        engine::EngineOptions o = testkit::engine_options(kDir);
        o.headless = k == 0;
        engines[k] = std::make_unique<engine::Engine>(o);
        ASSERT_TRUE(engines[k]->scenes().load("paths"));
        for (int i = 0; i < 300; ++i)
            engines[k]->frame(kFrame);
    }
    for (const char* f : {"Looper", "Once", "PingPong", "Walker"})
        EXPECT_EQ(testkit::object_at(engines[0]->world(), f)->position(),
                  testkit::object_at(engines[1]->world(), f)->position())
            << f;
}

TEST(SplineLoad, BrokenFieldsAreRefusedWithTheirPlace) {
    struct Case {
        const char* scene;
        const char* says;
    } cases[] = {
        {"bad_curve", "bezier"}, {"bad_mode", "bounce"}, {"bad_speed", "speed"}};
    for (const Case& c : cases) {
        // Each case gets a fresh engine, so nothing from an earlier refused load carries over. For
        // bad_curve the message must hold both "bezier" and "bad_curve.json".
        engine::Engine e(testkit::engine_options(kDir));
        std::string error;
        EXPECT_FALSE(e.scenes().load(c.scene, &error)) << c.scene;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find(std::string(c.scene) + ".json"), std::string::npos) << error;
    }
}

}  // namespace
