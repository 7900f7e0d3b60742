// The animator: the authored text forms, transitions on parameters and on state ends, play by
// name, speed and time scale, root motion, timed events, disabling, and scenes refused for
// bad animation data.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "animated_scene.h"
#include "engine/anim/anim_clip.h"
#include "engine/anim/anim_parameter.h"
#include "engine/anim/anim_state.h"
#include "engine/anim/anim_transition.h"
#include "engine/anim/animator.h"
#include "engine/anim/pose_rule.h"

namespace {
using animated::PetScene;
using engine::Animator;
using engine::Object;

// ---- Text forms ----

struct TextCase {
    // Must be one of these five words exactly: the test compares it with each in turn to choose
    // the parser, so a row with another word would check nothing.
    const char* kind;  // state, transition, parameter, clip, pose
    const char* text;
    const char* error;  // nullptr: must parse; otherwise a part of the reason
};

// Parses `text` as `kind`; a good text must read back the same after printing.
template <class T>
void check_text(const TextCase& c) {
    T parsed;
    std::string error;
    const bool ok = T::parse(c.text, parsed, error);
    // A refused text must both return false and give the expected reason. The match is on a
    // substring, so the rest of the message may be reworded freely. The return skips the printing
    // step, which only has a meaning for a text that parsed.
    if (c.error) {
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        return;
    }
    // ASSERT in a helper returns from the helper alone, so the caller's loop still goes on to the
    // next row after a failure here.
    ASSERT_TRUE(ok) << error;
    T again;
    ASSERT_TRUE(T::parse(parsed.to_text(), again, error)) << parsed.to_text() << ": " << error;
    // The values are compared, not the strings, so to_text may order or format settings
    // differently from the row as long as parsing it gives an equal value.
    EXPECT_EQ(again, parsed) << parsed.to_text();
}

// The rows pair up around the limits. An event time of 1 is accepted and 0 refused; a layer must
// be whole, and 32 is too high. A transition may start from * but must name a state as its target,
// and it needs a condition or an exit time. Names with spaces go in quotes, and "on" is still a
// valid parameter name although transitions use the word.
const TextCase kTexts[] = {
    {"state", "A_run loop length=0.8", nullptr},
    {"state", "\"A_idle 0\" loop length=2", nullptr},
    {"state", "Zluta layer=1 speed=0.5 velocity=0,-1,2 turn=-30 event=0.5:bump event=1:x", nullptr},
    {"state", "", "needs a name"},
    {"state", "A length=0", "bad value in \"length=0\""},
    {"state", "A layer=1.5", "bad value"},
    {"state", "A layer=32", "bad value"},
    {"state", "A speed=-1", "bad value"},
    {"state", "A velocity=1,2", "bad value"},
    {"state", "A event=0:x", "bad value"},
    {"state", "A event=0.5:", "bad value"},
    {"state", "A fast", "unknown word \"fast\""},
    {"state", "A colour=red", "unknown setting \"colour\""},
    {"state", "\"A loop", "unterminated quote"},
    {"transition", "* -> A_jump_start when skok", nullptr},
    {"transition", "A_jump_start -> A_jump_idle on end", nullptr},
    {"transition", "A -> B at 0.75 when x > 0.5 and y < -1 and !z", nullptr},
    {"transition", "\"A_idle 0\" -> B when flag", nullptr},
    {"transition", "A B", "FROM -> TO"},
    {"transition", "A -> *", "must be a state"},
    {"transition", "A -> B", "a condition or an exit time"},
    {"transition", "A -> B on", "followed by end"},
    {"transition", "A -> B at -1", "normalised time"},
    {"transition", "A -> B when", "a condition is missing"},
    {"transition", "A -> B when x or y", "joined with \"and\""},
    {"transition", "A -> B when x > big", "\"big\" is not a number"},
    {"transition", "A -> B when and", "a condition is missing"},
    {"transition", "A -> B when x and", "a condition is missing"},
    {"parameter", "bool skok", nullptr},
    {"parameter", "bool on true", nullptr},
    {"parameter", "float inputV -0.5", nullptr},
    {"parameter", "int x", "\"bool NAME"},
    {"parameter", "bool", "\"bool NAME"},
    {"parameter", "bool x maybe", "bad default \"maybe\""},
    {"parameter", "float x fast", "bad default \"fast\""},
    {"clip", "Sitidle loop length=2", nullptr},
    {"clip", "\"Work computer\" clamp length=3", nullptr},
    {"clip", "", "needs a name"},
    {"clip", "A length=-1", "above 0"},
    {"clip", "A bounce", "unknown word \"bounce\""},
    {"pose", "A_run Legs/FrontLeft rotate x 35 swing cycles=2 phase=0.5", nullptr},
    {"pose", "\"A_idle 0\" Body move y -0.08 ramp", nullptr},
    {"pose", "A Leg rotate z 10 hold", nullptr},
    {"pose", "A Leg rotate", "STATE PATH"},
    {"pose", "A ../Leg rotate x 3", "path to a child"},
    {"pose", "A . rotate x 3", "path to a child"},
    {"pose", "A /Dog/Leg rotate x 3", "path to a child"},
    {"pose", "A Leg//Foot rotate x 3", "path to a child"},
    {"pose", "A Leg spin x 3", "neither rotate nor move"},
    {"pose", "A Leg rotate w 3", "x, y or z"},
    {"pose", "A Leg rotate x lots", "\"lots\" is not a number"},
    {"pose", "A Leg rotate x 3 cycles=0", "above 0"},
    {"pose", "A Leg rotate x 3 wobble", "unknown word \"wobble\""},
};

TEST(AnimText, EveryFormReadsBackAndBadTextsSayWhy) {
    for (const TextCase& c : kTexts) {
        // Names the row in the output of a failure inside check_text, which would otherwise show
        // the same source line for all of them.
        SCOPED_TRACE(std::string(c.kind) + ": " + c.text);
        // Made a std::string so that == compares the characters; on the bare const char* it would
        // compare addresses.
        const std::string kind = c.kind;
        if (kind == "state") check_text<engine::AnimState>(c);
        if (kind == "transition") check_text<engine::AnimTransition>(c);
        if (kind == "parameter") check_text<engine::AnimParameter>(c);
        if (kind == "clip") check_text<engine::AnimClip>(c);
        if (kind == "pose") check_text<engine::PoseRule>(c);
    }
}

// ---- The pet's animator ----

class AnimatorTest : public PetScene {
  protected:
    // Looked up by path at each call and dereferenced unchecked, so the pet scene must hold an
    // Animator on both Pet and Pet/Model.
    Animator& model() { return *animated::comp<Animator>(w(), "Pet/Model"); }
    Animator& parent() { return *animated::comp<Animator>(w(), "Pet"); }
};

TEST_F(AnimatorTest, StartsOnEachLayersFirstStateWithParameterDefaults) {
    EXPECT_EQ(model().state_name(0), "A_idle");
    EXPECT_EQ(model().state_name(1), "Wag");
    // The scene has layers 0 and 1; asking for one past the last gives an empty name instead of
    // failing.
    EXPECT_EQ(model().state_name(2), "");
    EXPECT_EQ(model().layer_count(), 2);
    EXPECT_FALSE(model().get_bool("pohyb"));
    EXPECT_EQ(model().parameter("inputV"), engine::Value(0.0f));
    EXPECT_EQ(model().parameter("skok"), engine::Value(false));
    // An unknown name gives an empty optional, which tells it apart from a parameter that exists
    // and is false or 0.
    EXPECT_FALSE(model().parameter("nope").has_value());
    // SetUp has already run one frame of 1/60 s, so the time is 0.01667 / 2 = 0.00833 and not 0.
    EXPECT_NEAR(model().normalized_time(0), (1.0 / 60) / 2, 1e-6);  // one frame of a 2 s state
}

TEST_F(AnimatorTest, TransitionsFollowParametersAndStateEnds) {
    struct Step {
        const char* param;
        float value;  // bools: 0 or 1
        int frames;   // of 0.1 s after setting it
        const char* state;
    };
    // The order matters: a row starts from the state and parameters the rows before it left. The
    // frame that enters A_jump_start adds no time to it, so the next two frames bring it to 0.2 s
    // and the one after to 0.3 s. JumpDown stays set through the last row, where clearing skok
    // lets the state go back to A_idle.
    const Step steps[] = {
        {"pohyb", 1, 1, "A_run"},
        {"pohyb", 0, 1, "A_idle"},
        {"inputV", 0.6f, 1, "A_idle"},  // strictly above 0.6
        {"inputV", 0.61f, 1, "A_run"},
        {"inputV", 0, 1, "A_idle"},
        {"skok", 1, 1, "A_jump_start"},
        {"skok", 1, 2, "A_jump_start"},     // 0.2 s of a 0.3 s state
        {"skok", 1, 1, "A_jump_idle"},      // the third 0.1 s frame reaches its end
        {"JumpDown", 1, 2, "A_jump_idle"},  // skok still holds it
        {"skok", 0, 1, "A_idle"},
    };
    // Puts the idle back to time 0, dropping the frame that SetUp ran.
    model().play("A_idle", 0, 0.0f);
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.param) + " " + std::to_string(s.value));
        // The parameter's own type chooses the setter, because a setter of the wrong kind returns
        // false. The optional is dereferenced unchecked, so a row must name a parameter the scene
        // declares.
        if (model().parameter(s.param)->type() == engine::ValueType::Bool)
            EXPECT_TRUE(model().set_bool(s.param, s.value != 0));
        else
            EXPECT_TRUE(model().set_float(s.param, s.value));
        for (int i = 0; i < s.frames; ++i)
            e().frame(0.1);
        // Checked after the last frame of the row, so states passed through on the way are not
        // seen.
        EXPECT_EQ(model().state_name(0), s.state);
    }
}

TEST_F(AnimatorTest, PlayByNameLayerAndNormalisedTime) {
    ASSERT_TRUE(model().play("A_eat"));
    EXPECT_EQ(model().state_name(0), "A_eat");
    EXPECT_EQ(model().normalized_time(0), 0.0f);
    e().frame(0.5);
    ASSERT_TRUE(model().play("A_eat"));  // already playing: keeps its time
    // The 0.5 s frame took the 1 s state to 0.5, and the second play without a time left it there.
    // Giving a time, as the next call does, is what forces a restart.
    EXPECT_NEAR(model().normalized_time(0), 0.5, 1e-6);
    ASSERT_TRUE(model().play("A_eat", -1, 0.0f));  // restarts
    EXPECT_EQ(model().normalized_time(0), 0.0f);

    // Layer -1 finds the state's own layer and leaves layer 0 alone.
    model().play("Wag", 1, 0.5f);
    // Wag was just put at 0.5, so reading 0 afterwards proves that this call found layer 1 by the
    // state's name.
    ASSERT_TRUE(model().play("Wag", -1, 0.0f));
    EXPECT_EQ(model().normalized_time(1), 0.0f);
    EXPECT_EQ(model().state_name(0), "A_eat");

    // Past the end: a state that does not loop holds its last pose and takes its end
    // transition at the next step.
    ASSERT_TRUE(model().play("A_jump_start", -1, 3.0f));
    // The start time of 3 lies past the end, and the pose is taken at 1, the end of the state.
    EXPECT_EQ(model().pose_time(0), 1.0f);
    e().frame(1.0 / 60);
    EXPECT_EQ(model().state_name(0), "A_jump_idle");

    // Unknown names and kinds fail and say so once per name.
    const std::size_t log = engine::Log::count();
    // Wag exists, but on layer 1, so naming layer 0 must fail. The call is repeated to show that
    // the second failure adds no log line.
    EXPECT_FALSE(model().play("Wag", 0));
    EXPECT_FALSE(model().play("Wag", 0));
    EXPECT_FALSE(model().set_bool("inputV", true));
    EXPECT_FALSE(model().set_float("nope", 1));
    EXPECT_FALSE(model().get_bool("nope"));
    // Reading a parameter as the wrong kind gives 0 and logs nothing: the three lines expected
    // below all come from play and the two setters.
    EXPECT_EQ(model().get_float("skok"), 0.0f);
    EXPECT_EQ(model().state_name(0), "A_jump_idle");
    const auto lines = engine::Log::since(log);
    // ASSERT, not EXPECT, because the checks below index three lines and would read past the end
    // of a shorter list.
    ASSERT_EQ(lines.size(), 3u) << testing::PrintToString(lines);
    EXPECT_NE(lines[0].find("no state \"Wag\" on layer 0"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("no bool parameter \"inputV\""), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("no float parameter \"nope\""), std::string::npos) << lines[2];
}

TEST_F(AnimatorTest, SpeedAndTimeScaleSetHowFastStatesPlay) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float speed, time_scale, expected;  // normalised time of the 2 s idle after 1 s
    };
    // Expected time is speed * time scale * 1 s / 2 s: speed 2 at scale 0.5 gives 0.5, and speed
    // 0.5 at scale 1 gives 0.25. A negative or NaN speed counts as 0, so the state neither runs
    // backwards nor takes on a NaN time.
    const Case cases[] = {
        {1, 1, 0.5f}, {0.5f, 1, 0.25f}, {2, 0.5f, 0.5f}, {-1, 1, 0}, {nan, 1, 0}, {1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.speed) + " at time scale " + std::to_string(c.time_scale));
        model().play("A_idle", 0, 0.0f);
        model().speed = c.speed;
        e().time().set_time_scale(c.time_scale);
        // The helper counts unscaled time, so the loop still ends after ten frames when the time
        // scale is 0.
        animated::run(e(), 1.0, 0.1);
        EXPECT_NEAR(model().normalized_time(0), c.expected, 1e-5);
        EXPECT_EQ(model().state_name(0), "A_idle");
    }
    // Paused, parameters still switch states; only time stands still.
    model().set_bool("pohyb", true);
    // Relies on the last case having left the time scale at 0. The state changes in this frame,
    // and the new one stays at time 0.
    e().frame(0.1);
    EXPECT_EQ(model().state_name(0), "A_run");
    EXPECT_EQ(model().normalized_time(0), 0.0f);
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectOnlyWhileOnAndUntilTheStateEnds) {
    Object* pet = obj("Pet");
    struct Case {
        bool apply;
        float yaw;  // the pet's heading before the slide
        float time_scale;
        glm::vec3 after_1s, after_3s;
    };
    // The second row traced: from 0,1,0 at 0,-1,2 per second, one second gives 0,0,2. After three
    // seconds only the 2 s of the slide count, giving 0,-1,4. With a yaw of 90 the same forward
    // motion goes along world x, while the fall stays on y.
    const Case cases[] = {
        {false, 0, 1, {0, 1, 0}, {0, 1, 0}},
        {true, 0, 1, {0, 0, 2}, {0, -1, 4}},   // 0,-1,2 per second for the 2 s slide
        {true, 90, 1, {2, 0, 0}, {4, -1, 0}},  // in the pet's own axes
        {true, 0, 0, {0, 1, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "apply " << c.apply << " yaw " << c.yaw);
        // Position, heading and state time are all set again for each case, since the case before
        // may have moved the pet and left the slide at its end.
        pet->set_position({0, 1, 0});
        pet->set_euler_angles({0, c.yaw, 0});
        parent().apply_root_motion = c.apply;
        e().time().set_time_scale(c.time_scale);
        parent().play("Zluta_skluzavka", 0, 0.0f);
        animated::run(e(), 1.0, 0.1);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(pet->position()[k], c.after_1s[k], 1e-4) << k;
        // Adds to the first second, making three in all, one more than the slide lasts; motion
        // that went on past its end would show here.
        animated::run(e(), 2.0, 0.1);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(pet->position()[k], c.after_3s[k], 1e-4) << k;
    }
    // A turning state turns about world up, right for positive degrees, for its length only.
    e().time().set_time_scale(1);
    pet->set_euler_angles({0, 0, 0});
    // Needs apply_root_motion still on from the last case, and the time scale restored above, or
    // the pet would not turn.
    parent().play("Spin", 0, 0.0f);
    animated::run(e(), 1.5, 0.1);
    const glm::vec3 fwd = pet->forward();
    // Forward is +z at yaw 0, so a quarter turn to the right must leave it on +x. A turn to the
    // left would give -1.
    EXPECT_NEAR(fwd.x, 1, 1e-4);
    EXPECT_NEAR(fwd.z, 0, 1e-4);
}

TEST_F(AnimatorTest, TimedEventsReachTheObjectOncePerCycleEvenAtAbsurdSpeeds) {
    auto* counter = animated::comp<probe::Probe>(w(), "Pet/Model");
    model().play("A_eat", 0, 0.0f);  // 1 s cycle, event at its middle
    counter->count = 0;
    // 2.25 s is 2.25 cycles, so the event at the middle falls at 0.5 s and 1.5 s; the third, at
    // 2.5 s, is not reached.
    animated::run(e(), 2.25, 0.05);
    EXPECT_EQ(counter->count, 2);

    // Thousands of cycles in one frame send the event a bounded number of times, and the
    // step ends (stepping cycles one by one in a double never would).
    counter->count = 0;
    model().speed = 1e30f;
    e().frame(0.1);
    e().frame(0.1);
    EXPECT_GE(counter->count, 1);
    // Two frames with at most 9 sends in each. The lower bound above makes sure the limit does not
    // drop the event altogether.
    EXPECT_LE(counter->count, 2 * 9);
    EXPECT_EQ(model().state_name(0), "A_eat");
}

TEST_F(AnimatorTest, DisablingResetsStatesAndParametersUnlessKept) {
    struct Case {
        bool keep, by_object;
        const char* state_after;
        bool pohyb_after;
    };
    // Turning off the component and turning off its object must act alike, so both ways run with
    // and without keeping the state.
    const Case cases[] = {
        {false, false, "A_idle", false},
        {false, true, "A_idle", false},
        {true, false, "A_run", true},
        {true, true, "A_run", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "keep " << c.keep << " by object " << c.by_object);
        model().keep_state_on_disable = c.keep;
        model().play("A_idle", 0, 0.0f);
        model().set_bool("pohyb", true);
        e().frame(0.1);
        // The case means something only if the animator has left its first state; otherwise a
        // reset and a kept state would look the same.
        ASSERT_EQ(model().state_name(0), "A_run");
        const float t = model().normalized_time(0);
        if (c.by_object)
            obj("Pet/Model")->set_active(false);
        else
            model().set_enabled(false);
        e().frame(0.1);
        // model() still finds the component while its object is inactive, because the path lookup
        // takes inactive objects too.
        EXPECT_EQ(model().normalized_time(0), t);  // a disabled animator stands still
        if (c.by_object)
            obj("Pet/Model")->set_active(true);
        else
            model().set_enabled(true);
        // No frame runs between enabling and this check, so the state and parameters must already
        // be reset or kept by now, not at the next step.
        EXPECT_EQ(model().state_name(0), c.state_after);
        EXPECT_EQ(model().get_bool("pohyb"), c.pohyb_after);
        // With keep on, pohyb is still true here; clearing it and running a frame stops it leaking
        // into the next case.
        model().set_bool("pohyb", false);
        e().frame(0.1);
    }
}

TEST(AnimatorBuiltInCode, ProblemsAreLoggedFromStartAndBrokenTransitionsIgnored) {
    auto e = animated::make_engine();
    Object* dog = e->world().create_object("Dog");
    auto* a = dog->add_component<Animator>();
    const std::size_t log = engine::Log::count();
    std::vector<engine::AnimState> states(2);
    states[0].name = "A_idle";
    states[1].name = "A_run";
    a->set_states(states);
    engine::AnimTransition t;
    std::string error;
    // Parsing succeeds although no state A_fly exists: the parser sees just the text, and names
    // are matched to states later by the animator.
    ASSERT_TRUE(engine::AnimTransition::parse("A_idle -> A_fly on end", t, error)) << error;
    a->set_transitions({t});
    EXPECT_FALSE(animated::logged(log, "A_fly"));  // the states may still be coming
    // The first frame starts the animator, and that is when the transition is checked against the
    // states and the problem logged.
    e->frame(0.5);
    EXPECT_TRUE(
        animated::logged(log, "Animator on \"Dog\": transition \"A_idle -> A_fly on end\""));
    animated::run(*e, 2.0);
    EXPECT_EQ(a->state_name(0), "A_idle");  // held at its end: the transition leads nowhere
    // A new mark, so that the line logged at start cannot satisfy the check below.
    const std::size_t later = engine::Log::count();
    a->set_transitions({t});  // after start: logged at once
    EXPECT_TRUE(animated::logged(later, "no state \"A_fly\""));
}

TEST(AnimatorScenes, BadAnimationDataIsRefusedWithFileAndPlace) {
    struct Case {
        const char* scene;
        // Each part must occur somewhere in the error, in any order, which lets a row check the
        // place and the reason without fixing the words between them.
        std::vector<std::string> parts;
    };
    // Indices in the places count from 0, so transitions[1] is the second entry. The rows cover
    // names that do not resolve (states, parameters, a clip, a child object), a text that does not
    // parse and a state listed twice.
    const Case cases[] = {
        {"bad_transition_state",
         {"bad_transition_state.json: objects[0] \"Dog\" / components[0] (Animator) / "
          "fields.transitions[1]",
          "no state \"A_fly\""}},
        {"bad_transition_param",
         {"(Animator) / fields.transitions[0]", "no bool parameter \"speed\""}},
        {"bad_state_text",
         {"(Animator) / fields.states", "[1]", "state \"A_run\": bad value in \"length=-1\""}},
        {"bad_duplicate_state",
         {"(Animator) / fields.states[2]", "\"A_idle\" is listed twice on layer 0"}},
        {"bad_default_clip", {"(LegacyAnimation) / fields.clip", "no clip \"Dance\""}},
        {"bad_pose_part",
         {"components[1] (ProceduralPose) / fields.rules[0]", "has no child \"Legs/Fifth\""}},
        {"bad_pose_state",
         {"components[0] (ProceduralPose) / fields.rules[1]", "no state \"A_fly\" on layer 0"}},
    };
    // Each scene gets an engine of its own inside the helper, which also checks that the refused
    // load left no objects and no active scene.
    for (const Case& c : cases)
        animated::expect_refused(c.scene, c.parts);
}

}  // namespace
