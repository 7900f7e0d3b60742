// The pet's rides in a garden of fixtures: the slides' heading windows, time and pay, the dead
// zone and the carried ball; the carousel's seat, tilt, jump-off and paying time; the
// trampolines' bounce and count; the skateboards in a level and in a room; the balls'
// counters; and rides whose scene data is missing or wrong.
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "engine/ui/joystick.h"
#include "game/pet/kockaskript.h"
#include "mischief_harness.h"

namespace {
using game::ContactFlow;
using mischief::MischiefTest;

// The button shown while the pet stands at a skateboard and is not riding it; mounting swaps it
// for the one below.
const char* kMount = "UIRoot/Controls/SkateButton";
const char* kDismount = "UIRoot/Controls/SkateOffButton";

// What the room's side of the pet hears: the skateboard's messages, as "Skate",
// "SkateName skate1", "SkatePozice 1 0 2", "SkateRotace 90".
class SkateEar : public engine::Component {
  public:
    // Messages in the order they came; the fixture's heard() empties the list.
    std::vector<std::string> heard;
    void Skate() { heard.push_back("Skate"); }
    void SkateZesednout() { heard.push_back("SkateZesednout"); }
    void SkateName(std::string tag) { heard.push_back("SkateName " + tag); }
    // Rounded to whole units, so that a small drift from physics does not change the text: 79.98
    // is noted as 80.
    void SkatePozice(glm::vec3 p) {
        heard.push_back("SkatePozice " + std::to_string(int(std::lround(p.x))) + " " +
                        std::to_string(int(std::lround(p.y))) + " " +
                        std::to_string(int(std::lround(p.z))));
    }
    void SkateRotace(float y) {
        heard.push_back("SkateRotace " + std::to_string(int(std::lround(y))));
    }
    // Registers the methods under the names by which the messages call them, so a name here has to
    // match its message exactly.
    static void bind(engine::ClassBinder<SkateEar>& b) {
        b.method("Skate", &SkateEar::Skate)
            .method("SkateZesednout", &SkateEar::SkateZesednout)
            .method("SkateName", &SkateEar::SkateName)
            .method("SkatePozice", &SkateEar::SkatePozice)
            .method("SkateRotace", &SkateEar::SkateRotace);
    }
};

// Each test calls garden() first; the other helpers use the pointers and the log mark it sets.
class Rides : public MischiefTest {
  protected:
    std::string fixture() const override { return "rides"; }
    void SetUp() override {
        MischiefTest::SetUp();
        // The class database outlives a single test while SetUp runs before each one, so the flag
        // keeps the class from being added twice.
        static bool registered = false;
        if (!registered) {
            registered = true;
            engine::ClassDb::global().add<SkateEar>("RidesSkateEar");
        }
    }
    // The garden, single-player or a room; the pet's root hears the room's messages as well.
    void garden(bool single = true) {
        // The pet's parent is what moves: it carries the position, the heading and the slides'
        // animator, while k_ provides the rides and the motion.
        load("dum1MPZahrada", single);
        root_ = pet_->parent();
        ASSERT_NE(root_, nullptr);
        // Two ears tell the receivers apart: the mount and dismount messages are expected on the
        // pet itself, the skateboard's name and place on its parent.
        own_ear_ = pet_->add_component<SkateEar>();
        root_ear_ = root_->add_component<SkateEar>();
        // Taken last, so that lines logged while the level loads are not counted by logged().
        log_mark_ = engine::Log::count();
    }
    game::Rides& rides() { return k_->rides(); }
    game::PetMotion& motion() { return k_->motion(); }
    engine::Animator* slides() { return root_->get_component<engine::Animator>(); }
    // The tests expect 65 degrees normally and 20 during a slide.
    float slope() { return k_->controller()->slope_limit(); }
    void face(float heading) { root_->set_euler_angles({0, heading, 0}); }
    // Log lines since the level loaded that contain `text`.
    int logged(const std::string& text) {
        int n = 0;
        for (const std::string& l : engine::Log::since(log_mark_))
            n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    // Takes the messages out, so each call gives those since the last one. It hides the base
    // fixture's heard(), which therefore has to be called by its qualified name.
    std::vector<std::string> heard(SkateEar* ear) {
        std::vector<std::string> out;
        out.swap(ear->heard);
        return out;
    }
    // Shows whether the skateboard's speed is in force: 2.0 while riding, 1.2 after dismounting.
    float stick_speed() { return motion().joystick->vertical_speed; }

    // Objects and components belong to the world; these pointers are refreshed by each garden()
    // call, because a new load makes new ones.
    engine::Object* root_ = nullptr;
    SkateEar* own_ear_ = nullptr;
    SkateEar* root_ear_ = nullptr;
    std::size_t log_mark_ = 0;
};

// ---- Slides -------------------------------------------------------------------------------

TEST_F(Rides, EachSlideRunsOnlyInsideItsHeadingWindowForItsTime) {
    struct Case {
        // Names both the object touched and the animator state expected to play.
        const char* slide;
        float heading;
        ContactFlow flow;
        float seconds;  // 0: no slide
    };
    // Headings wrap at 360: the yellow slide takes 340 and 10 but not 90. The blue one wants a
    // heading between its two refused ones, 10 and 90, and lets the rest of the contact go on when
    // it refuses, where the others stop it.
    const Case cases[] = {
        {"Zluta_skluzavka", 90, ContactFlow::Stop, 0},
        {"Zluta_skluzavka", 10, ContactFlow::Continue, 4},
        {"Zluta_skluzavka", 340, ContactFlow::Continue, 4},
        {"Oranzova_skluzavka", 30, ContactFlow::Stop, 0},
        {"Oranzova_skluzavka", 0, ContactFlow::Continue, 4},
        {"Modra_skluzavka", 10, ContactFlow::Continue, 0},
        {"Modra_skluzavka", 60, ContactFlow::Continue, 3},
        {"Modra_skluzavka", 90, ContactFlow::Continue, 0},
        {"Zelena_skluzavka", 100, ContactFlow::Stop, 0},
        {"Zelena_skluzavka", 10, ContactFlow::Continue, 2},
        {"Zelena_skluzavka", 310, ContactFlow::Continue, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slide) + " at " + std::to_string(int(c.heading)));
        // A fresh level for each row, so that each slide is the first one and goes unpaid.
        garden();
        face(c.heading);
        // Called directly and not through a touch, so that the returned flow can be checked.
        EXPECT_EQ(rides().slide(*find(c.slide)), c.flow);
        EXPECT_EQ(rides().skluzavka, c.seconds > 0);
        EXPECT_EQ(slides()->state(), c.seconds > 0 ? c.slide : "Stoji");
        EXPECT_EQ(slides()->apply_root_motion, c.seconds > 0);
        EXPECT_EQ(slope(), c.seconds > 0 ? 20.0f : 65.0f);
        // The comparison on the right gives 0 or 1: the green slide logs its name once when it
        // runs, and the others do not.
        EXPECT_EQ(logged(c.slide), std::string(c.slide) == "Zelena_skluzavka" && c.seconds > 0);
        if (c.seconds == 0) continue;
        // Looks 0.1 s before and 0.1 s after the stated time, which pins the end down without
        // depending on an exact frame.
        seconds(c.seconds - 0.1);
        EXPECT_TRUE(rides().skluzavka);
        seconds(0.2);
        EXPECT_FALSE(rides().skluzavka);
        EXPECT_FALSE(slides()->apply_root_motion);
        EXPECT_EQ(slope(), 65.0f);
        EXPECT_EQ(scored(), 0) << "the level's first slide pays nothing";
    }
}

TEST_F(Rides, ASlideCarriesThePetDownItsLengthAndPaysFromTheSecondOn) {
    garden();
    face(10);
    ok("teleport #Player Zluta_skluzavka");
    // Taken before any frame runs, so the whole ride is measured.
    const glm::vec3 start = root_->position();
    frames(2);  // the touch goes through the contact table
    ASSERT_TRUE(rides().skluzavka);
    seconds(4.2);
    // 1.6 m/s for 4 s along the heading; the ground keeps it from going down.
    const glm::vec3 moved = root_->position() - start;
    EXPECT_NEAR(glm::length(glm::vec2(moved.x, moved.z)), 6.4f, 0.4f);
    // atan2(x, z) gives the heading, with 0 along +z and 90 along +x.
    EXPECT_NEAR(std::atan2(moved.x, moved.z) * 180.0f / 3.14159265f, 10.0f, 3.0f);
    EXPECT_EQ(scored(), 0);

    face(10);
    touch("Zluta_skluzavka");
    seconds(4.2);
    // scored() gives the points since it was last asked, so the value is kept for both bounds.
    const int paid = scored();
    EXPECT_GE(paid, 50);
    EXPECT_LE(paid, 149);
}

TEST_F(Rides, TheDeadZoneEndsASlideAtOnceUnpaidAndTheNextPaysAgain) {
    garden();
    face(0);
    // The first slide clears this flag. Clearing it by hand makes the coming slide a paid one, so
    // that a score of zero can be put down to the dead zone.
    rides().bezOdmeny = false;  // as after a first slide
    touch("Zluta_skluzavka");
    seconds(1);
    touch("MrtvaZona");
    EXPECT_FALSE(rides().skluzavka);
    EXPECT_EQ(slope(), 65.0f);
    EXPECT_FALSE(slides()->apply_root_motion);
    // One second had passed already, so this goes beyond the 4 s at which the slide would have
    // ended and paid.
    seconds(4);  // the slide's own end never comes
    EXPECT_EQ(scored(), 0);

    face(0);
    touch("Zluta_skluzavka");
    seconds(4.2);
    EXPECT_GE(scored(), 50);
}

TEST_F(Rides, OnlyTheFirstBallTouchedWhileSlidingInALevelIsCarried) {
    garden();
    engine::Object* ball = find("Ball");
    engine::Object* ball2 = find("Ball2");
    // Tried before any slide, to show that touching a ball is not enough by itself.
    rides().body_staying(*ball);
    EXPECT_EQ(ball->parent(), nullptr) << "not sliding";

    face(0);
    touch("Zluta_skluzavka");
    // Puts the ball just in front of the sliding pet and lets physics find the contact.
    ok("teleport Ball #Player 0 0.25 0.3\nframes 3");
    EXPECT_EQ(ball->parent(), root_);
    EXPECT_EQ(rides().mic.get(), ball);
    EXPECT_TRUE(rides().parentMic);
    EXPECT_EQ(logged("Ball"), 1);
    seconds(4);
    EXPECT_EQ(ball->parent(), nullptr) << "let go where the slide ends";
    // Carried, it rode along; let go, it drops onto the lawn and stays in the garden.
    seconds(3);
    EXPECT_GT(ball->position().y, -0.05f) << "the carried ball sank through the lawn";
    EXPECT_LT(ball->position().y, 1.0f);

    face(0);
    touch("Zluta_skluzavka");
    ok("teleport Ball2 #Player 0 0.25 0.3\nframes 3");
    EXPECT_EQ(ball2->parent(), nullptr) << "once per level";
    // The first ball is still remembered after being let go, which is what keeps a second one from
    // being taken.
    EXPECT_EQ(rides().mic.get(), ball);
}

TEST_F(Rides, InARoomAPaidSlideHandsItsPointsToTheNetworkedPet) {
    garden(false);
    // Skips the unpaid first slide, so that there are points to hand over.
    rides().bezOdmeny = false;
    face(0);
    touch("Zluta_skluzavka");
    seconds(4.2);
    // The base fixture's list, not the skateboard ears'.
    const std::vector<std::string> said = MischiefTest::heard();
    ASSERT_EQ(said.size(), 1u);
    // Cuts off the prefix and reads the rest as a number: "prenos 87" gives 87.
    const int points = std::stoi(said[0].substr(std::string("prenos ").size()));
    EXPECT_GE(points, 50);
    EXPECT_LE(points, 149);
    EXPECT_EQ(scored(), 0) << "the room keeps the score";
}

// ---- Carousel -----------------------------------------------------------------------------

TEST_F(Rides, TheSeatHoldsThePetTiltedAJumpTakesItOffAndLeavingStandsItUp) {
    garden();
    engine::Object* seat = find("Carousel/Seat");
    face(100);  // the seat's carousel is turned 30: the pet's heading on it is 70
    touch("Carousel/Seat");
    ASSERT_TRUE(rides().kolotoc);
    ASSERT_EQ(root_->parent(), seat);
    EXPECT_LT(glm::distance(root_->local_position(), seat->local_position()), 0.1f);
    // 325 is a tilt of -35 degrees. The heading is relative to the carousel: 100 - 30 = 70, so the
    // pet keeps facing the same way in the world.
    glm::vec3 e = root_->local_euler_angles();
    EXPECT_NEAR(e.x, 325, 0.5);
    EXPECT_NEAR(e.y, 70, 0.5);
    EXPECT_NEAR(e.z, 0, 0.5);
    // The pet's own scale has to make up for the seat's, or it would change size on sitting down.
    EXPECT_LT(glm::distance(root_->lossy_scale(), glm::vec3(1)), 1e-4f) << "the seat is scaled";
    EXPECT_EQ(rides().board_carousel(*seat), ContactFlow::Stop) << "already seated";

    ok("call #Player skok\nframes 2");
    EXPECT_EQ(root_->parent(), nullptr);
    EXPECT_EQ(logged("kolopryc"), 1);
    EXPECT_LT(root_->position().y, 0.1f) << "no launch from the seat";
    // With no parent the local angles are the world's, so the heading reads 100 again.
    e = root_->local_euler_angles();
    EXPECT_NEAR(e.x, 325, 0.5) << "still tilted while on the carousel";
    EXPECT_NEAR(e.y, 100, 0.5);

    leave();
    // Standing up is delayed: the ride still counts right after leaving and is over 0.15 s later.
    EXPECT_TRUE(rides().kolotoc);
    seconds(0.15);
    EXPECT_FALSE(rides().kolotoc);
    e = root_->local_euler_angles();
    EXPECT_NEAR(e.x, 0, 0.5);
    EXPECT_NEAR(e.y, 100, 0.5);
    EXPECT_NEAR(e.z, 0, 0.5);
    // Leaving does not log a second jump-off.
    EXPECT_EQ(logged("kolopryc"), 1);
}

TEST_F(Rides, TheCarouselPaysFor180SecondsAfterItsFirstPaidTouch) {
    garden();
    engine::Object* first = find("kolotoc_karusol");
    engine::Object* later = nullptr;
    // Two objects share the name, and find() gives just one of them; the other is needed untouched
    // for the end of the test.
    for (engine::Object* o : engine_->world().all_objects())
        if (o->name() == "kolotoc_karusol" && o != first) later = o;
    ASSERT_NE(later, nullptr);

    k_->on_trigger_enter(*first);
    const int paid = scored();
    EXPECT_GE(paid, 2);
    EXPECT_LE(paid, 14);
    EXPECT_EQ(counted(), std::vector<std::string>{"rideActual"});
    // The paid carousel loses its tag, while the one refused at the end keeps its own.
    EXPECT_EQ(first->tag(), "Untagged");

    for (int i = 0; i < 1790; ++i)
        engine_->frame(0.1);  // 179 s
    // Called directly, since the object's tag is gone. At 179 s the paying time is still running.
    rides().carousel_score(*first);
    EXPECT_GE(scored(), 2);
    // Two more seconds make 181, past the limit of 180.
    for (int i = 0; i < 20; ++i)
        engine_->frame(0.1);
    EXPECT_TRUE(rides().konecS);
    k_->on_trigger_enter(*later);
    // The score was emptied by the checks above, so zero means that this touch added nothing.
    EXPECT_EQ(scored(), 0);
    EXPECT_TRUE(counted().empty()) << "the rest of the touch was skipped";
    EXPECT_EQ(later->tag(), "Kolotoc");
}

// ---- Trampolines --------------------------------------------------------------------------

TEST_F(Rides, TheTrampolineBouncesThePetAsHighAsItsSpeedAndTheLawnEndsIt) {
    garden();
    const float fall = 1.2f * motion().gravity;  // m/s² while airborne
    auto* sound = find("Arch27_066_21")->get_component<engine::AudioSource>();
    ok("teleport #Player Arch27_066_21");
    frames(1);
    EXPECT_EQ(sound->sounding(), std::vector<std::string>{"pop"}) << "its own sound";
    float top = 0.0f, highest_speed = 0.0f;
    int launches = 0;
    float last_y = 0.0f;
    for (int i = 0; i < 180; ++i) {
        frames(1);
        const float vy = motion().moveDirection.y;
        // Counts a launch when the upward speed crosses 10 from below, so the many frames of one
        // ascent count once: 0, 18, 17.6 is a single launch.
        if (vy > 10.0f && last_y <= 10.0f) {
            ++launches;
            highest_speed = std::max(highest_speed, vy);
        }
        last_y = vy;
        top = std::max(top, root_->position().y);
    }
    EXPECT_EQ(find("Tramp")->name(), "Tramp");
    // Several landings in the loop still make a single count.
    EXPECT_EQ(counted(), std::vector<std::string>{"trampolineActual"}) << "counted once";
    EXPECT_GE(launches, 2) << "it bounces again on landing";
    EXPECT_GE(highest_speed, 15.0f);
    EXPECT_LE(highest_speed, 24.0f);
    // A launch at speed v rises v squared / (2 * fall). The bound uses the lowest speed allowed,
    // 15, and asks for 80 percent of that height.
    EXPECT_GT(top - 0.3f, 0.8f * 15.0f * 15.0f / (2.0f * fall));
    EXPECT_TRUE(rides().trampoline);

    touch("Lawn");
    EXPECT_FALSE(rides().trampoline);
    // Lets the current flight end before the height is watched, as the pet may be in the air when
    // it touches the lawn.
    seconds(1);
    float settled = 0.0f;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        settled = std::max(settled, root_->position().y);
    }
    EXPECT_LT(settled, 0.5f) << "no more bounces on the lawn";
}

TEST_F(Rides, ATrampolineAlreadyCountedBouncesWithoutCountingAndLeavingResetsTheJump) {
    garden();
    // Tramp stands for a trampoline that was counted before: it bounces the pet but adds nothing
    // to the counter.
    touch("Tramp");
    EXPECT_TRUE(rides().trampoline);
    EXPECT_TRUE(counted().empty());
    leave();
    EXPECT_EQ(motion().jumpSpeedNew, 6.0f);
    // Leaving does not end the state at once; it runs out 4 s after the touch.
    seconds(4.1);
    EXPECT_FALSE(rides().trampoline) << "4 s after the touch";

    // Done, the counted trampoline is left alone too.
    k_->quests().trampolineDone = true;
    touch("Arch27_066_21");
    EXPECT_TRUE(counted().empty());
    // Keeping its name shows that the trampoline was not marked as counted.
    EXPECT_EQ(find("Arch27_066_21")->name(), "Arch27_066_21");
    EXPECT_TRUE(rides().trampoline);
}

// ---- Skateboards --------------------------------------------------------------------------

TEST_F(Rides, ADismountedSkateboardStaysWhereThePetLeftItAndMountingHidesIt) {
    garden();
    engine::Object* board = find("Board1");
    // Looked up with any(), because the board under the pet is hidden until it mounts and find()
    // gives nothing for a hidden object.
    engine::Object* under = any("Pet/Model/Skateboard");
    EXPECT_FALSE(shown(kMount));
    touch("Board1");
    EXPECT_TRUE(shown(kMount));
    EXPECT_EQ(rides().SkateName, "skate1");

    ok("call #Player nasednoutNaSkate\nframes 1");
    EXPECT_TRUE(rides().naSkatu);
    EXPECT_FLOAT_EQ(stick_speed(), 2.0f);
    EXPECT_FALSE(shown(kMount));
    EXPECT_TRUE(shown(kDismount));
    EXPECT_TRUE(under->active_in_hierarchy());
    EXPECT_FALSE(board->active_self());

    // Moves away from where the board was found, so that its new place can come from nowhere but
    // the pet.
    ok("teleport #Player 80 0 6\nframes 2");
    face(135);
    ok("call #Player sesednoutZeSkate\nframes 1");
    EXPECT_FALSE(rides().naSkatu);
    EXPECT_FLOAT_EQ(stick_speed(), 1.2f);
    EXPECT_FALSE(under->active_self());
    EXPECT_TRUE(board->active_self());
    EXPECT_LT(glm::distance(board->position(), root_->position()), 0.01f);
    EXPECT_NEAR(board->euler_angles().y, 135, 0.5);

    // Mounting a second time shows that the board put down can be picked up again from its new
    // place.
    touch("Board1");
    ok("call #Player nasednoutNaSkate\nframes 1");
    EXPECT_FALSE(board->active_self());
    EXPECT_TRUE(quiet());
}

TEST_F(Rides, InARoomTheSkateboardGoesThroughTheRoomsMessagesAndRepeatedCalls) {
    garden(false);
    touch("Board1");
    EXPECT_EQ(heard(root_ear_), std::vector<std::string>{"SkateName skate1"});
    // In a room these calls just send messages; the pet's state changes when the calls ending in 2
    // arrive.
    ok("call #Player nasednoutNaSkate\ncall #Player sesednoutZeSkate");
    EXPECT_EQ(heard(own_ear_), (std::vector<std::string>{"Skate", "SkateZesednout"}));
    EXPECT_FALSE(rides().naSkatu) << "the room's call does it";

    // The room's call reaches every copy: mounting after 0.2 s, once it knows the board.
    ok("call #Player nasednoutNaSkate2");
    // Halfway through the 0.2 s delay nothing may have changed yet; 0.2 s later it must have.
    seconds(0.1);
    EXPECT_FALSE(rides().naSkatu);
    seconds(0.2);
    EXPECT_TRUE(rides().naSkatu);
    EXPECT_FLOAT_EQ(stick_speed(), 2.0f);
    EXPECT_TRUE(shown("Pet/Model/Skateboard"));
    EXPECT_FALSE(find("Board1")) << "hidden";

    ok("teleport #Player 80 0 6\nframes 2");
    face(90);
    ok("call #Player sesednoutZeSkate2");
    seconds(0.3);
    EXPECT_FALSE(rides().naSkatu);
    EXPECT_FLOAT_EQ(stick_speed(), 1.2f);
    EXPECT_FALSE(shown("Pet/Model/Skateboard"));
    // Fetched again with any(), so that the checks below also work if the board were still hidden.
    engine::Object* board = any("Board1");
    EXPECT_TRUE(board->active_self());
    EXPECT_LT(glm::distance(board->position(), root_->position()), 0.01f);
    // Standing on it again, the pet is offered it again.
    EXPECT_EQ(heard(root_ear_), (std::vector<std::string>{"SkatePozice 80 0 6", "SkateRotace 90",
                                                          "SkateName skate1"}));
    // Dismounting repeats its call for a while. A repetition that went on would have sent more
    // messages within this second.
    seconds(1);
    EXPECT_TRUE(heard(root_ear_).empty()) << "the repetition ended";
}

TEST_F(Rides, InARoomAMountNamingNoSkateboardOnlySpeedsUp) {
    garden(false);
    // The name held before any board has been touched; it matches no skateboard in the garden.
    ASSERT_EQ(rides().SkateName, "Zadnyskate");
    ok("call #Player nasednoutNaSkate2");
    seconds(0.3);
    EXPECT_TRUE(rides().naSkatu);
    // The speed changes even so, while the board under the pet and the dismount button stay
    // hidden.
    EXPECT_FLOAT_EQ(stick_speed(), 2.0f);
    EXPECT_FALSE(shown("Pet/Model/Skateboard"));
    EXPECT_FALSE(shown(kDismount));
    EXPECT_TRUE(find("Board1")) << "the garden's skateboard stays";
}

TEST_F(Rides, ACopyMadeJustNowPutsTheBoardWhereItsOwnerLastLeftIt) {
    garden(false);
    // While this flag is set, the dismount uses the stored position and heading and not the pet's
    // own.
    ASSERT_TRUE(rides().SkateRPCStart);
    rides().PoziceSkatuVector = {3, 0, -4};
    rides().yRotaceSkate = 45;
    ok("call #Player sesednoutZeSkate2");
    seconds(0.25);
    engine::Object* board = any("Board1");  // the garden's "skate1", found at the start
    EXPECT_LT(glm::distance(board->position(), glm::vec3(3, 0, -4)), 0.01f);
    EXPECT_NEAR(board->euler_angles().y, 45, 0.5);
    // The place was received and not chosen here, so it is not sent on.
    EXPECT_TRUE(heard(root_ear_).empty());
}

// ---- Balls --------------------------------------------------------------------------------

TEST_F(Rides, BallsDownASlideAndIntoThePoolAdvanceTheirCounters) {
    garden();
    // The pool is called twice to show that each call counts and that the two counters are
    // separate.
    ok("call #Player BallSlide\ncall #Player BallFontana\ncall #Player BallFontana");
    EXPECT_EQ(counted(),
              (std::vector<std::string>{"ballActual", "ballPoolActual", "ballPoolActual"}));
}

// ---- Bad scene data -----------------------------------------------------------------------

TEST_F(Rides, MissingRideDataIsLoggedOnceAndThePlayGoesOn) {
    garden();
    // The slides' animator without the yellow slide's state.
    std::vector<engine::AnimState> states = slides()->states();
    // Works on a copy of the states, which takes effect when it is handed back below.
    std::erase_if(states, [](const engine::AnimState& s) { return s.name == "Zluta_skluzavka"; });
    slides()->set_states(states);
    face(0);
    // Tried twice: the second touch has to fail just as quietly, without logging again.
    for (int i = 0; i < 2; ++i) {
        touch("Zluta_skluzavka");
        leave();
    }
    EXPECT_FALSE(rides().skluzavka);
    EXPECT_EQ(slope(), 65.0f);
    EXPECT_EQ(logged("has no state \"Zluta_skluzavka\""), 1);

    // A seat standing alone: the pet sits where it is.
    for (int i = 0; i < 2; ++i) {
        touch("LoneSeat");
        EXPECT_EQ(root_->parent(), find("LoneSeat"));
        leave();
        // Gives the delayed standing up time to finish before the seat is touched again.
        seconds(0.2);
    }
    EXPECT_EQ(logged("has no carousel above it"), 1);

    // No skateboard buttons.
    ok("set #Player.kockaskript.skateTlacitka []");
    // With the button list empty, each round mounts and dismounts, so both buttons are missed
    // twice but logged once each.
    for (int i = 0; i < 2; ++i) {
        touch("Board1");
        ok("call #Player nasednoutNaSkate\ncall #Player sesednoutZeSkate");
        leave();
    }
    EXPECT_EQ(logged("missing the skateboard's mount button"), 1);
    EXPECT_EQ(logged("missing the skateboard's dismount button"), 1);
    EXPECT_FALSE(rides().naSkatu);
    // After the last dismount the board is back in the garden, so the missing buttons did not
    // leave it hidden.
    EXPECT_TRUE(find("Board1"));
}

}  // namespace
