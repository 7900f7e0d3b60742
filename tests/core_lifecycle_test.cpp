// Component lifecycle: hook order, awake on first activation, enabling, deactivation, components
// added mid-frame and destruction at the end of the frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "test_options.h"

namespace {

using engine::Object;

// Checks the order and timing of component hooks by comparing a text journal with an expected
// list. LifeRecorder appends an entry from its hooks, take() hands over what has gathered and
// empties the journal, and a test alternates actions or frames with calls to take(). The journal
// is a function-local static shared by the tests and their engines, so entries written while an
// engine is being destroyed can still be read. A take() whose result is dropped discards the
// entries of the setup before the step under test.
std::vector<std::string>& calls() {
    static std::vector<std::string> j;
    return j;
}

// Records every hook as "Object:hook"; tests hang actions on update through `on_update`.
class LifeRecorder : public engine::Component {
  public:
    // Empty by default, and update() tests it first, because calling an empty std::function
    // throws.
    std::function<void(LifeRecorder&)> on_update;
    int pokes = 0;

    void awake() override { note("awake"); }
    void on_enable() override { note("enable"); }
    void start() override { note("start"); }
    void fixed_update() override { note("fixed"); }
    void update() override {
        note("update");
        if (on_update) on_update(*this);
    }
    void late_update() override { note("late"); }
    void on_gui() override { note("gui"); }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }
    void poke() { ++pokes; }

    static void bind(engine::ClassBinder<LifeRecorder>& b) {
        // Binding the method under a name is what lets send_message("poke") reach it; pokes then
        // counts the deliveries apart from the journal.
        b.method("poke", &LifeRecorder::poke);
    }

  private:
    // The entry names the object, not the component, so two recorders on one object write equal
    // entries and only their position tells them apart.
    void note(const char* hook) { calls().push_back(object().name() + ":" + hook); }
};

class CoreLifecycle : public ::testing::Test {
  protected:
    static engine::EngineOptions options() { return testkit::engine_options(); }
    void SetUp() override {
        // The class table is global while SetUp runs before each test, so the flag keeps the class
        // from being added twice.
        static bool registered = false;
        if (!registered) {
            engine::ClassDb::global().add<LifeRecorder>("CoreLifeRecorder");
            registered = true;
        }
        // The engine of an earlier test writes disable and destroy entries as it is torn down,
        // after that test's last take(); clearing here keeps them out of this one.
        calls().clear();
    }
    // The journal written since the last call, then cleared; physics steps left out unless asked.
    static std::vector<std::string> take(bool with_fixed = false) {
        std::vector<std::string> out;
        // Physics entries that are filtered out are lost, not kept for a later take(true), since
        // the whole journal is cleared below.
        for (std::string& c : calls())
            if (with_fixed || !c.ends_with(":fixed")) out.push_back(std::move(c));
        calls().clear();
        return out;
    }
    Object* make(const std::string& name, Object* parent = nullptr) {
        return e.world().create_object(name, parent);
    }

    // GoogleTest builds a new fixture for each test, so each starts with its own world and no
    // physics time carried over.
    engine::Engine e{options()};
};

using Journal = std::vector<std::string>;

TEST_F(CoreLifecycle, HooksRunInOrderFromAwakeToDestroy) {
    Object* a = make("A");
    a->add_component<LifeRecorder>();
    // Both hooks have run before any frame: adding a component to an active object wakes and
    // enables it within the call, while start waits for a frame.
    EXPECT_EQ(take(), (Journal{"A:awake", "A:enable"}));

    // 0.05 s owes two physics steps on the first frame, three on the second.
    e.frame(0.05);
    // Start comes ahead of the first physics step, not just ahead of the first update. Two steps
    // use 0.04 s and leave 0.01 s, so the next 0.05 s makes 0.06 s, which is three steps.
    EXPECT_EQ(take(true),
              (Journal{"A:start", "A:fixed", "A:fixed", "A:update", "A:late", "A:gui"}));
    e.frame(0.05);
    EXPECT_EQ(take(true),
              (Journal{"A:fixed", "A:fixed", "A:fixed", "A:update", "A:late", "A:gui"}));

    // Short frames owe no physics step until 0.02 s have gathered.
    e.frame(0.01);
    EXPECT_EQ(take(true), (Journal{"A:update", "A:late", "A:gui"}));
    e.frame(0.01);
    EXPECT_EQ(take(true), (Journal{"A:fixed", "A:update", "A:late", "A:gui"}));

    a->destroy();
    EXPECT_TRUE(take().empty()) << "destruction waits for the end of the frame";
    e.frame(0.01);
    // No update, late or gui entry appears: a doomed object gets no more of these calls in the
    // frame that removes it.
    EXPECT_EQ(take(), (Journal{"A:disable", "A:destroy"}));
}

TEST_F(CoreLifecycle, AwakeWaitsForTheObjectToBeActiveEvenWhenTheComponentIsDisabled) {
    Object* parent = make("P");
    parent->set_active(false);
    Object* child = make("C", parent);
    auto* r = child->add_component<LifeRecorder>();
    // Switched off before it ever woke, which separates the two conditions: awake needs only an
    // active object, on_enable also needs the component's own switch.
    r->set_enabled(false);
    e.frame(0.01);
    EXPECT_TRUE(take().empty()) << "nothing wakes under an inactive parent";

    parent->set_active(true);
    EXPECT_EQ(take(), (Journal{"C:awake"})) << "awake, but no on_enable while disabled";
    e.frame(0.01);
    EXPECT_TRUE(take().empty()) << "a disabled component gets no frame calls and no start";

    r->set_enabled(true);
    EXPECT_EQ(take(), (Journal{"C:enable"}));
    e.frame(0.01);
    EXPECT_EQ(take(), (Journal{"C:start", "C:update", "C:late", "C:gui"}));
}

TEST_F(CoreLifecycle, MovingOutFromUnderAnInactiveParentWakesTheObject) {
    Object* hidden = make("Hidden");
    hidden->set_active(false);
    Object* pup = make("Pup", hidden);
    pup->add_component<LifeRecorder>();
    EXPECT_TRUE(take().empty());
    // Changing the parent has the same effect as switching activity, at once and without a frame.
    // On the way back below only disable follows, as the object has already woken.
    pup->set_parent(make("Shown"));
    EXPECT_EQ(take(), (Journal{"Pup:awake", "Pup:enable"}));
    pup->set_parent(hidden);
    EXPECT_EQ(take(), (Journal{"Pup:disable"}));
}

TEST_F(CoreLifecycle, DisabledComponentStillGetsMessagesButNoFrameCalls) {
    Object* a = make("A");
    auto* r = a->add_component<LifeRecorder>();
    e.frame(0.02);
    take();
    r->set_enabled(false);
    EXPECT_EQ(take(), (Journal{"A:disable"}));
    EXPECT_FALSE(r->active_and_enabled());
    for (int i = 0; i < 3; ++i)
        e.frame(0.02);
    EXPECT_TRUE(take().empty());
    // The result counts the receivers reached: 1 for a disabled component on an active object,
    // against 0 for an inactive object in the next test.
    EXPECT_EQ(a->send_message("poke"), 1);
    EXPECT_EQ(r->pokes, 1);

    r->set_enabled(true);
    e.frame(0.02);
    EXPECT_EQ(take(), (Journal{"A:enable", "A:update", "A:late", "A:gui"}))
        << "re-enabling does not start again";
}

// Deactivating the object itself or any ancestor silences the whole subtree; reactivating
// enables again without a second awake or start.
TEST_F(CoreLifecycle, InactiveObjectsGetNoFrameCallsAndNoMessages) {
    for (int depth = 0; depth < 3; ++depth) {
        SCOPED_TRACE("switched off " + std::to_string(depth) + " levels above");
        Object* top = make("Top");
        Object* mid = make("Mid", top);
        Object* leaf = make("Leaf", mid);
        // Indexed by depth: 0 switches off the leaf itself, 1 its parent, 2 its grandparent. Only
        // at 0 does the leaf's own flag change, hence the active_self check below.
        Object* chain[] = {leaf, mid, top};
        auto* r = leaf->add_component<LifeRecorder>();
        e.frame(0.02);
        take();

        chain[depth]->set_active(false);
        EXPECT_FALSE(leaf->active_in_hierarchy());
        EXPECT_EQ(leaf->active_self(), depth != 0);
        EXPECT_EQ(take(), (Journal{"Leaf:disable"}));
        e.frame(0.02);
        EXPECT_EQ(leaf->send_message("poke"), 0);
        EXPECT_EQ(r->pokes, 0);
        EXPECT_TRUE(take().empty());

        chain[depth]->set_active(true);
        EXPECT_EQ(take(), (Journal{"Leaf:enable"}));
        e.frame(0.02);
        EXPECT_EQ(take(), (Journal{"Leaf:update", "Leaf:late", "Leaf:gui"}));
        // Clears the tree away so that its recorder adds nothing to the journal of the next round.
        top->destroy();
        e.frame(0.01);
        take();
    }
}

TEST_F(CoreLifecycle, DisabledComponentStaysQuietWhenItsObjectComesBack) {
    Object* a = make("A");
    auto* r = a->add_component<LifeRecorder>();
    e.frame(0.01);
    r->set_enabled(false);
    // Two separate switches are now off; activating the object again turns on only its own and
    // must leave the component's as it was.
    a->set_active(false);
    take();
    a->set_active(true);
    EXPECT_TRUE(take().empty()) << "no on_enable for a component switched off on its own";
    e.frame(0.01);
    EXPECT_TRUE(take().empty());
}

TEST_F(CoreLifecycle, StartWaitsUntilTheComponentIsFirstEnabled) {
    Object* a = make("A");
    auto* r = a->add_component<LifeRecorder>();
    r->set_enabled(false);
    for (int i = 0; i < 4; ++i)
        e.frame(0.01);
    // Drops the awake, enable and disable of the setup; a start wrongly run in the four frames
    // would be dropped too, but would then be absent from the list below.
    take();
    r->set_enabled(true);
    e.frame(0.01);
    EXPECT_EQ(take(), (Journal{"A:enable", "A:start", "A:update", "A:late", "A:gui"}));
}

TEST_F(CoreLifecycle, ComponentAddedDuringUpdateFirstUpdatesOnTheNextFrame) {
    Object* a = make("A");
    Object* b = make("B");
    auto* r = a->add_component<LifeRecorder>();
    r->on_update = [&](LifeRecorder& self) {
        self.on_update = nullptr;
        b->add_component<LifeRecorder>();  // an object after A in the update order
        self.object().add_component<LifeRecorder>();
    };
    take();
    e.frame(0.01);
    // The new components wake and enable inside the running update, yet late and gui come once,
    // from the first recorder alone: they join no later pass of this frame either.
    EXPECT_EQ(take(), (Journal{"A:start", "A:update", "B:awake", "B:enable", "A:awake", "A:enable",
                               "A:late", "A:gui"}));
    e.frame(0.01);
    // Calls follow the order in which components were added: A's first, then B's, then A's second,
    // so the two on A are not grouped together.
    EXPECT_EQ(take(), (Journal{"B:start", "A:start", "A:update", "B:update", "A:update", "A:late",
                               "B:late", "A:late", "A:gui", "B:gui", "A:gui"}));
}

TEST_F(CoreLifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    Object* doomed = make("Doomed");
    doomed->set_tag("Gone");
    Object* kid = make("Kid", doomed);
    Object* other = make("Other");
    doomed->add_component<LifeRecorder>();
    kid->add_component<LifeRecorder>();
    other->add_component<LifeRecorder>()->on_update = [&](LifeRecorder&) {
        doomed->destroy();
        EXPECT_EQ(e.world().find("Doomed"), nullptr) << "no longer found from the moment";
        EXPECT_EQ(e.world().find("Doomed/Kid"), nullptr);
        EXPECT_EQ(e.world().find_with_tag("Gone", true), nullptr);
        EXPECT_TRUE(doomed->destroying());
    };
    // These references turn null once their objects are gone, whereas the raw pointers would
    // dangle after the frame.
    engine::ObjectRef ref(doomed), kid_ref(kid);
    const std::size_t before = e.world().object_count();
    e.frame(0.01);
    Journal j = take();
    ASSERT_GE(j.size(), 4u);
    // The hooks of destruction close the frame, after every other object's interface pass.
    Journal tail(j.end() - 4, j.end());
    // The child goes before its parent, and each object finishes its disable and destroy before
    // the next begins.
    EXPECT_EQ(tail, (Journal{"Kid:disable", "Kid:destroy", "Doomed:disable", "Doomed:destroy"}));
    EXPECT_EQ(j[j.size() - 5], "Other:gui");
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(kid_ref.get(), nullptr);
    EXPECT_EQ(e.world().object_count(), before - 2);
}

TEST_F(CoreLifecycle, DestroyingOneComponentLeavesTheRestOfTheObject) {
    Object* a = make("A");
    auto* first = a->add_component<LifeRecorder>();
    auto* second = a->add_component<LifeRecorder>();
    // The id is taken while the component lives, because the pointer must not be used after the
    // frame that releases it; looking the id up later gives null.
    engine::ComponentId gone = first->id();
    e.frame(0.01);
    take();
    e.world().destroy(*first);
    EXPECT_EQ(a->get_component<LifeRecorder>(), second) << "a doomed component is not found";
    EXPECT_EQ(a->send_message("poke"), 1);
    e.frame(0.01);
    // The first three entries come from the surviving component, the last two from the doomed one,
    // which had no frame calls in between.
    EXPECT_EQ(take(), (Journal{"A:update", "A:late", "A:gui", "A:disable", "A:destroy"}));
    EXPECT_EQ(e.world().get(gone), nullptr);
    EXPECT_EQ(a->components().size(), 1u);
    e.frame(0.01);
    EXPECT_EQ(take(), (Journal{"A:update", "A:late", "A:gui"}));
}

TEST_F(CoreLifecycle, AComponentDoomedBeforeItsObjectGoesAtOnceIsReleasedOnce) {
    Object* a = make("A");
    auto* r = a->add_component<LifeRecorder>();
    e.frame(0.01);
    take();
    e.world().destroy(*r);
    // The component is already waiting for the end of the frame when its object is released, so
    // the next frame must not run its hooks again.
    e.world().destroy_now(*a);  // a scene swapped in between frames
    EXPECT_EQ(take(), (Journal{"A:disable", "A:destroy"}));
    e.frame(0.01);
    EXPECT_TRUE(take().empty());
}

TEST_F(CoreLifecycle, DeactivatingADoomedObjectDisablesItOnlyOnce) {
    Object* a = make("A");
    a->add_component<LifeRecorder>();
    e.frame(0.01);
    take();
    a->destroy();
    a->set_active(false);
    // Neither the repeated destroy nor the deactivation before it may add a second pair of hooks.
    a->destroy();
    e.frame(0.01);
    EXPECT_EQ(take(), (Journal{"A:disable", "A:destroy"}));
}

TEST_F(CoreLifecycle, ComponentsOfAnInactiveObjectAreDestroyedWithoutEverWaking) {
    Object* a = make("A");
    a->set_active(false);
    a->add_component<LifeRecorder>();
    a->destroy();
    e.frame(0.01);
    // on_destroy is paired with awake: the object was inactive when the component was added, so
    // neither runs.
    EXPECT_TRUE(take().empty()) << "no on_destroy for a component that never woke";
}

TEST_F(CoreLifecycle, ShuttingTheEngineDownDestroysWhatIsLeft) {
    {
        engine::Engine local(options());
        local.world().create_object("Left")->add_component<LifeRecorder>();
        local.frame(0.01);
        // Empties the journal while the engine is alive, so what is read after the closing brace
        // can only come from its destructor.
        take();
    }
    EXPECT_EQ(take(), (Journal{"Left:disable", "Left:destroy"}));
}

}  // namespace
