// Messages by name, delayed and repeating calls in game time, and the class database's
// refusal of ambiguous bindings.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "test_options.h"

namespace {

using engine::Log;
using engine::Object;

// Searches just the lines logged from position `since` on, which callers take from Log::count()
// before the step under test, so text logged earlier in the run can't satisfy the check.
bool has_line(std::size_t since, const std::string& part) {
    for (const std::string& l : Log::since(since))
        if (l.find(part) != std::string::npos) return true;
    return false;
}

// Binds "ping" (no argument), "grow" (a float), "tally" (an int) and "tally_all" (ints).
class Listener : public engine::Component {
  public:
    int pings = 0;
    float size = 1.0f;
    int64_t total = 0;
    std::vector<uint64_t> ping_frames;  // the frame of every ping
    // Called at the end of ping(), after the count and the frame are stored, so a hook that reads
    // pings sees the current call included. Tests use it to cancel or reschedule from inside a
    // delayed call.
    std::function<void(Listener&)> on_ping;

    void ping() {
        ++pings;
        ping_frames.push_back(engine().time().frame_count());
        if (on_ping) on_ping(*this);
    }
    // Adds to a size that starts at 1, so expected values are 1 plus the sum of the accepted
    // arguments.
    void grow(float by) { size += by; }
    void tally(int n) { total += n; }
    void tally_all(std::vector<int> ns) {
        for (int n : ns)
            total += n;
    }
    // Does nothing when reached. It is bound so that a message sent without an argument has a
    // receiver whose parameter can't be filled.
    void needs_arg(int) {}

    // The strings are the names that send_message, call and invoke look up, and each method's
    // parameter type sets what an argument is converted to.
    static void bind(engine::ClassBinder<Listener>& b) {
        b.method("ping", &Listener::ping)
            .method("grow", &Listener::grow)
            .method("tally", &Listener::tally)
            .method("tally_all", &Listener::tally_all)
            .method("needs_arg", &Listener::needs_arg);
    }
};

// Binds "ping" as well, and "grow" with a text argument.
class Echo : public engine::Component {
  public:
    int pings = 0;
    std::string grown;
    void ping() { ++pings; }
    // Shares its name with Listener's grow but takes text, so a single "grow" message can suit one
    // receiver and be refused by the other.
    void grow(std::string how) { grown = std::move(how); }
    static void bind(engine::ClassBinder<Echo>& b) {
        b.method("ping", &Echo::ping).method("grow", &Echo::grow);
    }
};

// Binds nothing at all.
class Mute : public engine::Component {};

// Binds an operation no component on the test objects has.
class Elsewhere : public engine::Component {
  public:
    void far_away() {}
    static void bind(engine::ClassBinder<Elsewhere>& b) {
        b.method("only_elsewhere", &Elsewhere::far_away);
    }
};

// SetUp runs before each test, while ClassDb::global() is shared by the whole process. The static
// flag makes the four registrations happen once, however many tests run or repeat.
void register_types() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& db = engine::ClassDb::global();
    db.add<Listener>("CoreMsgListener");
    db.add<Echo>("CoreMsgEcho");
    db.add<Mute>("CoreMsgMute");
    db.add<Elsewhere>("CoreMsgElsewhere");
}

// GoogleTest builds a new fixture object for each test, so each test has its own engine and world,
// with the frame count at 0. The first frame() call is therefore frame 1 in the expected values
// below.
class EngineTest : public ::testing::Test {
  protected:
    // Static and separate from the member engine so that a test can also build local engines with
    // the same settings.
    static engine::EngineOptions options() { return testkit::engine_options(); }
    void SetUp() override { register_types(); }
    void frames(int n, double dt) {
        for (int i = 0; i < n; ++i)
            e.frame(dt);
    }

    engine::Engine e{options()};
};

// ---- Messages ---------------------------------------------------------------------------------

class CoreMessages : public EngineTest {
  protected:
    // GoogleTest calls just the most derived SetUp, so the base version must be called here,
    // before any component type is used. The two Mute components sit between and after the real
    // receivers, which checks that a message passes over components that bind nothing.
    void SetUp() override {
        EngineTest::SetUp();
        o = e.world().create_object("Box");
        listener = o->add_component<Listener>();
        o->add_component<Mute>();
        echo = o->add_component<Echo>();
        o->add_component<Mute>();
    }
    Object* o = nullptr;
    Listener* listener = nullptr;
    Echo* echo = nullptr;
};

TEST_F(CoreMessages, ReachesEveryComponentThatBindsItDisabledOnesIncluded) {
    echo->set_enabled(false);
    // The result counts the components that bind the name: the listener and the disabled echo make
    // 2, and the two Mutes add nothing.
    EXPECT_EQ(o->send_message("ping"), 2);
    EXPECT_EQ(listener->pings, 1);
    EXPECT_EQ(echo->pings, 1);
    EXPECT_EQ(o->send_message("tally", 4), 1) << "only the listener binds tally";
    EXPECT_EQ(listener->total, 4);
}

TEST_F(CoreMessages, ComponentBeingDestroyedNoLongerReceives) {
    // destroy() leaves the component in place until the end of the frame. No frame runs in this
    // test, so echo can still be read below, yet it must already be passed over by the message.
    e.world().destroy(*echo);
    EXPECT_EQ(o->send_message("ping"), 1);
    EXPECT_EQ(echo->pings, 0);
}

TEST_F(CoreMessages, InactiveObjectGetsNoMessages) {
    Object* parent = e.world().create_object("Shelf");
    o->set_parent(parent);
    // Switches off the object itself, then its parent alone. Each is switched back on before the
    // next pass, so the second pass shows that an inactive parent is enough to block the message.
    for (Object* off : {o, parent}) {
        off->set_active(false);
        EXPECT_EQ(o->send_message("ping"), 0);
        off->set_active(true);
    }
    EXPECT_EQ(listener->pings, 0);
    EXPECT_EQ(echo->pings, 0);
}

TEST_F(CoreMessages, MissingReceiverLogsOnlyWhenOneIsRequired) {
    struct Case {
        const char* method;
        bool require;
        bool logs;
    };
    // The result is 0 in all four rows; the last argument of send_message alone decides whether a
    // line is logged. A name known to the class database but absent from this object counts as
    // missing just like an unknown one.
    const Case cases[] = {
        {"never_bound_by_anyone", true, true},
        {"never_bound_by_anyone", false, false},
        {"only_elsewhere", true, true},  // bound by a class that is not on this object
        {"only_elsewhere", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + (c.require ? " required" : " optional"));
        // Taken again for each case, so the line logged by a required case can't be mistaken for
        // one from the optional case that follows with the same name.
        const std::size_t mark = Log::count();
        EXPECT_EQ(o->send_message(c.method, {}, c.require), 0);
        EXPECT_EQ(has_line(mark, c.method), c.logs);
        if (c.logs) {
            // The line must name the object as well as the operation, so that a reader of the log
            // can find the sender's target.
            EXPECT_TRUE(has_line(mark, "Box"));
        }
    }
}

TEST_F(CoreMessages, ArgumentsConvertToTheParameterType) {
    struct Case {
        const char* method;
        engine::Value arg;
        float size;
        int64_t total;
    };
    // The rows build on each other, as the listener is not reset between them: size goes 1 + 2 =
    // 3, then 3 + 0.5 = 3.5, while total goes 0 + 7 = 7, then 7 + 3 = 10. Reordering or removing a
    // row changes the expected values after it.
    const Case cases[] = {
        {"grow", engine::Value(2), 3.0f, 0},     // int to float
        {"grow", engine::Value(0.5), 3.5f, 0},   // float as it is
        {"tally", engine::Value(7.0), 3.5f, 7},  // a whole float to int
        {"tally", engine::Value(3), 3.5f, 10},   // int as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        o->send_message(c.method, c.arg);
        EXPECT_FLOAT_EQ(listener->size, c.size);
        EXPECT_EQ(listener->total, c.total);
    }
}

TEST_F(CoreMessages, WrongArgumentLogsAndSkipsOnlyThatReceiver) {
    const std::size_t mark = Log::count();
    // The text fits Echo's parameter and not Listener's float. The listener comes first on the
    // object, so this also shows that its refusal doesn't end the delivery before the echo is
    // reached.
    o->send_message("grow", engine::Value("tall"), true);
    EXPECT_EQ(echo->grown, "tall");
    EXPECT_FLOAT_EQ(listener->size, 1.0f);
    EXPECT_TRUE(has_line(mark, "grow"));

    const std::size_t mark2 = Log::count();
    o->send_message("tally", engine::Value(1.5));  // not a whole number
    o->send_message("needs_arg");                  // no argument at all
    EXPECT_EQ(listener->total, 0);
    // One line for each refused send: "tally" and "needs_arg" are each bound by a single component
    // on this object.
    EXPECT_EQ(Log::since(mark2).size(), 2u);
}

TEST_F(CoreMessages, CallByNameReachesOneComponent) {
    // The int 1 is converted to float as it is for messages, taking size from 1 to 2.
    EXPECT_TRUE(listener->call("grow", 1));
    EXPECT_FLOAT_EQ(listener->size, 2.0f);
    const std::size_t mark = Log::count();
    // An unknown name and an unusable argument both return false, and each logs one line; size
    // must stay at 2.
    EXPECT_FALSE(listener->call("no_such_operation"));
    EXPECT_FALSE(listener->call("grow", engine::Value("x")));
    EXPECT_EQ(Log::since(mark).size(), 2u);
    EXPECT_FLOAT_EQ(listener->size, 2.0f);
}

TEST_F(EngineTest, ListArgumentsConvertEachElementOrAreRefused) {
    engine::Object* o = e.world().create_object("Lister");
    Listener* p = o->add_component<Listener>();
    using L = engine::Value::List;
    EXPECT_TRUE(p->call("tally_all", L{engine::Value(2), engine::Value(3.0)}));  // a whole float
    // 2 + 3 = 5, the value that has to survive all the refused calls below.
    EXPECT_EQ(p->total, 5);
    const std::size_t mark = Log::count();
    // Elements of the wrong kind are refused with where they are, by call and by message.
    EXPECT_FALSE(p->call("tally_all", L{engine::Value(1), engine::Value("two")}));
    // The result is still 1 although the argument is refused, because send_message counts
    // receivers that bind the name, not calls that succeeded. Compare call(), which returns false
    // for the same kind of error.
    EXPECT_EQ(o->send_message("tally_all", L{engine::Value(1.5)}), 1);
    // A lone number is not wrapped into a list of one.
    EXPECT_FALSE(p->call("tally_all", engine::Value(4)));
    // The refused list {1, "two"} began with a usable 1, so an unchanged total shows that elements
    // are not applied one by one before the bad one is found.
    EXPECT_EQ(p->total, 5);
    const auto lines = Log::since(mark);
    // An ASSERT, since lines[0] is read next and must exist.
    ASSERT_EQ(lines.size(), 3u);
    // Positions count from zero: "two" is the second element, so the message says [1].
    EXPECT_NE(lines[0].find("[1]"), std::string::npos) << lines[0];
}

// ---- Delayed calls ----------------------------------------------------------------------------

class CoreInvoke : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        o = e.world().create_object("Clock");
        l = o->add_component<Listener>();
    }
    Object* o = nullptr;
    Listener* l = nullptr;
};

// Delays are whole microseconds of game time, so the call lands on the frame that reaches it.
TEST_F(CoreInvoke, FiresOnTheFrameThatReachesTheDelay) {
    struct Case {
        double dt;
        float delay;
        uint64_t frame;
    };
    // Take 0.1 and 0.3f: as a float the delay is about 0.300000012, slightly more than three steps
    // of 0.1 add up to, so comparing raw seconds would slip to frame 4. In microseconds it is 3 x
    // 100000 = 300000, reached on frame 3. The last row shows that a delay of zero means the next
    // frame, not an immediate call.
    const Case cases[] = {
        {1.0 / 60, 1.0f, 60}, {0.1, 1.0f, 10}, {0.1, 0.3f, 3},
        {0.02, 0.1f, 5},      {0.25, 0.5f, 2}, {1.0 / 30, 0.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("dt " + std::to_string(c.dt) + " delay " + std::to_string(c.delay));
        // A separate engine per case, so frames and game time start from zero each time.
        engine::Engine local(options());
        auto* li = local.world().create_object("C")->add_component<Listener>();
        li->invoke("ping", c.delay);
        // 80 frames go past the latest expected one, 60, so a one-shot call that fired twice would
        // show up as a second entry in ping_frames.
        for (int i = 0; i < 80; ++i)
            local.frame(c.dt);
        EXPECT_EQ(li->ping_frames, std::vector<uint64_t>{c.frame});
    }
}

TEST_F(CoreInvoke, DelayCountsFromTheMomentOfTheCall) {
    // Game time is at 0.3 when the call is made, so it is due at 0.3 + 0.2 = 0.5, on frame 5.
    // Counted from the start of the game it would already be overdue.
    frames(3, 0.1);
    l->invoke("ping", 0.2f);
    frames(5, 0.1);
    EXPECT_EQ(l->ping_frames, std::vector<uint64_t>{5});
}

TEST_F(CoreInvoke, RepeatingCallKeepsItsRateAndCatchesUpAfterALongFrame) {
    // The first argument after the name is the initial delay and the second is the interval: due
    // at 0.5, 0.75 and 1.0, which are frames 2, 3 and 4 at 0.25 a frame.
    l->invoke_repeating("ping", 0.5f, 0.25f);
    frames(4, 0.25);
    EXPECT_EQ(l->ping_frames, (std::vector<uint64_t>{2, 3, 4}));
    e.frame(1.0);  // due at 1.25, 1.5, 1.75 and 2.0
    // The 3 earlier pings plus 4 in the one long frame. Missed repeats are run one by one rather
    // than merged, and the schedule stays tied to the due times, not to when the frame happened.
    EXPECT_EQ(l->pings, 7);
    EXPECT_TRUE(l->is_invoking("ping"));
}

TEST_F(CoreInvoke, FrozenWhileTheTimeScaleIsZero) {
    l->invoke("ping", 0.5f);
    // 0.2 of the 0.5 seconds pass here. The 100 frozen frames add nothing, the next two bring it
    // to 0.4, and the last one reaches 0.5.
    frames(2, 0.1);
    e.time().set_time_scale(0);
    frames(100, 0.1);
    EXPECT_EQ(l->pings, 0);
    e.time().set_time_scale(1);
    frames(2, 0.1);
    EXPECT_EQ(l->pings, 0);
    e.frame(0.1);
    EXPECT_EQ(l->pings, 1);
}

TEST_F(CoreInvoke, CancelAllOrByName) {
    auto* echo = o->add_component<Echo>();
    l->invoke("ping", 0.1f);
    // A second pending call under the same name: cancelling by name has to remove both, the
    // one-shot and the repeat.
    l->invoke_repeating("ping", 0.2f, 0.2f);
    echo->invoke("ping", 0.1f);
    EXPECT_TRUE(l->is_invoking());
    EXPECT_TRUE(l->is_invoking("ping"));
    EXPECT_FALSE(l->is_invoking("grow"));

    l->cancel_invoke("grow");  // nothing of that name: the rest stays
    EXPECT_TRUE(l->is_invoking("ping"));
    l->cancel_invoke("ping");
    EXPECT_FALSE(l->is_invoking());
    EXPECT_TRUE(echo->is_invoking("ping")) << "another component's calls stay";

    echo->cancel_invoke();
    EXPECT_FALSE(echo->is_invoking());
    // One second of game time, beyond each due time above, so a call that was merely hidden from
    // is_invoking() would still be caught here.
    frames(10, 0.1);
    EXPECT_EQ(l->pings + echo->pings, 0);
}

TEST_F(CoreInvoke, OneShotIsNoLongerPendingOnceFired) {
    l->invoke("ping", 0.1f);
    e.frame(0.1);
    EXPECT_EQ(l->pings, 1);
    EXPECT_FALSE(l->is_invoking());
}

TEST_F(CoreInvoke, CancellingFromInsideTheCallStopsTheRepeat) {
    // The hook runs during the third ping, while that call is being carried out. The repeat must
    // not be put back in the queue once the call returns, or pings would reach 10.
    l->on_ping = [](Listener& self) {
        if (self.pings == 3) self.cancel_invoke("ping");
    };
    l->invoke_repeating("ping", 0.1f, 0.1f);
    frames(10, 0.1);
    EXPECT_EQ(l->pings, 3);
    EXPECT_FALSE(l->is_invoking());
}

TEST_F(CoreInvoke, CallThatReschedulesItselfWithNoDelayRunsOncePerFrame) {
    // Each ping asks for another with no delay. If the new call were served in the same pass, the
    // frame would never end, so it has to wait for the next one: five frames, five pings.
    l->on_ping = [](Listener& self) { self.invoke("ping", 0.0f); };
    l->invoke("ping", 0.0f);
    frames(5, 0.1);
    EXPECT_EQ(l->ping_frames, (std::vector<uint64_t>{1, 2, 3, 4, 5}));
}

TEST_F(CoreInvoke, ReachesDisabledComponentsAndInactiveObjects) {
    l->set_enabled(false);
    l->invoke("ping", 0.1f);
    e.frame(0.1);
    EXPECT_EQ(l->pings, 1);
    // The component is still disabled at this point, so the second ping gets through with both
    // switches off. Messages differ: an inactive object receives none.
    o->set_active(false);
    l->invoke("ping", 0.1f);
    e.frame(0.1);
    EXPECT_EQ(l->pings, 2) << "deactivation stops routines, not delayed calls";
}

TEST_F(CoreInvoke, DroppedWithTheirObjectOrComponent) {
    Object* other = e.world().create_object("Other");
    auto* gone = other->add_component<Listener>();
    gone->invoke_repeating("ping", 0.1f, 0.1f);
    auto* second = o->add_component<Listener>();
    // Sits on the object that survives, so removing just the component must be enough to drop its
    // call. It is due at 0.2 and is destroyed at 0.1, before it could fire.
    second->invoke("ping", 0.2f);
    e.frame(0.1);
    EXPECT_EQ(gone->pings, 1);
    other->destroy();
    e.world().destroy(*second);
    frames(5, 0.1);  // reaching the calls would touch freed components
    Object* fresh = e.world().create_object("Fresh");
    auto* reuse = fresh->add_component<Listener>();  // likely takes a freed slot
    frames(5, 0.1);
    EXPECT_EQ(reuse->pings, 0) << "a new component in the old slot inherits nothing";
}

TEST_F(CoreInvoke, UnknownOrArgumentTakingOperationIsRefused) {
    // "grow" exists but needs a float, and invoke() takes just a name and a time, so there is no
    // argument to give it. It is refused in the same way as an unknown name.
    for (const char* name : {"no_such_operation", "grow"}) {
        SCOPED_TRACE(name);
        const std::size_t mark = Log::count();
        l->invoke(name, 0.1f);
        l->invoke_repeating(name, 0.1f, 0.5f);
        // Both lines appear before any frame has run: the check is made when the call is
        // scheduled, not when it falls due.
        EXPECT_EQ(Log::since(mark).size(), 2u);
        EXPECT_TRUE(has_line(mark, name));
        EXPECT_FALSE(l->is_invoking());
    }
    frames(3, 0.1);
    EXPECT_FLOAT_EQ(l->size, 1.0f);
}

// ---- Class database ---------------------------------------------------------------------------

struct ThrowawayA : engine::Component {};
// Empty like ThrowawayA, so nothing in their bindings can clash and just the pairing of type and
// class name is tested.
struct ThrowawayB : engine::Component {};
// Binds the same member under the same name; even an identical repeat is refused.
struct TwiceField : engine::Component {
    int n = 0;
    static void bind(engine::ClassBinder<TwiceField>& b) {
        b.field("n", &TwiceField::n).field("n", &TwiceField::n);
    }
};
// The two functions take different parameters, which shows that a name can't be overloaded by
// signature.
struct TwiceOperation : engine::Component {
    void go() {}
    void go_on(int) {}
    static void bind(engine::ClassBinder<TwiceOperation>& b) {
        b.method("go", &TwiceOperation::go).method("go", &TwiceOperation::go_on);
    }
};
// Fields and operations share one set of names. This type and the next bind the same pair in
// opposite orders, so the clash must be noticed from both sides.
struct FieldThenOperation : engine::Component {
    int speed = 0;
    void go() {}
    static void bind(engine::ClassBinder<FieldThenOperation>& b) {
        b.field("speed", &FieldThenOperation::speed).method("speed", &FieldThenOperation::go);
    }
};
struct OperationThenField : engine::Component {
    int speed = 0;
    void go() {}
    static void bind(engine::ClassBinder<OperationThenField>& b) {
        b.method("speed", &OperationThenField::go).field("speed", &OperationThenField::speed);
    }
};

// A component made of parts, each bound under the component's flat names.
struct Gauge {
    // A plain struct with no bind() of its own; the component that holds it binds its members.
    int level = 3;
    std::vector<std::string> marks;
    void bump() { ++level; }
    void mark(std::string m) { marks.push_back(std::move(m)); }
};
// A part's member is bound with two member pointers, one from the component to the part and one
// from the part to the member, so that access goes through gauge_.
struct Tank : engine::Component {
    Gauge gauge_;
    // Lies next to the part, to show whether a write to the part's level lands in the wrong place.
    int own = 1;
    static void bind(engine::ClassBinder<Tank>& b) {
        b.field("own", &Tank::own)
            .field("level", &Tank::gauge_, &Gauge::level)
            .field("marks", &Tank::gauge_, &Gauge::marks)
            .method("bump", &Tank::gauge_, &Gauge::bump)
            .method("mark", &Tank::gauge_, &Gauge::mark);
    }
};
// Clashes between the component's own field and a field of its part.
struct PartNameTwice : engine::Component {
    Gauge gauge_;
    int level = 0;
    static void bind(engine::ClassBinder<PartNameTwice>& b) {
        b.field("level", &PartNameTwice::level)
            .field("level", &PartNameTwice::gauge_, &Gauge::level);
    }
};
// Clashes inside a single part, between a field and an operation.
struct PartOperationAsField : engine::Component {
    Gauge gauge_;
    static void bind(engine::ClassBinder<PartOperationAsField>& b) {
        b.field("level", &PartOperationAsField::gauge_, &Gauge::level)
            .method("level", &PartOperationAsField::gauge_, &Gauge::bump);
    }
};

TEST(CoreClassDb, PartsBindUnderFlatNamesAndReachTheirOwnMembers) {
    auto& db = engine::ClassDb::global();
    // Static, so a repeated run of the test in the same process keeps the first result instead of
    // registering the type again.
    static const engine::ClassInfo& info = db.add<Tank>("CoreDbTank");
    // Created without an object, a world or an engine: the bound accessors need just an instance
    // of the type.
    Tank t;
    const engine::FieldInfo* level = info.field("level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->type, engine::ValueType::Int);
    EXPECT_EQ(level->get(t).get_int(), 3);
    std::string error;
    ASSERT_TRUE(level->set(t, engine::Value(int64_t(9)), error)) << error;
    EXPECT_EQ(t.gauge_.level, 9);
    EXPECT_EQ(t.own, 1) << "the part's field writes the part, not a neighbour";
    // For a list field, elem gives the type of its elements.
    EXPECT_EQ(info.field("marks")->elem, engine::ValueType::String);

    info.method("bump")->call(t, {});
    // One more than the 9 written through the field, so field and operation reach the same part.
    EXPECT_EQ(t.gauge_.level, 10);
    const engine::MethodInfo* mark = info.method("mark");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->arg, engine::ValueType::String);
    mark->call(t, engine::Value("low"));
    EXPECT_EQ(t.gauge_.marks, std::vector<std::string>{"low"});

    // A part's names share the component's one namespace.
    EXPECT_THROW(db.add<PartNameTwice>("CoreDbPartNameTwice"), std::logic_error);
    EXPECT_THROW(db.add<PartOperationAsField>("CoreDbPartOperationAsField"), std::logic_error);
}

TEST(CoreClassDb, AmbiguousRegistrationsThrowAtOnce) {
    auto& db = engine::ClassDb::global();
    // The global database keeps ThrowawayA between repeated runs in one process, so the successful
    // registration is checked just on the first. The cases below rely on it being there.
    static bool first_run = true;
    if (first_run) {
        EXPECT_NO_THROW(db.add<ThrowawayA>("CoreDbTaken"));
        first_run = false;
    }
    // The registration is wrapped in a function so that it runs inside EXPECT_THROW and under its
    // own trace, not while the table is built.
    struct Case {
        const char* what;
        std::function<void()> add;
    };
    const Case cases[] = {
        {"class name taken", [&] { db.add<ThrowawayB>("CoreDbTaken"); }},
        {"type registered under another name", [&] { db.add<ThrowawayA>("CoreDbOtherName"); }},
        {"field bound twice", [&] { db.add<TwiceField>("CoreDbTwiceField"); }},
        {"operation bound twice", [&] { db.add<TwiceOperation>("CoreDbTwiceOperation"); }},
        {"field, then operation", [&] { db.add<FieldThenOperation>("CoreDbFieldOperation"); }},
        {"operation, then field", [&] { db.add<OperationThenField>("CoreDbOperationField"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(c.add(), std::logic_error);
    }
    ASSERT_NE(db.find("CoreDbTaken"), nullptr);
    // The refused attempt to register ThrowawayB under this name must leave the first entry as it
    // was.
    EXPECT_EQ(db.find("CoreDbTaken")->type, std::type_index(typeid(ThrowawayA)));
}

}  // namespace
