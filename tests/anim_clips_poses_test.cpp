// Legacy clips (wrapping, reverse play, cross-fades, per-clip switches, bad values) and the
// procedural poses that move a model's parts per animator state or clip.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "animated_scene.h"
#include "engine/anim/animator.h"
#include "engine/anim/legacy_animation.h"
#include "engine/anim/procedural_pose.h"
#include "engine/audio/audio_source.h"

namespace {
using animated::degrees_between;
using animated::PetScene;
using engine::LegacyAnimation;
using engine::Object;
using engine::quat_from_euler;

constexpr float kTwoPi = 6.28318530718f;

// ---- Legacy clips on the figure: Sitidle loops (2 s), Lookaround plays once (1.5 s), Duck
// clamps (0.5 s) ----

class LegacyTest : public PetScene {
  protected:
    LegacyAnimation& fig() { return *animated::comp<LegacyAnimation>(w(), "Figure"); }
};

TEST_F(LegacyTest, TheDefaultClipPlaysByItself) {
    EXPECT_TRUE(fig().is_playing("Sitidle"));
    EXPECT_FALSE(fig().is_playing("Lookaround"));
    EXPECT_NEAR(fig().time("Sitidle"), 1.0 / 60, 1e-6);
    EXPECT_EQ(fig().pose_clip()->name, "Sitidle");

    auto e2 = animated::make_engine();
    Object* o = e2->world().create_object("Clerk");
    auto* quiet = o->add_component<LegacyAnimation>();
    quiet->play_automatically = false;
    engine::AnimClip c;
    c.name = "Idle1";
    quiet->set_clips({c});
    auto* loud = e2->world().create_object("Boss")->add_component<LegacyAnimation>();
    loud->set_clips({c});
    e2->frame(0.1);
    EXPECT_FALSE(quiet->is_playing());
    EXPECT_TRUE(loud->is_playing("Idle1"));  // no default named: the first clip
}

TEST_F(LegacyTest, ClipsWrapRunBackwardsAndFreeze) {
    struct Case {
        const char* clip;
        float speed, from, seconds;
        bool playing;
        float time;
    };
    const Case cases[] = {
        {"Lookaround", 1, 0, 1.0f, true, 1.0f},
        {"Lookaround", 1, 0, 2.0f, false, 0.0f},  // ended and rewound
        {"Sitidle", 1, 0, 2.5f, true, 0.5f},
        {"Duck", 1, 0, 1.0f, true, 0.5f},  // holds its end
        {"Lookaround", -1, 1.5f, 1.0f, true, 0.5f},
        {"Lookaround", -1, 1.5f, 2.0f, false, 0.0f},
        {"Sitidle", -1, 0.5f, 1.0f, true, 1.5f},
        {"Duck", 0, 0.25f, 1.0f, true, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + " at speed " + std::to_string(c.speed));
        fig().stop();
        ASSERT_TRUE(fig().set_speed(c.clip, c.speed));
        ASSERT_TRUE(fig().set_time(c.clip, c.from));
        ASSERT_TRUE(fig().play(c.clip));
        animated::run(e(), c.seconds, 0.1);
        EXPECT_EQ(fig().is_playing(c.clip), c.playing);
        EXPECT_EQ(fig().is_playing(), c.playing);  // play() stopped the others
        EXPECT_NEAR(fig().time(c.clip), c.time, 1e-4);
        EXPECT_EQ(fig().speed(c.clip), c.speed);
        EXPECT_EQ(fig().length(c.clip), std::string(c.clip) == "Sitidle" ? 2.0f
                                        : std::string(c.clip) == "Duck"  ? 0.5f
                                                                         : 1.5f);
    }
}

TEST_F(LegacyTest, CrossFadeHandsOverTheWeightAndStopsTheOldClip) {
    ASSERT_TRUE(fig().cross_fade("Lookaround", 0.5f));
    animated::run(e(), 0.25, 0.05);
    EXPECT_NEAR(fig().weight("Lookaround"), 0.5f, 1e-4);
    EXPECT_NEAR(fig().weight("Sitidle"), 0.5f, 1e-4);
    EXPECT_TRUE(fig().is_playing("Sitidle"));
    animated::run(e(), 0.3, 0.05);
    EXPECT_EQ(fig().weight("Lookaround"), 1.0f);
    EXPECT_FALSE(fig().is_playing("Sitidle"));
    EXPECT_EQ(fig().time("Sitidle"), 0.0f);
    EXPECT_EQ(fig().pose_clip()->name, "Lookaround");
    EXPECT_NEAR(fig().time("Lookaround"), 0.55f, 1e-4);

    // No fade time behaves like play().
    ASSERT_TRUE(fig().cross_fade("Duck", 0.0f));
    EXPECT_EQ(fig().weight("Duck"), 1.0f);
    EXPECT_FALSE(fig().is_playing("Lookaround"));
}

TEST_F(LegacyTest, SwitchesPausesAndBadValues) {
    ASSERT_TRUE(fig().play("Lookaround"));
    animated::run(e(), 0.5, 0.1);
    // A clip switched off holds its time and stops counting as playing; back on it goes on.
    ASSERT_TRUE(fig().set_clip_enabled("Lookaround", false));
    animated::run(e(), 0.5, 0.1);
    EXPECT_FALSE(fig().is_playing());
    EXPECT_NEAR(fig().time("Lookaround"), 0.5f, 1e-4);
    ASSERT_TRUE(fig().set_clip_enabled("Lookaround", true));
    animated::run(e(), 0.25, 0.05);
    EXPECT_NEAR(fig().time("Lookaround"), 0.75f, 1e-4);

    // The component off, or the game paused: nothing moves, the clip still counts as playing.
    fig().set_enabled(false);
    animated::run(e(), 0.5, 0.1);
    fig().set_enabled(true);
    e().time().set_time_scale(0);
    animated::run(e(), 0.5, 0.1);
    EXPECT_NEAR(fig().time("Lookaround"), 0.75f, 1e-4);
    EXPECT_TRUE(fig().is_playing("Lookaround"));
    e().time().set_time_scale(1);

    const float inf = std::numeric_limits<float>::infinity();
    const std::size_t log = engine::Log::count();
    EXPECT_FALSE(fig().set_speed("Lookaround", std::nanf("")));
    EXPECT_FALSE(fig().set_time("Lookaround", inf));
    EXPECT_EQ(fig().speed("Lookaround"), 1.0f);
    EXPECT_NEAR(fig().time("Lookaround"), 0.75f, 1e-4);
    EXPECT_TRUE(fig().set_time("Lookaround", 99));
    EXPECT_EQ(fig().time("Lookaround"), 1.5f);
    EXPECT_FALSE(fig().play("Dance"));
    EXPECT_EQ(fig().time("Dance"), 0.0f);
    EXPECT_TRUE(fig().is_playing("Lookaround"));  // a failed play changes nothing
    const auto lines = engine::Log::since(log);
    EXPECT_EQ(lines.size(), 3u) << testing::PrintToString(lines);  // Dance only once
}

TEST(LegacyMessages, AnimationOperationsDoNotStartOrStopTheObjectsSound) {
    auto e = animated::make_engine();
    Object* clerk = e->world().create_object("Clerk");
    auto* anim = clerk->add_component<LegacyAnimation>();
    engine::AnimClip idle;
    idle.name = "Idle1";
    idle.wrap = engine::AnimClip::Wrap::Loop;
    anim->set_clips({idle});
    auto* sound = clerk->add_component<engine::AudioSource>();
    sound->clip = "music";
    sound->loop = true;
    e->frame(0.1);
    clerk->send_message("play");
    EXPECT_TRUE(sound->is_playing());
    clerk->send_message("stop");
    EXPECT_FALSE(sound->is_playing());
    EXPECT_TRUE(anim->is_playing("Idle1"));
    sound->play();
    clerk->send_message("stop_animation");
    EXPECT_FALSE(anim->is_playing());
    EXPECT_TRUE(sound->is_playing());
    clerk->send_message("play_animation");
    EXPECT_TRUE(anim->is_playing("Idle1"));
    clerk->send_message("play_clip", engine::Value("Idle1"));
    clerk->send_message("cross_fade", engine::Value("Idle1"));
    EXPECT_TRUE(anim->is_playing("Idle1"));
}

// ---- Procedural poses of the pet model ----

class PoseTest : public PetScene {
  protected:
    engine::Animator& model() { return *animated::comp<engine::Animator>(w(), "Pet/Model"); }
    engine::ProceduralPose& pose() {
        return *animated::comp<engine::ProceduralPose>(w(), "Pet/Model");
    }
    glm::quat rot(std::string_view part) {
        return obj("Pet/Model/" + std::string(part))->local_rotation();
    }
    glm::vec3 pos(std::string_view part) {
        return obj("Pet/Model/" + std::string(part))->local_position();
    }
    void expect_at_rest() {
        EXPECT_LT(degrees_between(rot("Legs/FrontLeft"), glm::quat(1, 0, 0, 0)), 1e-3f);
        EXPECT_LT(degrees_between(rot("Legs/FrontRight"), glm::quat(1, 0, 0, 0)), 1e-3f);
        EXPECT_LT(degrees_between(rot("Tail"), glm::quat(1, 0, 0, 0)), 1e-3f);
        EXPECT_LT(degrees_between(rot("Head"), quat_from_euler({0, 0, 10})), 1e-3f);
        EXPECT_NEAR(pos("Body").y, 0.3f, 1e-6);
    }
    void start_running() {
        model().set_bool("pohyb", true);
        animated::run(e(), 0.5);
        ASSERT_EQ(pose().posed_state(), "A_run");
    }
};

TEST_F(PoseTest, RunningSwingsTheLegsInTurnAndRestsTheOtherParts) {
    start_running();
    for (int frame = 0; frame < 20; ++frame) {
        e().frame(1.0 / 60);
        const float t = model().pose_time(0);
        const float leg = 35 * std::sin(kTwoPi * 2 * t);
        EXPECT_LT(degrees_between(rot("Legs/FrontLeft"), quat_from_euler({leg, 0, 0})), 0.01f);
        EXPECT_LT(degrees_between(rot("Legs/FrontRight"), quat_from_euler({-leg, 0, 0})), 0.01f);
        EXPECT_NEAR(pos("Body").y, 0.3f + 0.03f * std::sin(kTwoPi * 4 * t), 1e-5);
        EXPECT_LT(degrees_between(rot("Tail"), glm::quat(1, 0, 0, 0)), 1e-3f);  // idle only
        EXPECT_LT(degrees_between(rot("Head"), quat_from_euler({0, 0, 10})), 1e-3f);
    }
}

TEST_F(PoseTest, ANewStateEasesInOverTheBlendTime) {
    ASSERT_EQ(pose().posed_state(), "A_idle");
    model().play("A_jump_idle");
    const float expected[] = {-12.5f, -25, -37.5f, -50, -50};  // blend 0.1 s, frames of 0.025 s
    for (float angle : expected) {
        e().frame(0.025);
        EXPECT_LT(degrees_between(rot("Legs/FrontLeft"), quat_from_euler({angle, 0, 0})), 0.01f)
            << angle;
    }
    EXPECT_LT(degrees_between(rot("Tail"), glm::quat(1, 0, 0, 0)), 1e-3f);
    EXPECT_EQ(pose().posed_state(), "A_jump_idle");
}

TEST_F(PoseTest, AStateLeftHalfwayThroughItsBlendEasesBackFromWhereThePartsAre) {
    model().play("A_jump_idle");
    e().frame(0.025);
    e().frame(0.025);  // halfway in: -25 of -50
    model().play("A_idle");
    const float expected[] = {-18.75f, -12.5f, -6.25f, 0, 0};
    for (float angle : expected) {
        e().frame(0.025);
        EXPECT_LT(degrees_between(rot("Legs/FrontLeft"), quat_from_euler({angle, 0, 0})), 0.01f)
            << angle;
    }
}

TEST_F(PoseTest, APartRebuiltWhileThePoseIsOffRestsAtItsNewPlace) {
    animated::run(e(), 0.2);  // the head has no idle rule: it rests
    pose().set_enabled(false);
    obj("Pet/Model/Head")->set_local_rotation(quat_from_euler({0, 0, 30}));
    pose().set_enabled(true);
    animated::run(e(), 0.2);
    EXPECT_LT(degrees_between(rot("Head"), quat_from_euler({0, 0, 30})), 1e-3f);
}

TEST_F(PoseTest, NewRulesForThePlayingStateTakeOverAtOnce) {
    start_running();
    engine::PoseRule tail;
    std::string error;
    ASSERT_TRUE(engine::PoseRule::parse("A_run Tail rotate y 20 hold", tail, error)) << error;
    pose().set_rules({tail});
    animated::run(e(), 0.5);
    EXPECT_LT(degrees_between(rot("Tail"), quat_from_euler({0, 20, 0})), 0.01f);
    EXPECT_LT(degrees_between(rot("Legs/FrontLeft"), glm::quat(1, 0, 0, 0)), 1e-3f);
}

TEST_F(PoseTest, SwitchedOffPartsGoBackToHowTheModelWasBuilt) {
    start_running();
    pose().set_enabled(false);
    expect_at_rest();
    animated::run(e(), 0.2);
    expect_at_rest();
    pose().set_enabled(true);
    animated::run(e(), 0.3);
    EXPECT_GT(degrees_between(rot("Legs/FrontLeft"), glm::quat(1, 0, 0, 0)), 1.0f);

    // An animator switched off leaves nothing to pose: the parts ease back to rest.
    model().keep_state_on_disable = true;
    model().set_enabled(false);
    animated::run(e(), 0.2);
    EXPECT_EQ(pose().posed_state(), "");
    expect_at_rest();
}

TEST_F(PoseTest, APausedGameHoldsThePose) {
    start_running();
    e().time().set_time_scale(0);
    const glm::quat leg = rot("Legs/FrontLeft");
    const glm::vec3 body = pos("Body");
    animated::run(e(), 0.5);
    EXPECT_EQ(rot("Legs/FrontLeft"), leg);
    EXPECT_EQ(pos("Body"), body);
}

TEST_F(PoseTest, ADestroyedPartIsLeftOutAndTheRestGoesOn) {
    start_running();
    obj("Pet/Model/Legs/FrontLeft")->destroy();
    e().frame(1.0 / 60);
    ASSERT_EQ(obj("Pet/Model/Legs/FrontLeft"), nullptr);
    const glm::quat before = rot("Legs/FrontRight");
    animated::run(e(), 0.1);
    EXPECT_GT(degrees_between(rot("Legs/FrontRight"), before), 0.1f);
    pose().set_enabled(false);  // restoring skips the gone part
    EXPECT_LT(degrees_between(rot("Legs/FrontRight"), glm::quat(1, 0, 0, 0)), 1e-3f);
}

TEST_F(PoseTest, LegacyClipsPoseAFigureToo) {
    auto& fig = *animated::comp<LegacyAnimation>(w(), "Figure");
    Object* head = obj("Figure/Head");
    ASSERT_TRUE(fig.play("Lookaround"));
    animated::run(e(), 0.375, 0.125);  // a quarter of the 1.5 s clip: the swing's peak
    EXPECT_LT(degrees_between(head->local_rotation(), quat_from_euler({0, 40, 0})), 0.01f);
    ASSERT_TRUE(fig.play("Duck"));
    animated::run(e(), 1.0, 0.1);  // clamped at its end: the full ramp, no blend
    EXPECT_NEAR(head->local_position().y, 1.4f, 1e-5);
    EXPECT_LT(degrees_between(head->local_rotation(), glm::quat(1, 0, 0, 0)), 1e-3f);
}

TEST_F(PoseTest, AnAnimatorGoingAwayHandsThePoseToTheLegacyClipsAtOnce) {
    // The pose keeps its lookup of the object's animation components while none come or go:
    // a destroy request must count as going, in the frame it is made.
    start_running();
    auto* legacy = obj("Pet/Model")->add_component<LegacyAnimation>();
    engine::AnimClip hop;
    std::string error;
    ASSERT_TRUE(engine::AnimClip::parse("A_jump_idle loop length=0.5", hop, error)) << error;
    legacy->set_clips({hop});
    ASSERT_TRUE(legacy->play("A_jump_idle"));
    e().frame(1.0 / 60);
    EXPECT_EQ(pose().posed_state(), "A_run");  // the Animator comes first while it is there
    w().destroy(model());
    e().frame(1.0 / 60);
    EXPECT_EQ(pose().posed_state(), "A_jump_idle");
}

// A pose is put on the parts only when they are read: whatever reads them, and however late,
// must see what posing every frame would have shown.
TEST(PoseReads, PartsReadLateOrByAnyWayMatchPartsReadEveryFrame) {
    const char* parts[] = {"Legs/FrontLeft", "Legs/FrontRight", "Tail", "Head", "Body"};
    struct Run {
        std::unique_ptr<engine::Engine> e = animated::make_engine();
        Object* part(std::string_view p) {
            return animated::at(e->world(), "Pet/Model/" + std::string(p));
        }
        engine::Animator& model() {
            return *animated::comp<engine::Animator>(e->world(), "Pet/Model");
        }
    };
    Run every, late;
    for (Run* r : {&every, &late}) {
        std::string error;
        ASSERT_TRUE(r->e->scenes().load("pet", &error)) << error;
    }
    auto expect_same = [&](const char* when) {
        for (const char* p : parts) {
            SCOPED_TRACE(std::string(when) + ": " + p);
            EXPECT_EQ(late.part(p)->local_position(), every.part(p)->local_position());
            EXPECT_EQ(late.part(p)->local_rotation(), every.part(p)->local_rotation());
        }
    };
    // Each step: what the player does, then frames; `every` reads all parts after each frame,
    // `late` only as the step ends, each time by another way in.
    using Look = std::function<void(Run&)>;
    struct Step {
        std::function<void(Run&)> act;
        int frames;
        Look look;
        std::function<void(Run&)> then = nullptr;  // done after the frames, before as many more
    };
    const Step steps[] = {
        {[](Run& r) { r.model().set_bool("pohyb", true); }, 30,
         [](Run& r) { (void)r.part("Legs/FrontLeft")->position(); }},
        // Switched again halfway through the blend, never read in between.
        {[](Run& r) {
             r.model().set_bool("pohyb", false);
             r.model().play("A_jump_idle");
         },
         2, [](Run& r) { (void)r.part("Body")->local_to_world(); },
         [](Run& r) { r.model().play("A_idle"); }},
        {[](Run& r) { r.model().set_bool("pohyb", true); }, 7,
         [](Run& r) { (void)r.part("Tail")->rotation(); }},
        // Written by the game between steps: the write stands over what the pose owed.
        {[](Run& r) { r.part("Tail")->set_local_rotation(quat_from_euler({0, 33, 0})); }, 0,
         nullptr},
        {nullptr, 11, [](Run& r) { (void)r.part("Head")->transform_stamp(); }},
    };
    int index = 0;
    for (const Step& s : steps) {
        const std::string when = "step " + std::to_string(index++);
        const uint64_t stamp = late.part("Legs/FrontLeft")->transform_stamp();
        const std::string before = late.model().current_state(0)->name;
        for (Run* r : {&every, &late}) {
            if (s.act) s.act(*r);
            for (int f = 0; f < (s.then ? 2 : 1) * s.frames; ++f) {
                if (s.then && f == s.frames) s.then(*r);
                r->e->frame(1.0 / 60);
                if (r == &every)
                    for (const char* p : parts)
                        (void)r->part(p)->local_rotation();
            }
        }
        if (s.frames > 0) {
            // A follower that skips unchanged poses must see the part move.
            EXPECT_NE(late.part("Legs/FrontLeft")->transform_stamp(), stamp) << when;
        }
        if (s.act && s.frames > 0) {
            EXPECT_NE(late.model().current_state(0)->name, before) << when;  // a switch
        }
        if (s.look) s.look(late);
        expect_same(when.c_str());
    }
}

}  // namespace
