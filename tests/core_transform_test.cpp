// Transforms and the hierarchy, generation-checked handles, finding objects by name and tag,
// the frame clock and the seeded random generator.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "test_options.h"

namespace {

using engine::Object;
using glm::vec3;

// Counts physics steps and remembers the deltas it saw.
class Stepper : public engine::Component {
  public:
    int fixed = 0;
    // The start value -1 is one no delta here can take, so the 0 that update() sees while the game
    // is paused can be told from an update() that never ran.
    float fixed_delta = -1, update_delta = -1;
    void fixed_update() override {
        ++fixed;
        // The same delta() call is read in both hooks on purpose: during a physics step it yields
        // the step length, 0.02 s, and in update() the scaled length of the frame.
        fixed_delta = engine().time().delta();
    }
    void update() override { update_delta = engine().time().delta(); }
};

// Adds nothing to Component; the handle tests need just some component that takes a slot and an
// id.
class Marker : public engine::Component {};

class CoreTest : public ::testing::Test {
  protected:
    static engine::EngineOptions options() { return testkit::engine_options(); }
    void SetUp() override {
        // SetUp runs before each test, but ClassDb::global() is shared by the whole process, so
        // the flag lets the two classes be added just once.
        static bool registered = false;
        if (!registered) {
            engine::ClassDb::global().add<Stepper>("CoreXformStepper");
            engine::ClassDb::global().add<Marker>("CoreXformMarker");
            registered = true;
        }
    }
    Object* make(const std::string& name, Object* parent = nullptr) {
        return e.world().create_object(name, parent);
    }

    // GoogleTest builds a new fixture for each test, so each starts with its own engine and an
    // empty world. The engine is constructed before SetUp runs, which means the classes above are
    // added after it exists.
    engine::Engine e{options()};
};

// The tolerance is absolute and applies to each component on its own. Callers that chain several
// scaled matrices or read angles back pass a looser one.
void expect_near(vec3 a, vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Same rotation: q and -q are the same turn.
void expect_same_turn(glm::quat a, glm::quat b) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so it is
    // 1 for equal turns and -1 when one has its sign flipped.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}

// ---- Transforms -------------------------------------------------------------------------------

using CoreTransform = CoreTest;

TEST_F(CoreTransform, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    Object* parent = make("Parent");
    parent->set_local_position({1, 2, 3});
    parent->set_local_euler_angles({0, 90, 0});
    // The scale of 2 makes the two modes of set_parent tell apart: keeping the world pose has to
    // halve the child's local scale, keeping the local one has to double its world size.
    parent->set_local_scale(vec3(2));
    Object* child = make("Child");
    child->set_local_position({4, 0, -1});
    child->set_local_euler_angles({10, 20, 30});
    // Taken while the child is still a root, so this one value is both its world and its local
    // turn and can be compared with either below.
    const glm::quat turn = child->rotation();

    // With true the world pose stays and the local values are recomputed: world scale 1 under a
    // parent of scale 2 gives a local scale of 0.5.
    child->set_parent(parent, true);
    EXPECT_EQ(child->parent(), parent);
    expect_near(child->position(), {4, 0, -1});
    expect_same_turn(child->rotation(), turn);
    expect_near(child->lossy_scale(), vec3(1));
    expect_near(child->local_scale(), vec3(0.5f));

    // Leaving the parent must undo the conversion exactly: local scale 0.5 times 2 is 1 again,
    // with no leftover of the parent's offset or turn.
    child->set_parent(nullptr, true);
    expect_near(child->position(), {4, 0, -1});
    expect_same_turn(child->rotation(), turn);
    expect_near(child->local_scale(), vec3(1));

    // With false the local numbers stay and the child jumps in the world, here to (1, 2, 3) + (-2,
    // 0, -8) = (-1, 2, -5).
    child->set_parent(parent, false);
    expect_near(child->local_position(), {4, 0, -1});
    expect_same_turn(child->local_rotation(), turn);
    // Ry(90) maps +X to -Z and +Z to +X: (4, 0, -1) * 2 turns into (-2, 0, -8).
    expect_near(child->position(), vec3(1, 2, 3) + vec3(-2, 0, -8));
    expect_near(child->lossy_scale(), vec3(2));
}

TEST_F(CoreTransform, SetParentAtAGivenLocalPoseKeepsTheWorldSize) {
    Object* seat = make("Seat");
    seat->set_local_position({1, 2, 3});
    seat->set_local_euler_angles({0, 90, 0});
    seat->set_local_scale(vec3(2));
    Object* pet = make("Pet");
    pet->set_local_position({7, 7, 7});
    const glm::quat tilt = engine::quat_from_euler({-35, 40, 0});

    // The stamp is compared before and after because a move caused by reparenting has to raise it
    // just as a plain setter would.
    const uint64_t before = pet->transform_stamp();
    // This overload takes the position and turn as local values but leaves the world size alone,
    // so the local scale becomes 0.5. The local offset (0, 1, 0) is doubled by the seat and
    // unchanged by its turn about y: (1, 2, 3) + (0, 2, 0) = (1, 4, 3).
    pet->set_parent(seat, {0, 1, 0}, tilt);
    EXPECT_EQ(pet->parent(), seat);
    expect_near(pet->local_position(), {0, 1, 0});
    expect_same_turn(pet->local_rotation(), tilt);
    expect_near(pet->position(), {1, 4, 3});  // in the seat's scaled frame
    expect_near(pet->lossy_scale(), vec3(1));
    EXPECT_GT(pet->transform_stamp(), before);

    // The same parent again still takes the new pose; back to the root at a local pose is
    // a world pose.
    pet->set_parent(seat, {0, 0, 2}, glm::quat(1, 0, 0, 0));
    expect_near(pet->position(), vec3(1, 2, 3) + vec3(4, 0, 0));
    pet->set_parent(nullptr, {5, 0, 0}, tilt);
    EXPECT_EQ(pet->parent(), nullptr);
    expect_near(pet->position(), {5, 0, 0});
    expect_same_turn(pet->rotation(), tilt);

    // Refused (a child of its own descendant): nothing moves.
    Object* child = make("Child", pet);
    // The check for a cycle has to come before the pose is written; otherwise the pet would stay a
    // root but still jump to (9, 9, 9).
    pet->set_parent(child, {9, 9, 9}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(pet->parent(), nullptr);
    expect_near(pet->position(), {5, 0, 0});
}

TEST_F(CoreTransform, ParentCannotBecomeAChildOfItsOwnDescendant) {
    Object* a = make("A");
    Object* b = make("B", a);
    Object* c = make("C", b);
    // Covers a grandchild, a direct child and the object itself, since being one's own parent is a
    // cycle as well.
    for (Object* target : {c, b, a}) {
        SCOPED_TRACE(target->name());
        // Remembers the length of the log, so that since(mark) holds just what this attempt wrote:
        // one line for each refusal.
        const std::size_t mark = engine::Log::count();
        a->set_parent(target);
        EXPECT_EQ(a->parent(), nullptr);
        EXPECT_EQ(engine::Log::since(mark).size(), 1u);
    }
    EXPECT_EQ(c->path(), "A/B/C");
    // B and C were created with a parent and the refused calls changed nothing, so A is the one
    // root.
    EXPECT_EQ(e.world().roots().size(), 1u);
    c->set_parent(a);  // a descendant may move up
    EXPECT_EQ(c->path(), "A/C");
    EXPECT_EQ(b->children().size(), 0u);
}

TEST_F(CoreTransform, EulerAnglesRoundTripInTheZeroTo360Range) {
    Object* parent = make("Turned");
    // The parent is turned about three axes so that set_euler_angles has to take the parent's
    // rotation out again; under an unturned parent the world and local setters would agree by
    // chance.
    parent->set_local_euler_angles({20, 70, 5});
    Object* child = make("Child", parent);
    struct Case {
        vec3 in, out;
    };
    // Negative and large angles come back wrapped by whole turns: -30 + 360 = 330 and 725 - 720 =
    // 5. At an x of 90 or 270 the y and z turns share one axis, so just their combination can be
    // recovered, and it is reported in y with z at 0.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{10, 200, 300}, {10, 200, 300}},
        {{300, 10, 350}, {300, 10, 350}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{0, 725, 0}, {0, 5, 0}},
        {{85, 170, 0}, {85, 170, 0}},
        {{90, 30, 0}, {90, 30, 0}},  // looking straight down: the turn goes into y
        {{270, 45, 0}, {270, 45, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        child->set_local_euler_angles(c.in);
        // Angles are compared as plain numbers, so a result a hair below zero that wrapped to
        // 359.999 would fail against an expected 0. The tolerance is in degrees and allows for the
        // trip through a float quaternion.
        expect_near(child->local_euler_angles(), c.out, 2e-3f);
        child->set_euler_angles(c.in);
        expect_near(child->euler_angles(), c.out, 2e-3f);
        const vec3 got = child->euler_angles();
        for (int i = 0; i < 3; ++i) {
            // The range is half open: a full turn has to read as 0, never as 360.
            EXPECT_GE(got[i], 0.0f);
            EXPECT_LT(got[i], 360.0f);
        }
    }
}

// Turns are applied about z first, then x, then y: each case tells the orders apart.
TEST_F(CoreTransform, EulerAnglesApplyZThenXThenY) {
    Object* o = make("O");
    struct Case {
        vec3 euler, axis, turned;
    };
    // Each mixed case ends elsewhere if the order changes. For {90, 90, 0} on +Z, x first gives
    // -Y, which the turn about y leaves alone; y first would give +X, which the turn about x
    // leaves alone. For {0, 90, 90} on +Y, z first gives -X and y then turns that to +Z.
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}},  {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // x before y
        {{90, 0, 90}, {0, 1, 0}, {-1, 0, 0}},                                        // z before x
        {{0, 90, 90}, {0, 1, 0}, {0, 0, 1}},                                         // z before y
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        o->set_euler_angles(c.euler);
        expect_near(o->transform_direction(c.axis), c.turned);
        // The free function and the object's setter must share one convention, because callers mix
        // them, as the reparenting test above does with its tilt.
        expect_same_turn(engine::quat_from_euler(c.euler), o->rotation());
    }
}

TEST_F(CoreTransform, PointsGoThroughScaledRotatedParentsAndBack) {
    Object* top = make("Top");
    top->set_local_position({10, 0, 0});
    top->set_local_euler_angles({0, 90, 0});
    top->set_local_scale(vec3(2));
    // Scale, then turn, then move: (1, 0, 0) doubles to (2, 0, 0), 90 degrees about y make it (0,
    // 0, -2), and the position adds 10 to x.
    expect_near(top->transform_point({1, 0, 0}), {10, 0, -2});
    expect_near(top->inverse_transform_point({10, 0, -2}), {1, 0, 0});

    Object* mid = make("Mid", top);
    mid->set_local_position({1, -2, 0.5f});
    mid->set_local_euler_angles({30, 10, 250});
    // An uneven scale above a turned child shears the child's space. The inverse then has to undo
    // the whole matrix chain; inverting one combined position, turn and scale would give wrong
    // points.
    mid->set_local_scale({0.5f, 3, 1.5f});
    Object* leaf = make("Leaf", mid);
    leaf->set_local_position({0, 1, 2});
    leaf->set_local_euler_angles({5, 300, 45});
    leaf->set_local_scale({1, 2, 0.25f});

    for (vec3 p : {vec3(0), vec3(1, 2, 3), vec3(-4, 0.5f, 7), vec3(100, -30, 2)}) {
        SCOPED_TRACE(::testing::Message() << p.x << "," << p.y << "," << p.z);
        const vec3 world = leaf->transform_point(p);
        expect_near(world, vec3(leaf->local_to_world() * glm::vec4(p, 1)), 1e-3f);
        // The leaf's local matrix leads into the space of mid, so going on from there through mid
        // must reach the same world point as the direct call.
        expect_near(world, mid->transform_point(vec3(leaf->local_matrix() * glm::vec4(p, 1))),
                    1e-3f);
        expect_near(leaf->inverse_transform_point(world), p, 1e-3f);
        // The round trip is also run world to local to world, here taking p as a world point.
        expect_near(leaf->transform_point(leaf->inverse_transform_point(p)), p, 1e-3f);
    }
    expect_near(leaf->position(), leaf->transform_point(vec3(0)));
    // A world position has to be converted into the space of the sheared, scaled parent before it
    // is stored as a local one.
    leaf->set_position({3, 4, 5});
    expect_near(leaf->position(), {3, 4, 5}, 1e-3f);
    // Directions ignore scale and position, so a unit vector keeps its length even under the
    // uneven scales of this chain.
    EXPECT_NEAR(glm::length(leaf->transform_direction({0, 0, 1})), 1.0f, 1e-5f);
    expect_near(leaf->inverse_transform_direction(leaf->forward()), {0, 0, 1});
    // The expected size is the plain product of the local scales, component by component, with the
    // turns between them left out: (2*0.5*1, 2*3*2, 2*1.5*0.25) = (1, 12, 0.75).
    expect_near(leaf->lossy_scale(), vec3(2) * vec3(0.5f, 3, 1.5f) * vec3(1, 2, 0.25f));
}

// ---- Handles ----------------------------------------------------------------------------------

using CoreHandles = CoreTest;

TEST_F(CoreHandles, DestroyedTargetsResolveToNull) {
    Object* o = make("Target");
    auto* m = o->add_component<Marker>();
    engine::ObjectRef ref(o);
    // A component handle is built from the id of the object that carries it, and get() yields the
    // component of the named type.
    engine::CompRef<Marker> comp(o->id());
    // Both ids are copied out while the object lives, since the pointers must not be followed
    // after destroy() and the frame.
    const engine::ObjectId oid = o->id();
    const engine::ComponentId cid = m->id();
    ASSERT_EQ(comp.get(), m);
    o->destroy();
    // The handles are read after a whole frame has passed, so these checks say nothing about what
    // they give between destroy() and the end of that frame.
    e.frame(0.01);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(ref);
    EXPECT_EQ(comp.get(), nullptr);
    EXPECT_EQ(e.world().get(oid), nullptr);
    // The static resolve is asked without naming a world, so it has to reject the old id from the
    // id alone.
    EXPECT_EQ(engine::World::resolve(oid), nullptr);
    EXPECT_EQ(e.world().get(cid), nullptr);
    EXPECT_EQ(engine::ObjectRef().get(), nullptr);
}

TEST_F(CoreHandles, ReusedSlotDoesNotReviveAnOldHandle) {
    Object* old = make("Old");
    old->add_component<Marker>();
    engine::ObjectRef ref(old);
    engine::CompRef<Marker> comp(old->id());
    const engine::ComponentId cid = old->get_component<Marker>()->id();
    old->destroy();
    e.frame(0.01);
    Object* fresh = make("Fresh");
    auto* m = fresh->add_component<Marker>();
    // A precondition of the test: with a different index the old handles would come out null
    // anyway and prove nothing. With the same index, just the generation can tell the old object
    // from the new one.
    ASSERT_EQ(fresh->id().index, ref.id().index) << "the freed slot is taken again";
    ASSERT_EQ(m->id().index, cid.index);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(comp.get(), nullptr);
    EXPECT_EQ(e.world().get(cid), nullptr);
    EXPECT_EQ(engine::ObjectRef(fresh).get(), fresh);
}

TEST_F(CoreHandles, HandleFromAFinishedWorldStaysNull) {
    engine::ObjectRef ref;
    {
        engine::Engine first(options());
        ref = first.world().create_object("Gone");
    }
    // The new world gets an object of its own, a live one that the stale handle could wrongly land
    // on if it were matched by slot alone.
    engine::Engine second(options());
    Object* o = second.world().create_object("Other");
    (void)o;
    EXPECT_EQ(ref.get(), nullptr);
}

// ---- Finding objects --------------------------------------------------------------------------

using CoreFind = CoreTest;

TEST_F(CoreFind, ByNameOrPathAmongActiveObjects) {
    Object* ui = make("UI");
    Object* quests = make("Quests", ui);
    Object* row = make("Row0", quests);
    Object* dog = make("Dog");
    Object* ball = make("Ball", dog);

    EXPECT_EQ(e.world().find("Dog"), dog);
    // A name without a slash is looked for at any depth, while one with a slash is followed step
    // by step from a root. That is why "Row0" is found here and "Quests/Row0" is not.
    EXPECT_EQ(e.world().find("Row0"), row) << "a plain name is searched in depth";
    EXPECT_EQ(e.world().find("UI/Quests/Row0"), row);
    EXPECT_EQ(e.world().find("/UI/Quests"), quests);
    EXPECT_EQ(e.world().find("Quests/Row0"), nullptr) << "a path starts at a root";
    EXPECT_EQ(e.world().find("UI/Nope"), nullptr);
    EXPECT_EQ(dog->find_child("Ball"), ball);
    // Each ".." climbs one parent: from Row0 to Quests, then to UI, and from there the path goes
    // down again to Row0 itself.
    EXPECT_EQ(row->find_child("../../Quests/Row0"), row);

    // Row0's own active flag is untouched; it drops out of the search because an object above it
    // is inactive.
    quests->set_active(false);
    EXPECT_EQ(e.world().find("Row0"), nullptr);
    EXPECT_EQ(e.world().find("UI/Quests/Row0"), nullptr);
    quests->set_active(true);
    // No frame runs between destroy() and the lookups, so a destroyed object has to disappear from
    // searches at once.
    ball->destroy();
    EXPECT_EQ(e.world().find("Ball"), nullptr);
    EXPECT_EQ(e.world().find("Dog/Ball"), nullptr);
    EXPECT_EQ(dog->find_child("Ball"), nullptr);
}

TEST_F(CoreFind, ByTagInCreationOrder) {
    Object* a = make("A");
    Object* b = make("B");
    Object* c = make("C", b);
    // Tagged in an order that differs from creation, so a list kept in tagging order would put C
    // first and fail.
    for (Object* o : {c, a, b})
        o->set_tag("Treat");
    EXPECT_EQ(e.world().find_with_tag("Treat"), a) << "creation order, not tagging order";
    EXPECT_EQ(e.world().find_all_with_tag("Treat"), (std::vector<Object*>{a, b, c}));
    EXPECT_EQ(e.world().find_with_tag("Untagged"), nullptr);
    EXPECT_TRUE(c->compare_tag("Treat"));

    a->set_active(false);
    // This also takes C out of the plain search, as it sits below B. Passing true as the second
    // argument brings inactive objects back in.
    b->set_active(false);
    EXPECT_EQ(e.world().find_with_tag("Treat"), nullptr);
    EXPECT_EQ(e.world().find_with_tag("Treat", true), a);
    EXPECT_EQ(e.world().find_all_with_tag("Treat", true).size(), 3u);

    // A new tag replaces the old one, so A has to leave the Treat results and turn up under Toy.
    a->set_tag("Toy");
    a->set_active(true);
    EXPECT_EQ(e.world().find_with_tag("Toy"), a);
    EXPECT_EQ(e.world().find_all_with_tag("Treat", true), (std::vector<Object*>{b, c}));
    // C goes together with its parent, and both are gone from the results before the next frame as
    // well as after it.
    b->destroy();
    EXPECT_TRUE(e.world().find_all_with_tag("Treat", true).empty());
    e.frame(0.01);
    EXPECT_TRUE(e.world().find_all_with_tag("Treat", true).empty());
}

// ---- Time -------------------------------------------------------------------------------------

using CoreTime = CoreTest;

TEST_F(CoreTime, WholeMicrosecondsAddUpExactly) {
    struct Case {
        double dt;
        int frames;
        int64_t us;
    };
    // Rounding each frame by itself would drift: 1/60 s is 16667 us to the nearest, and 60 of
    // those make 1000020, not 1000000. The clock therefore has to carry the part of a microsecond
    // left over from frame to frame.
    for (const Case& c : {Case{1.0 / 60, 60, 1000000}, Case{0.1, 10, 1000000},
                          Case{1.0 / 30, 90, 3000000}, Case{0.007, 1000, 7000000}}) {
        SCOPED_TRACE(c.dt);
        engine::Engine local(options());
        for (int i = 0; i < c.frames; ++i)
            local.frame(c.dt);
        EXPECT_EQ(local.time().time_us(), c.us);
        EXPECT_EQ(local.time().unscaled_time_us(), c.us);
        EXPECT_EQ(local.time().frame_count(), uint64_t(c.frames));
    }
}

TEST_F(CoreTime, PhysicsStepsFollowGameTime) {
    struct Case {
        double dt;
        float scale;
        std::vector<int> per_frame;  // steps on each of the first frames
        int frames, total;
    };
    // A step is due for each 0.02 s of scaled game time, and the remainder carries over. Frames of
    // 0.05 s reach 50, 100, 150 and 200 ms, that is 2, 5, 7 and 10 steps in total, or 2, 3, 2, 3 a
    // frame. At 1/60 s the sixth frame lands on exactly 100 ms, so a clock running a microsecond
    // short would delay the fifth step.
    const Case cases[] = {
        {0.05, 1, {2, 3, 2, 3}, 20, 50},
        {0.01, 1, {0, 1, 0, 1}, 100, 50},
        {1.0 / 60, 1, {0, 1, 1, 1, 1, 1, 0}, 60, 50},
        {0.04, 0.5f, {1, 1, 1}, 10, 10},
        {0.1, 0, {0, 0, 0}, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dt " << c.dt << " scale " << c.scale);
        engine::Engine local(options());
        local.time().set_time_scale(c.scale);
        auto* s = local.world().create_object("S")->add_component<Stepper>();
        std::vector<int> seen;
        for (int i = 0; i < c.frames; ++i) {
            const int before = s->fixed;
            local.frame(c.dt);
            // The pattern is compared for just the opening frames; the total below covers the
            // whole run and would show a slow drift.
            if (seen.size() < c.per_frame.size()) seen.push_back(s->fixed - before);
        }
        EXPECT_EQ(seen, c.per_frame);
        EXPECT_EQ(s->fixed, c.total);
    }
}

TEST_F(CoreTime, PausedGameTimeStandsStillWhileRealTimeGoesOn) {
    auto* s = make("S")->add_component<Stepper>();
    // A frame of 0.05 s holds two physics steps and one update, so both recorded deltas are filled
    // by this single call.
    e.frame(0.05);
    EXPECT_FLOAT_EQ(s->update_delta, 0.05f);
    EXPECT_FLOAT_EQ(s->fixed_delta, 0.02f) << "inside a physics step delta is the step";

    e.time().set_time_scale(0);
    e.frame(0.05);
    EXPECT_EQ(e.time().delta(), 0.0f);
    // The value changed from 0.05 to 0, which shows that update() still runs while the game is
    // paused; code in it has to cope with a delta of zero.
    EXPECT_EQ(s->update_delta, 0.0f);
    EXPECT_FLOAT_EQ(e.time().unscaled_delta(), 0.05f);
    EXPECT_EQ(e.time().time_us(), 50000);
    EXPECT_EQ(e.time().unscaled_time_us(), 100000);

    e.time().set_time_scale(0.5f);
    // Half speed adds 0.025 s to game time: 50000 + 25000 = 75000 us. The paused frame before it
    // has left nothing to catch up on.
    e.frame(0.05);
    EXPECT_FLOAT_EQ(e.time().delta(), 0.025f);
    EXPECT_EQ(e.time().time_us(), 75000);

    // A negative scale is clamped to 0, so game time can stop but not run backwards.
    e.time().set_time_scale(-2);
    EXPECT_EQ(e.time().time_scale(), 0.0f);
}

// ---- Random -----------------------------------------------------------------------------------

TEST(CoreRandom, SameSeedGivesTheSameSequence) {
    engine::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint64_t x = a.next_u64();
        EXPECT_EQ(x, b.next_u64());
        // One differing draw in a hundred is enough, since two seeds may agree on a single value
        // by chance.
        differs = differs || x != c.next_u64();
    }
    EXPECT_TRUE(differs);
    a.seed_with(7);
    b.seed_with(7);
    for (int i = 0; i < 100; ++i) {
        // Integer and float draws alternate, so the two generators also have to advance alike
        // across both kinds of range.
        EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
        EXPECT_EQ(a.range(0.0f, 1.0f), b.range(0.0f, 1.0f));
    }
}

TEST(CoreRandom, IntegerRangesIncludeBothBounds) {
    struct Case {
        int lo, hi, min, max;
    };
    // Equal bounds give that one value, and reversed bounds count as swapped: 3..-3 draws from -3
    // to 3.
    const Case cases[] = {
        {0, 1, 0, 1}, {-2, 2, -2, 2}, {5, 5, 5, 5}, {3, -3, -3, 3}, {9, 10, 9, 10}};
    engine::Random r(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lo << ".." << c.hi);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i)
            seen.insert(r.range(c.lo, c.hi));
        EXPECT_EQ(*seen.begin(), c.min);
        EXPECT_EQ(*seen.rbegin(), c.max);
        // Together with the smallest and largest value this proves there are no gaps; 3..-3 must
        // give 7 different values. 2000 draws are plenty for that, and the fixed seed makes the
        // outcome repeatable.
        EXPECT_EQ(seen.size(), std::size_t(c.max - c.min + 1));
    }
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        // This range holds 2^32 values, one more than 32 bits can count, so a width of hi - lo + 1
        // worked out in int would overflow.
        const int v = r.range(INT_MIN, INT_MAX);
        negative = negative || v < 0;
        positive = positive || v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

// Seed 24547 draws the generator's top value 1.0 at its 259th draw and seed 53538 its bottom
// value 0.0 at its 74th, so every range below must come out exactly at both of its bounds.
TEST(CoreRandom, FloatRangesReachBothBoundsExactlyAndNeverPass) {
    struct Case {
        float lo, hi;
    };
    const Case cases[] = {{0, 1},
                          {-1, 1},
                          {3, -3},
                          {10, 10.5f},
                          {-1740.47375f, -0.000753186294f},  // rounding of lo + span passes hi
                          {-0.00140116678f, 0.00015364596f},
                          {-3e38f, 3e38f}};  // the span overflows a float
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lo << ".." << c.hi);
        // The expected bounds are put in order first, because the case {3, -3} passes them
        // reversed.
        const float lo = std::min(c.lo, c.hi), hi = std::max(c.lo, c.hi);
        // Each starts at the opposite bound, so the checks below pass just when actual draws
        // reached both ends.
        float min = hi, max = lo;
        // 300 draws a seed reach past both the 259th and the 74th, and the extremes are gathered
        // over the two seeds together.
        for (uint64_t seed : {24547u, 53538u}) {
            engine::Random r(seed);
            for (int i = 0; i < 300; ++i) {
                const float v = r.range(c.lo, c.hi);
                min = std::min(min, v);
                max = std::max(max, v);
            }
        }
        // Compared exactly, without a tolerance: a value one rounding step outside the range must
        // fail as much as one that stops short of the bound.
        EXPECT_EQ(min, lo);
        EXPECT_EQ(max, hi);
    }
    engine::Random r(5);
    EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
    for (int i = 0; i < 1000; ++i) {
        const float v = r.value();
        ASSERT_GE(v, 0.0f);
        // The upper check allows equality because value() can return 1.0 itself, so code that
        // scales it to an index has to allow for that.
        ASSERT_LE(v, 1.0f);
    }
}

TEST_F(CoreTest, EngineRandomFollowsTheSeedOption) {
    engine::EngineOptions o = options();
    o.seed = 99;
    // The draws alternate between two living engines. They match just if each engine has a
    // generator of its own; a shared one would hand them different values.
    engine::Engine a(o), b(o);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(a.random().range(0, 1 << 30), b.random().range(0, 1 << 30));
}

}  // namespace
