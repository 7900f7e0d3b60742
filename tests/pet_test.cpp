// The pet on its feet in the sandbox: charging and releasing jumps, landing, running with its
// speed build-up, the way back after falling off the edge, pausing (the back key too), and
// dressing from the profile (hand-edited indexes included).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/input_commands.h"
#include "app/runner/physics_commands.h"
#include "app/runner/script_runner.h"
#include "app/runner/ui_commands.h"
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/joystick.h"
#include "game/pet/kockaskript.h"
#include "game/register_types.h"
#include "game_session.h"
#include "probe_components.h"

namespace {
namespace fs = std::filesystem;

// The sandbox is also listed under the names whose scene kind the pet reacts to, so those
// rules run against the real pet and floor.
constexpr const char* kPetCatalogue = R"({ "start": "sandbox", "scenes": {
    "sandbox": "sandbox.json", "market": "sandbox.json",
    "dum1MPZahrada": "sandbox.json", "kancelare": "sandbox.json" } })";

// Plays the sandbox scene frame by frame and checks the pet's state through its script component,
// its controller and the runner's script commands. SetUp builds the game session, and a test then
// sets any prefs it needs before calling load(), because the pet is dressed and given its scene
// rules during loading. load() fills pet_ and k_, so nothing may use them before it. After that,
// tests alternate ok() for script lines with frames() for exact stepping. The suites below are
// aliases of this one fixture, so a change here reaches jumping, running, pausing and dressing
// alike.
class PetTest : public ::testing::Test {
  protected:
    // One step of game time. Frame counts in the tests turn into seconds through it, so 60 frames
    // are one second.
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        game_ = std::make_unique<testkit::GameSession>(data_.dir());
        engine_ = &game_->engine();
        // Set before a scene is loaded, since the pause test expects a single-player level to
        // begin with its cool-down already running.
        engine_->prefs().set_int("single", 1);
    }
    // Runs script lines that must all succeed; returns what they printed.
    std::vector<std::string> ok(const std::string& script) { return game_->ok(script); }
    // Loads a scene and lets the pet settle on the floor.
    void load(const std::string& scene) {
        ok("load " + scene + "\nrun 0.5");
        // Looked up again on each load: a test that loads a second scene must not go on using
        // pointers into the first one.
        pet_ = engine_->world().find_with_tag("Player");
        ASSERT_NE(pet_, nullptr);
        k_ = pet_->get_component<game::kockaskript>();
        ASSERT_NE(k_, nullptr);
        ASSERT_NE(k_->controller(), nullptr);
        // The jump and speed checks assume a start from the floor, so a pet still falling after
        // the half second stops the setup here.
        ASSERT_TRUE(k_->controller()->is_grounded());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_->frame(kFrame);
    }
    engine::Object* find(const std::string& path) { return engine_->world().find(path); }

    // Declared ahead of game_ because members are built in this order and destroyed in reverse:
    // the data directory must exist before the session opens it and outlast the session.
    testkit::DataCopy data_{"pet", {}, kPetCatalogue};
    std::unique_ptr<testkit::GameSession> game_;
    // Borrowed from game_, which owns the engine. The two pointers below belong to the loaded
    // scene and are renewed by load().
    engine::Engine* engine_ = nullptr;
    engine::Object* pet_ = nullptr;
    game::kockaskript* k_ = nullptr;
};

// ---- Jumping ---------------------------------------------------------------------------------

using PetJump = PetTest;

// Holds the key with no release, so the launch has to come from the charge reaching its full
// value. The charge grows at 1.2 a second, giving 1 / 1.2 = 0.833 s, or 50 frames.
TEST_F(PetJump, HeldSpaceChargesFullyInAboutEightyThreeHundredthsThenJumpsByItself) {
    load("sandbox");
    ok("input key space down");
    int frames_to_jump = 0;
    // The 120-frame limit is two seconds, over twice the expected charge time, so a jump that does
    // not start fails the timing check instead of looping for ever.
    while (!k_->motion().skokk && frames_to_jump < 120) {
        frames(1);
        ++frames_to_jump;
    }
    const double seconds = frames_to_jump * kFrame;
    // The 0.04 s tolerance is a little over two frames: 48 to 52 frames pass, 53 (0.883 s) do not.
    EXPECT_NEAR(seconds, 1.0 / 1.2, 0.04);
    // Base speed 6, plus 5.2 for a full charge, plus the 2 that an uncharged release also gets,
    // makes 13.2.
    EXPECT_FLOAT_EQ(k_->motion().jumpSpeedNew, 6.0f + 5.2f + 2.0f);
    EXPECT_EQ(k_->motion().silaSkoku, 0.0f);
    EXPECT_EQ(ok("get #Player.kockaskript.skokSlider.value")[0], "0.0");

    // Still holding: no new charge while the jump is under way.
    const double start_y = pet_->position().y;
    // At about 13 units a second these ten frames lift the pet well past the 0.3 asked for, while
    // the key is still held.
    frames(10);
    EXPECT_GT(pet_->position().y, start_y + 0.3);
    EXPECT_EQ(k_->motion().silaSkoku, 0.0f);
    ok("input key space up");

    // The landing clears the jump and the launch speed returns to its base.
    for (int i = 0; i < 300 && k_->motion().skokk; ++i)
        frames(1);
    EXPECT_FALSE(k_->motion().skokk);
    EXPECT_FALSE(k_->motion().skokkk);
    EXPECT_FALSE(k_->motion().skakani);
    EXPECT_FLOAT_EQ(k_->motion().jumpSpeedNew, 6.0f);
    EXPECT_TRUE(k_->controller()->is_grounded());
    EXPECT_FALSE(k_->animation()->get_bool("skok"));
}

// Calls the release directly with no charge. Both names load the same scene file, so the
// difference between 6 + 2 = 8 and 6 + 1 = 7 can come only from the scene's name.
TEST_F(PetJump, ReleaseWithoutChargeLaunchesAtEightOrSevenInTheSupermarket) {
    struct Case {
        const char* scene;
        float launch;
    };
    for (const Case& c : {Case{"sandbox", 8.0f}, Case{"market", 7.0f}}) {
        SCOPED_TRACE(c.scene);
        load(c.scene);
        ok("call #Player skok");
        EXPECT_FLOAT_EQ(k_->motion().jumpSpeedNew, c.launch);
        EXPECT_EQ(ok("get #Player.animator.state")[0], "\"A_jump_start\"");
        frames(1);
        EXPECT_NEAR(k_->motion().moveDirection.y, c.launch, 0.1f);
        // Apex of a throw at v against 1.2 × gravity: v² / (2.4 g), within a frame's step.
        double top = pet_->position().y;
        // Tracks the highest point until the landing clears skokk, with four seconds as the limit.
        for (int i = 0; i < 240 && k_->motion().skokk; ++i) {
            frames(1);
            top = std::max(top, double(pet_->position().y));
        }
        // The peak can be compared with the bare formula because the floor is at height 0.
        // Launching at 8 instead of 7 raises it by 64 / 49, about 1.3 times.
        EXPECT_NEAR(top, c.launch * c.launch / (2.4 * k_->motion().gravity), 0.1);
        EXPECT_FALSE(k_->motion().skokk);
    }
}

// A press in the air must not launch again. It sets skakani and takes silaSkoku from the slider,
// while jumpSpeedNew keeps the value of the first jump.
TEST_F(PetJump, SecondPressInTheAirOnlyMarksJumpingAndCopiesTheSlider) {
    load("sandbox");
    ok("call #Player skok");
    frames(20);
    ASSERT_FALSE(k_->controller()->is_grounded());
    const float speed = k_->motion().jumpSpeedNew;
    // The slider gets a value it would not otherwise have and skakani is forced to false, so the
    // checks below can pass only if this call changed them.
    ok("set #Player.kockaskript.skokSlider.value 0.4\n"
       "set #Player.kockaskript.skakani false\n"
       "call #Player skok");
    EXPECT_TRUE(k_->motion().skakani);
    EXPECT_FLOAT_EQ(k_->motion().silaSkoku, 0.4f);
    EXPECT_FLOAT_EQ(k_->motion().jumpSpeedNew, speed);
    // And charging in the air does nothing.
    ok("call #Player zacatekSkok");
    EXPECT_FLOAT_EQ(k_->motion().silaSkoku, 0.4f);
}

// Gravity must not add up while the pet stands. If it did, the vertical speed would grow with each
// frame on the ground and the pet would leave an edge already falling fast.
TEST_F(PetJump, GroundedPetIsPressedDownAtTwoNotAccumulating) {
    load("sandbox");
    for (int i = 0; i < 30; ++i) {
        frames(1);
        ASSERT_FLOAT_EQ(k_->motion().moveDirection.y, -2.0f) << "frame " << i;
    }
    EXPECT_NEAR(pet_->position().y, 0.0, 0.05);
}

// Both calls come before the next frame, so the pet has had no time to land. skok3 drops the lock,
// skakani and the extra launch speed, but skokk stays set until the landing.
TEST_F(PetJump, ClearingTheLockKeepsTheJumpUnderWay) {
    load("sandbox");
    ok("call #Player skok\ncall #Player skok3");
    EXPECT_FALSE(k_->motion().skokkk);
    EXPECT_FALSE(k_->motion().skakani);
    EXPECT_TRUE(k_->motion().skokk);
    EXPECT_FLOAT_EQ(k_->motion().jumpSpeedNew, 6.0f);
}

// ---- Running ---------------------------------------------------------------------------------

using PetRun = PetTest;

// The multiplier changes by 0.6 a second, 0.01 a frame. From 1.0 it reaches 1.6 after 60 frames
// and its ceiling of 2.7 after 1.7 / 0.6 = 2.83 s, which is 170 frames.
TEST_F(PetRun, SpeedBuildsFromOneToTwoPointSevenAndBackAtTheSameRate) {
    load("sandbox");
    EXPECT_FLOAT_EQ(k_->motion().speedCoefficient, 1.0f);
    const glm::vec3 start = pet_->position();
    ok("input axis Vertical 1");
    frames(60);  // one second
    EXPECT_NEAR(k_->motion().speedCoefficient, 1.6f, 0.02f);
    EXPECT_TRUE(k_->motion().movement);
    EXPECT_EQ(ok("get #Player.animator.state")[0], "\"A_run\"");
    // Holds while the product is under the animation's ceiling: here 0.8 × 1.6 = 1.28.
    EXPECT_NEAR(k_->animation()->speed, 0.8f * k_->motion().speedCoefficient, 0.02f);
    frames(110);  // 2.83 s in all
    EXPECT_FLOAT_EQ(k_->motion().speedCoefficient, 2.7f);
    // 0.8 × 2.7 would be 2.16, so this shows the animation speed capped at 1.6, a value it reaches
    // once the multiplier is 2.
    EXPECT_FLOAT_EQ(k_->animation()->speed, 1.6f);
    // The pet ran forward along its own heading, on the floor.
    const glm::vec3 moved = pet_->position() - start;
    EXPECT_GT(moved.z, 3.0f);
    EXPECT_NEAR(moved.x, 0.0f, 0.05f);
    EXPECT_NEAR(pet_->position().y, 0.0f, 0.05f);

    // At 0.6 or below the multiplier decays to 1 and stays.
    ok("input axis Vertical 0.6");
    frames(60);
    // One second of decay takes 2.7 down to 2.1.
    EXPECT_NEAR(k_->motion().speedCoefficient, 2.1f, 0.02f);
    frames(120);
    // Two more seconds would bring 2.1 to 0.9, so an exact 1.0 shows the lower limit at work.
    EXPECT_FLOAT_EQ(k_->motion().speedCoefficient, 1.0f);
    EXPECT_FLOAT_EQ(k_->animation()->speed, 0.8f);

    ok("input axis Vertical 0");
    // The animator is given a second frame to follow the stopped movement into its idle state.
    frames(2);
    EXPECT_FALSE(k_->motion().movement);
    EXPECT_EQ(ok("get #Player.animator.state")[0], "\"A_idle\"");
}

TEST_F(PetRun, TheStickTurnsThePetAndTheControllerNeverDoes) {
    load("sandbox");
    ok("input axis Horizontal 1\nrun 1\ninput axis Horizontal 0");
    // The joystick turns the parent; the pet's forward follows it.
    const glm::vec3 f = pet_->forward();
    // With x as the first argument the angle is measured from +z towards +x, so 0 is the starting
    // heading and 90 faces along +x.
    EXPECT_NEAR(std::atan2(f.x, f.z) * 180.0 / M_PI, 90.0, 3.0);
    ok("input axis Vertical 1\nrun 1");
    EXPECT_GT(pet_->position().x, 1.0f);
}

// A second of left turn from the starting heading points the pet along -x. The stick is centred
// before the run so that the heading stays put.
TEST_F(PetRun, TheWallStopsThePet) {
    load("sandbox");
    ok("teleport #Player -3 0 0\n"
       "input axis Horizontal -1\nrun 1\ninput axis Horizontal 0\n"
       "input axis Vertical 1\nrun 3");
    // The wall's face is at x = -3.85; the controller's radius keeps the pet off it.
    EXPECT_GT(pet_->position().x, -3.85f);
    // The pet set off from x = -3, so this upper bound proves that it really ran up to the wall
    // and did not stop short.
    EXPECT_LT(pet_->position().x, -3.5f);
    EXPECT_TRUE(k_->controller()->is_grounded());
}

// Lines up a trigger zone, a solid bench and a loose crate along +z, the way the pet runs, and
// reads the contacts from a probe on the pet's own object. That object hangs below the parent that
// carries the heading.
TEST_F(PetRun, TriggersAndBumpsReachTheModelObject) {
    load("sandbox");
    auto* log = pet_->add_component<probe::ContactLog>();
    engine::Object* zone = engine_->world().create_object("Zone");
    zone->set_position({0.0f, 0.5f, 2.0f});
    zone->set_local_scale({2.0f, 1.0f, 0.5f});
    // The zone covers z from 1.75 to 2.25 across the pet's path, so the pet meets it first.
    zone->add_component<engine::BoxCollider>()->set_is_trigger(true);
    engine::Object* box = engine_->world().create_object("Crate");
    box->set_position({0.0f, 0.2f, 4.0f});
    box->set_local_scale(glm::vec3(0.4f));
    box->add_component<engine::BoxCollider>();
    // A light body that is free to move. Its 0.4 cube starts centred at 0.2, resting on the floor.
    box->add_component<engine::Rigidbody>()->set_mass(0.5f);
    engine::Object* bench = engine_->world().create_object("Bench");
    // Covers x from 0.1 to 1.1, just beside the centre line, so the pet brushes past it and can
    // still reach the crate.
    bench->set_position({0.6f, 0.3f, 3.0f});
    bench->set_local_scale({1.0f, 0.6f, 0.5f});
    bench->add_component<engine::BoxCollider>();
    ok("input axis Vertical 1\nrun 2.5");
    // The bench's collider is not set as a trigger, yet its contacts are expected as trigger
    // messages. Comparing the whole list also demands exactly one enter and one exit, in that
    // order.
    EXPECT_EQ(log->about("Bench"),
              (std::vector<std::string>{"trigger enter Bench", "trigger exit Bench"}));
    EXPECT_EQ(log->about("Zone"),
              (std::vector<std::string>{"trigger enter Zone", "trigger exit Zone"}));
    const auto bumps = log->about("Crate");
    ASSERT_FALSE(bumps.empty());
    EXPECT_EQ(bumps.front(), "collision enter Crate");
    // The pet pushed the crate along instead of passing through it.
    EXPECT_GT(box->position().z, 4.2f);
}

TEST_F(PetRun, TheHelpWindowSaysHowToPlayAndPutsThePetBack) {
    load("sandbox");
    EXPECT_NE(ok("gui-texts")[0].find("BACK TO START"), std::string::npos);
    ok("input axis Vertical 1\nrun 1\ninput axis Vertical 0");
    ASSERT_GT(pet_->position().z, 1.0f);
    ok("gui-click BACK TO START\nrun 0.2");
    EXPECT_NEAR(glm::length(pet_->position()), 0.0f, 0.05f);
}

// The two cases leave different things to reset: the run has built up speedCoefficient, and the
// jump has raised jumpSpeedNew to 8 with its flags set.
TEST_F(PetRun, FallingOffTheEdgeBringsThePetBackToItsStartAtRest) {
    struct Case {
        const char* what;
        const char* script;  // what sends the pet over the edge
    };
    const Case cases[] = {
        {"running off the end of the ground", "input axis Vertical 1"},
        {"put out beyond it in mid-jump", "call #Player skok\nframes 2\nteleport #Player 13 1 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load("sandbox");
        const glm::quat heading = pet_->parent()->rotation();
        // Reading the log empties it, so the later reading holds just what was logged from here
        // on.
        ok("log\n" + std::string(c.script));
        float lowest = 0.0f;
        bool back = false;
        // Allows eight seconds for the run to the edge, the fall and the return.
        for (int i = 0; i < 8 * 60 && !back; ++i) {
            frames(1);
            lowest = std::min(lowest, pet_->position().y);
            // The pet begins at the origin, so being near it counts only after it has dropped
            // below -1. Without that condition the loop would end on its first frame.
            back = lowest < -1.0f && glm::length(pet_->position()) < 0.1f;
        }
        ASSERT_TRUE(back) << "the pet fell to " << lowest << " and is at z "
                          << pet_->position().z;
        ok("input axis Vertical 0");
        // Checked before another frame runs, because standing on the ground would set the vertical
        // speed to -2 again.
        EXPECT_EQ(k_->motion().moveDirection, glm::vec3(0.0f));
        EXPECT_FALSE(k_->motion().skokk);
        EXPECT_FALSE(k_->motion().skokkk);
        EXPECT_FLOAT_EQ(k_->motion().jumpSpeedNew, 6.0f);
        EXPECT_FLOAT_EQ(k_->motion().speedCoefficient, 1.0f);
        // The dot product of two equal unit quaternions is 1, so this says the parent has its old
        // heading back.
        EXPECT_NEAR(glm::dot(pet_->parent()->rotation(), heading), 1.0f, 1e-4f);
        const std::vector<std::string> log = ok("log");
        EXPECT_NE(log[0].find("fell below the level"), std::string::npos) << log[0];
        // It stands there again, and only one fall was counted.
        frames(30);
        EXPECT_TRUE(k_->controller()->is_grounded());
        EXPECT_NEAR(glm::length(pet_->position()), 0.0f, 0.05f);
        // An empty log after half a second more means that the return did not set off a second
        // fall.
        EXPECT_EQ(ok("log")[0], "[]");
    }
}

// ---- Pause -----------------------------------------------------------------------------------

using PetPause = PetTest;

TEST_F(PetPause, PausingTwiceRestoresTimeAndControlsAndOnlyTheFirstStartsTheCoolDown) {
    load("sandbox");
    EXPECT_TRUE(k_->level_end().Reklama);  // a single-player level starts with the cool-down running
    // Longer than the cool-down, which has to run out first so that the pause below can be seen to
    // start it afresh.
    ok("run 31");
    EXPECT_FALSE(k_->level_end().Reklama);

    auto shown = [&](const char* path) { return ok(std::string("shown ") + path)[0]; };
    ok("call #Player pauza");
    EXPECT_TRUE(k_->motion().pauzaBool);
    EXPECT_EQ(ok("timescale")[0], "0.0");
    EXPECT_TRUE(k_->level_end().Reklama);
    EXPECT_EQ(shown("UIRoot/PauseWindow"), "true");
    EXPECT_EQ(shown("UIRoot/Controls/PauseButton"), "false");
    EXPECT_EQ(shown("UIRoot/Controls/Joystick"), "false");
    EXPECT_EQ(shown("UIRoot/Controls/JumpButton"), "false");
    // Nothing moves while paused, and the cool-down waits in game time.
    const glm::vec3 before = pet_->position();
    // 40 s is more than the 31 s that ended the cool-down before, so the flag staying set shows
    // that stopped time holds it.
    ok("input axis Vertical 1\nrun 40\ninput axis Vertical 0");
    EXPECT_EQ(pet_->position(), before);
    EXPECT_TRUE(k_->level_end().Reklama);

    ok("call #Player pauza");
    EXPECT_FALSE(k_->motion().pauzaBool);
    EXPECT_EQ(ok("timescale")[0], "1.0");
    EXPECT_EQ(shown("UIRoot/PauseWindow"), "false");
    EXPECT_EQ(shown("UIRoot/Controls/PauseButton"), "true");
    EXPECT_EQ(shown("UIRoot/Controls/Joystick"), "true");
    EXPECT_EQ(shown("UIRoot/Controls/JumpButton"), "true");

    // Lets the cool-down restarted by the first pause run out, then pauses and resumes again: the
    // flag must stay clear this time.
    ok("run 31\ncall #Player pauza\ncall #Player pauza");
    EXPECT_FALSE(k_->level_end().Reklama);
    EXPECT_EQ(ok("timescale")[0], "1.0");
}

TEST_F(PetPause, EscapeClosesTheOpenWindowFirstThenPausesAndResumesLikeTheButtons) {
    load("sandbox");
    // Both key events arrive before the single frame that handles them, so each call stands for
    // one tap.
    auto press = [&] { ok("input key escape down\ninput key escape up\nframes 1"); };
    auto help_shown = [&] { return ok("gui-texts")[0].find("BACK TO START") != std::string::npos; };
    ASSERT_TRUE(help_shown());

    press();  // a press and release between two frames is one back event
    EXPECT_FALSE(help_shown());
    EXPECT_FALSE(k_->motion().pauzaBool) << "the window took the key";

    // With the window gone, the same key now reaches the pause. It must also be read while time
    // stands still, or the press that follows could not resume the game.
    press();
    EXPECT_TRUE(k_->motion().pauzaBool);
    EXPECT_EQ(ok("timescale")[0], "0.0");
    EXPECT_EQ(ok("shown UIRoot/PauseWindow")[0], "true");
    // Held down, the key acts once.
    ok("input key escape down\nframes 3");
    EXPECT_FALSE(k_->motion().pauzaBool);
    EXPECT_EQ(ok("timescale")[0], "1.0");
    EXPECT_EQ(ok("shown UIRoot/Controls/PauseButton")[0], "true");
    ok("input key escape up\nframes 1");
    EXPECT_FALSE(k_->motion().pauzaBool);

    // Once the level's end has hidden the controls there is no pause to go to.
    ok("set UIRoot/Controls.active false");
    press();
    EXPECT_FALSE(k_->motion().pauzaBool);
    EXPECT_EQ(ok("timescale")[0], "1.0");
}

// ---- Dressing and scene kinds ----------------------------------------------------------------

using PetDress = PetTest;

// The prefs are written before loading because that is when they are applied. 33, 25 and 16 are
// the last entries of their lists, so the upper limits are covered along with an ordinary value
// and 0.
TEST_F(PetDress, StoredIndexesShowOneAccessoryOfEachKind) {
    ok("pref set cepice int 5\npref set brejle int 33\npref set flags int 0\n"
       "pref set collar int 25\npref set pendant int 16\npref set skin int 8");
    load("sandbox");
    const char* groups[] = {"Head/Hats", "Head/Glasses", "Flags", "Collars", "Pendants"};
    // In the order of the groups above. 0 for the flags is an entry too, the one for nothing worn,
    // so that group also has exactly one active child.
    const int wanted[] = {5, 33, 0, 25, 16};
    for (int g = 0; g < 5; ++g) {
        engine::Object* group = pet_->find_child(groups[g]);
        ASSERT_NE(group, nullptr) << groups[g];
        int shown = 0;
        for (std::size_t i = 0; i < group->children().size(); ++i)
            if (group->children()[i]->active_self()) {
                // Counts each child's own active flag, so two entries left on, or none, both fail
                // the check below.
                ++shown;
                EXPECT_EQ(int(i), wanted[g]) << groups[g];
            }
        EXPECT_EQ(shown, 1) << groups[g];
    }
    EXPECT_EQ(pet_->get_component<engine::MeshRenderer>()->main_texture, "pet_coat_8");
    // UIRoot left the pet for the scene's top level.
    EXPECT_EQ(find("UIRoot")->parent(), nullptr);
}

TEST_F(PetDress, HandEditedIndexesOutsideTheListsShowNothingAndAreLoggedOnce) {
    // Hats end at 17 and skins at 8, so 40, -3 and 9 all lie outside. The glasses index is valid
    // and shows that bad neighbours do not stop it. The closing log command empties what was
    // logged earlier.
    ok("pref set cepice int 40\npref set collar int -3\npref set skin int 9\n"
       "pref set brejle int 2\nlog");
    load("sandbox");
    // The last hat staying hidden shows that 40 is not pulled back to the nearest valid index.
    EXPECT_FALSE(pet_->find_child("Head/Hats/Hat17")->active_self());
    EXPECT_TRUE(pet_->find_child("Head/Glasses/Glasses2")->active_self());
    // Includes entry 0, so a negative index does not fall back to nothing worn either.
    for (engine::Object* c : pet_->find_child("Collars")->children())
        EXPECT_FALSE(c->active_self());
    EXPECT_EQ(pet_->get_component<engine::MeshRenderer>()->main_texture, "");
    std::vector<std::string> log = ok("log");
    ASSERT_EQ(log.size(), 1u);
    // The log is printed as quoted strings, so the quotes round a pref name appear with a
    // backslash, and the patterns must carry it as well.
    for (const char* kind : {"\\\"cepice\\\" 40", "\\\"collar\\\" -3", "\\\"skin\\\" 9"}) {
        std::size_t n = 0;
        // Searching on from one past each hit counts repeats, so a message logged twice gives 2
        // and fails.
        for (std::size_t at = log[0].find(kind); at != std::string::npos;
             at = log[0].find(kind, at + 1))
            ++n;
        EXPECT_EQ(n, 1u) << kind << " in " << log[0];
    }
    // The level goes on.
    ok("input axis Vertical 1\nrun 1");
    EXPECT_GT(pet_->position().z, 0.5f);
}

// One clothes index picks two textures, clothes and socks, on the second model. The pref is still
// 2 for the second load, so the first model is seen to ignore it.
TEST_F(PetDress, SecondModelWearsClothesAndTheFirstLeavesBlendTexturesAlone) {
    ok("pref set typKocky int 1\npref set clothes int 2\npref set skin int 3");
    load("sandbox");
    auto* r = pet_->get_component<engine::MeshRenderer>();
    EXPECT_EQ(r->texture("_BlendTex1"), "pet2_clothes_2");
    EXPECT_EQ(r->texture("_BlendTex2"), "pet2_socks_2");
    EXPECT_EQ(r->main_texture, "pet2_coat_3");

    ok("pref set typKocky int 0");
    load("sandbox");
    // Fetched again because the reload brought a new pet and the old renderer pointer went with
    // the old scene.
    r = pet_->get_component<engine::MeshRenderer>();
    EXPECT_EQ(r->texture("_BlendTex1"), "");
    EXPECT_EQ(r->main_texture, "pet_coat_3");
}

// The scene names share one file, so each difference checked here follows from the name. The
// quality level is set before loading, as the supermarket's rules depend on it: level 5 keeps
// shadows to 20, level 2 turns them off.
TEST_F(PetDress, SceneKindsSetTheirFlagsAndTheGardenReshapesTheController) {
    load("kancelare");
    EXPECT_TRUE(k_->kancly);
    EXPECT_FALSE(k_->market);
    EXPECT_FLOAT_EQ(engine_->quality().shadow_distance(), 40.0f);

    engine_->quality().set_level(5);
    load("market");
    EXPECT_TRUE(k_->market);
    // The pet keeps the level it found on loading.
    EXPECT_EQ(k_->qualityLevel, 5);
    EXPECT_FLOAT_EQ(engine_->quality().shadow_distance(), 20.0f);
    EXPECT_FLOAT_EQ(engine_->quality().lod_bias(), 1.2f);
    engine_->quality().set_level(2);
    load("market");
    EXPECT_FLOAT_EQ(engine_->quality().shadow_distance(), 0.0f);

    load("dum1MPZahrada");
    EXPECT_TRUE(k_->zahrada);
    // The garden replaces the controller's slope limit, height and centre together, and also
    // changes the joystick's vertical speed.
    EXPECT_FLOAT_EQ(k_->controller()->slope_limit(), 65.0f);
    EXPECT_FLOAT_EQ(k_->controller()->height(), 0.45f);
    EXPECT_EQ(k_->controller()->center(), glm::vec3(0.0f, 0.2f, 0.02f));
    EXPECT_FLOAT_EQ(engine_->input().get_axis("Vertical"), 0.0f);
    EXPECT_FLOAT_EQ(k_->motion().joystick->vertical_speed, 1.2f);
}

}  // namespace
