// The garden's props: balloons popped or let go (when each comes back, by game type), the pool
// and the slide's goal counting each ball once and only in single-player, the ornament that
// pays only above 3.5 m/s, and the furniture the pet nudges with a gentle push.
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/anim/legacy_animation.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "game/pet/kockaskript.h"
#include "mischief_harness.h"

namespace {
using Counted = std::vector<std::string>;

class GardenProps : public mischief::MischiefTest {
  protected:
    std::string fixture() const override { return "garden_props"; }
    void settle(bool single) {
        load("dum1MPZahrada", single);
        quiet();
    }
    bool balloon_shown(const std::string& b) { return shown(b + "/Skryt"); }
    std::string tag(const std::string& path) { return any(path)->tag(); }
    static engine::Collision impact(engine::Object& other, float speed) {
        engine::Collision c;
        c.other = other.id();
        c.relative_velocity = {0.0f, -speed, 0.0f};
        return c;
    }
};

TEST_F(GardenProps, APoppedBalloonIsBackOnlyInARoomALetGoOneAlwaysAfterItsWait) {
    struct Case {
        bool single;
        const char* part;   // what the pet touches
        double back_after;  // s from the touch; 0 never
    };
    const Case cases[] = {
        {true, "Balonek", 0},
        {false, "Balonek", 25},
        {true, "Provazek", 10 + 120},
        {false, "Provazek", 10 + 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.single ? "single " : "room ") + c.part);
        settle(c.single);
        const glm::vec3 home = find("Balloon_1/Skryt")->position();
        touch("Balloon_1/Skryt/" + std::string(c.part));
        leave();
        const bool popped = c.part == std::string("Balonek");
        EXPECT_EQ(counted(), popped ? Counted{"popActual"} : Counted{});
        if (!popped) {
            // Floating up at a metre a second, no longer swaying.
            seconds(3);
            EXPECT_NEAR(find("Balloon_1/Skryt")->position().y - home.y, 3.0f, 0.15f);
            EXPECT_FALSE(any("Balloon_1")->get_component<engine::LegacyAnimation>()->enabled());
            seconds(7.2);
        }
        EXPECT_FALSE(balloon_shown("Balloon_1"));
        EXPECT_EQ(tag("Balloon_1"), "Untagged");
        EXPECT_EQ(shown("Balloon_1/Burst"), popped);
        const double wait = c.back_after ? c.back_after : 200;
        seconds(wait - (popped ? 0.1 : 10.3) - 0.2);
        EXPECT_FALSE(balloon_shown("Balloon_1"));
        seconds(0.5);
        EXPECT_EQ(balloon_shown("Balloon_1"), c.back_after != 0);
        EXPECT_EQ(tag("Balloon_1"), c.back_after ? "Balonek" : "Untagged");
        if (c.back_after) {  // on its string again, where it started
            EXPECT_LT(glm::distance(find("Balloon_1/Skryt")->position(), home), 1e-4f);
            EXPECT_EQ(shown("Balloon_1/Burst"), popped) << "the burst stays as it was";
        }
    }
}

TEST_F(GardenProps, ABalloonPoppedAsItsStringIsTouchedStaysGoneInSinglePlayer) {
    // The pet meets the string and the balloon in one jump, in either order.
    for (const char* order :
         {"uleti\ncall Balloon_2.balonekBum vybuchh", "vybuchh\ncall Balloon_2.balonekBum uleti"}) {
        SCOPED_TRACE(order);
        settle(true);
        ok(std::string("call Balloon_2.balonekBum ") + order);
        seconds(200);
        EXPECT_FALSE(balloon_shown("Balloon_2"));
        EXPECT_EQ(tag("Balloon_2"), "Untagged");
    }
}

TEST_F(GardenProps, EachBallCountsOnceInThePoolOrAtASlideGoalAndOnlyInSinglePlayer) {
    struct Case {
        bool single;
        const char* goal;
        Counted counted;
    };
    const Case cases[] = {
        {true, "Pool", {"ballPoolActual"}},
        {true, "Goal", {"ballActual"}},
        {false, "Pool", {}},
        {false, "Goal", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.single ? "single " : "room ") + c.goal);
        settle(c.single);
        for (int i = 0; i < 2; ++i)  // in, out and in again
            ok(std::string("teleport Ball_1 ") + c.goal +
               "\nframes 3\nteleport Ball_1 0 0.3 -3\n"
               "frames 3");
        EXPECT_EQ(counted(), c.counted);
        EXPECT_EQ(tag("Ball_1"), c.single ? "Untagged" : "Ball");
        // Something else in the water counts nothing.
        ok(std::string("teleport #Player ") + c.goal + "\nframes 3");
        EXPECT_TRUE(counted().empty());
    }
    // A ball counted in the pool is spent: the slide's goal does not count it again.
    settle(true);
    ok("teleport Ball_2 Pool\nframes 3\nteleport Ball_2 Goal\nframes 3");
    EXPECT_EQ(counted(), (Counted{"ballPoolActual"}));
}

TEST_F(GardenProps, TheOrnamentPaysOnlyAboveThreeAndAHalfMetresASecond) {
    struct Case {
        float speed;
        bool pays;
    };
    const Case cases[] = {{3.4f, false}, {3.5f, false}, {3.51f, true}, {12.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        settle(true);
        engine::Object* ball = find("Ball_1");
        for (engine::Component* comp : find("Gnome")->components())
            comp->on_collision_enter(impact(*ball, c.speed));
        const int points = scored();
        if (c.pays) {
            EXPECT_GE(points, 10);
            EXPECT_LE(points, 29);
        } else {
            EXPECT_EQ(points, 0);
        }
        EXPECT_EQ(ball->tag(), c.pays ? "Untagged" : "Ball");
    }
    // The same in a room; and a hard bump by the pet pays without taking the pet's tag.
    settle(false);
    for (engine::Component* comp : find("Gnome")->components())
        comp->on_collision_enter(impact(*pet_, 6.0f));
    EXPECT_GT(scored(), 0);
    EXPECT_EQ(pet_->tag(), "Player");
}

TEST_F(GardenProps, FurnitureGetsOneGentlePushPerContactWithThePetOnly) {
    settle(true);
    engine::Object* chair = find("Chair");
    auto* body = chair->get_component<engine::Rigidbody>();
    const auto push = [&](engine::Object& by) {
        for (engine::Component* comp : chair->components())
            comp->on_collision_enter(impact(by, 1.0f));
        frames(3);
    };
    push(*find("Ball_1"));
    EXPECT_LT(glm::length(body->velocity()), 1e-5f);
    // 1 N on 1 kg through one 0.02 s step: 0.02 m/s along each axis, not a kick of 1 m/s.
    push(*pet_);
    EXPECT_NEAR(body->velocity().x, 0.02f, 0.002f);
    EXPECT_NEAR(body->velocity().y, 0.02f, 0.002f);
    EXPECT_NEAR(body->velocity().z, 0.02f, 0.002f);
    push(*pet_);
    EXPECT_NEAR(body->velocity().x, 0.04f, 0.003f);
}

}  // namespace
