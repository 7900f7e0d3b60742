// The core's shared helpers: seconds rounded to the clock's microseconds, and the walks over an
// object and everything below it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "test_options.h"

namespace {

using engine::Object;

TEST(SecondsToMicroseconds, RoundsToTheNearestAndCountsNothingForNoTime) {
    struct Case {
        double seconds;
        int64_t us;
    };
    // 1/60 s is 16666.67 us and rounds to 16667; 0.44 us drops to 0, while exactly half a
    // microsecond goes up to 1. Negative, NaN and infinite input counts as no time, which also
    // keeps such values away from a cast to an integer that could not hold them.
    const Case cases[] = {
        {0.0, 0},
        {double(0.1f), 100000},  // a float just under or over 0.1 still means 0.1 s
        {double(0.3f), 300000},
        {1.0 / 60, 16667},
        {4.4e-7, 0},
        {5e-7, 1},
        {2.5, 2500000},
        {-0.5, 0},
        {-0.0, 0},
        {std::nan(""), 0},
        {std::numeric_limits<double>::infinity(), 0},
        {-std::numeric_limits<double>::infinity(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::seconds_to_us(c.seconds), c.us) << c.seconds;
}

class TreeWalk : public ::testing::Test {
  protected:
    // Builds Root with children A and B, A with A1 and A2, and A2 with A2x. The order of creation
    // under each parent is the child order the walks are checked against.
    void SetUp() override {
        engine_ = std::make_unique<engine::Engine>(testkit::engine_options());
        engine::World& w = engine_->world();
        root_ = w.create_object("Root");
        Object* a = w.create_object("A", root_);
        w.create_object("A1", a);
        Object* a2 = w.create_object("A2", a);
        w.create_object("A2x", a2);
        w.create_object("B", root_);
    }
    std::unique_ptr<engine::Engine> engine_;
    // Belongs to the world inside engine_, so it is valid just as long as that engine.
    Object* root_ = nullptr;
};

TEST_F(TreeWalk, VisitsParentsFirstInChildOrderAndSkipsWhatTheVisitorRefuses) {
    std::string all, pruned;
    engine::for_each_in_tree(*root_, [&](Object& o) { all += o.name() + " "; });
    EXPECT_EQ(all, "Root A A1 A2 A2x B ");
    const Object& croot = *root_;
    // A visitor that returns bool steers the walk: false skips what lies below that object, but
    // its later siblings still come, so B follows A2.
    engine::for_each_in_tree(croot, [&](const Object& o) {
        pruned += o.name() + " ";
        return o.name() != "A2";  // A2 itself is visited, not what is below it
    });
    EXPECT_EQ(pruned, "Root A A1 A2 B ");
}

TEST_F(TreeWalk, FirstAnswerInVisitOrderOrNull) {
    auto named = [](std::string prefix) {
        // The prefix is captured by value because the returned lambda outlives the call to
        // named().
        return [prefix](Object& o) { return o.name().rfind(prefix, 0) == 0 ? &o : nullptr; };
    };
    EXPECT_EQ(engine::first_in_tree(*root_, named("A"))->name(), "A");
    // Both A2 and A2x match; the parent wins because it is visited first.
    EXPECT_EQ(engine::first_in_tree(*root_, named("A2"))->name(), "A2");
    EXPECT_EQ(engine::first_in_tree(*root_, named("B"))->name(), "B");
    EXPECT_EQ(engine::first_in_tree(*root_, named("C")), nullptr);
    EXPECT_EQ(engine::first_in_tree(*root_->find_child("A/A2"), named("A1")), nullptr)
        << "only below the object asked";
}

}  // namespace
