// Breakable and falling props: who is credited for what, the impact speeds that break them
// (exactly the threshold does not), the shard copy that flies apart, stops being physical and
// vanishes, and the one hard landing a falling object reacts to.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/pet/kockaskript.h"
#include "game/props/destructible.h"
#include "game/props/spadnutinazem.h"
#include "mischief_harness.h"
#include "probe_components.h"

namespace {
using Heard = std::vector<std::string>;

class Breakables : public mischief::MischiefTest {
  protected:
    std::string fixture() const override { return "breakables"; }

    // Loads and waits past the second in which the props look the pet up.
    void settle(const std::string& scene, bool single = true) {
        load(scene, single);
        seconds(1.1);
        quiet();
    }
    // A contact with `other` (the floor unless given) at `speed` m/s along x.
    static engine::Collision impact(engine::Object& other, float speed) {
        engine::Collision c;
        c.other = other.id();
        c.relative_velocity = {speed, 0.0f, 0.0f};
        return c;
    }
    void hit(const std::string& item, float speed, engine::Object* other = nullptr) {
        engine::Object* o = find(item);
        ASSERT_NE(o, nullptr) << item;
        engine::Object& by = other ? *other : *find("Ground");
        for (engine::Component* c : o->components())
            c->on_collision_enter(impact(by, speed));
    }
    engine::Object* copy() const { return engine_->world().find("VaseShards"); }
};

// ---- Breakable items ------------------------------------------------------------------------

TEST_F(Breakables, APlainItemIsFoodMessExceptInTheMarketAVaseCountsAsAVase) {
    struct Case {
        const char* scene;
        const char* item;
        Heard counted;
    };
    // Every break credits the pet ("odmena"); what it counts depends on the item and the level.
    const Case cases[] = {
        {"dum1", "Bowl", {"food"}},   {"kancelare", "Bowl", {}},  // the pet itself ignores food in
                                                                  // the offices
        {"market", "Bowl", {}},       {"dum1", "Vase", {"vases"}}, {"market", "Vase", {"vases"}},
        {"dum1", "Bowl_counted", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.item);
        settle(c.scene);
        hit(c.item, 4.0f);
        EXPECT_EQ(counted(), c.counted);
        EXPECT_EQ(heard(), Heard{"odmena"});
        const int points = scored();
        EXPECT_GE(points, c.scene == std::string("market") ? 5 : 10);
        EXPECT_LE(points, c.scene == std::string("market") ? 14 : 29);
        frames(1);
        EXPECT_EQ(find(c.item), nullptr) << "the intact item is gone";
        ASSERT_NE(copy(), nullptr);
        hit("VaseShards", 4.0f);  // whatever else it meets, it broke once
        EXPECT_TRUE(quiet());
    }
}

TEST_F(Breakables, OnlyAnImpactAboveThreeBreaksAVase) {
    settle("dum1");
    auto* vase = find("Vase")->get_component<game::Destructible>();
    hit("Vase", 3.0f);
    EXPECT_FALSE(vase->frac);
    EXPECT_TRUE(quiet());
    hit("Vase", 3.01f);
    EXPECT_TRUE(vase->frac);
    EXPECT_FLOAT_EQ(vase->dir.x, 3.01f);
}

TEST_F(Breakables, AnItemBreaksOnlyOnceItsPetIsKnown) {
    // Single-player: the pet is looked up a second after the start.
    load("dum1");
    auto* vase = find("Vase")->get_component<game::Destructible>();
    hit("Vase", 5.0f);
    EXPECT_FALSE(vase->frac);
    seconds(1.0);
    hit("Vase", 5.0f);
    EXPECT_TRUE(vase->frac);

    // A room: nobody until a pet touches it, then that pet.
    settle("dum1", false);
    auto* bowl = find("Bowl")->get_component<game::Destructible>();
    hit("Bowl", 5.0f);
    EXPECT_FALSE(bowl->frac);
    EXPECT_EQ(bowl->kocka.get(), nullptr);
    bowl->on_trigger_enter(*pet_);
    EXPECT_EQ(bowl->kocka.get(), k_);
    hit("Bowl", 5.0f);
    EXPECT_TRUE(bowl->frac);
    EXPECT_TRUE(quiet()) << "a room's points go to the networked pet only";
}

TEST_F(Breakables, ARealFallBreaksAVaseAndAShortDropDoesNot) {
    settle("dum1");
    find("Vase")->set_position({2.0f, 2.5f, 0.0f});
    find("Bowl")->set_position({4.0f, 0.35f, 0.0f});
    seconds(1.5);
    EXPECT_EQ(find("Vase"), nullptr);
    EXPECT_NE(copy(), nullptr);
    ASSERT_NE(find("Bowl"), nullptr);
    EXPECT_FALSE(find("Bowl")->get_component<game::Destructible>()->frac);
}

TEST_F(Breakables, TheShardsFlyApartStopBeingPhysicalAfterThreeSecondsAndGoAfterThirty) {
    settle("dum1");
    const glm::vec3 at = find("Vase")->position();
    const uint64_t voices = engine_->audio().voices_started();
    hit("Vase", 6.0f);
    engine::Object* shards = copy();
    ASSERT_NE(shards, nullptr);
    EXPECT_NEAR(glm::length(shards->position() - at), 0.0f, 1e-4f);
    EXPECT_EQ(engine_->audio().voices_started(), voices + 1) << "one break sound";
    ASSERT_EQ(shards->children().size(), 3u);
    frames(1);
    for (engine::Object* piece : shards->children()) {
        auto* body = piece->get_component<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_GT(glm::length(body->velocity()), 0.5f) << piece->name() << " was pushed";
    }
    seconds(2.8);
    EXPECT_NE(shards->children()[0]->get_component<engine::Rigidbody>(), nullptr);
    seconds(0.3);
    for (engine::Object* piece : shards->children()) {
        EXPECT_EQ(piece->get_component<engine::Rigidbody>(), nullptr) << piece->name();
        EXPECT_EQ(piece->get_component<engine::MeshCollider>(), nullptr) << piece->name();
    }
    seconds(26.7);  // 29.9 s after the break
    EXPECT_NE(copy(), nullptr);
    seconds(0.3);
    EXPECT_EQ(copy(), nullptr);
}

TEST_F(Breakables, AGnomeShattersAtThePetsGentlestTouchAndNothingElsesWhateverTheSpeed) {
    settle("dum1");
    hit("Gnome", 0.1f);  // the floor, softly
    EXPECT_FALSE(find("Gnome")->get_component<game::Destructible>()->frac);
    hit("Gnome", 0.1f, pet_);
    EXPECT_EQ(heard(), Heard{"odmena"});
    EXPECT_GT(scored(), 0);
    EXPECT_NE(copy(), nullptr);
    frames(1);
    EXPECT_EQ(find("Gnome"), nullptr);

    settle("dum1", false);
    hit("Gnome", 0.1f, pet_);
    EXPECT_TRUE(quiet()) << "no room score for a gnome";
    frames(1);
    EXPECT_EQ(find("Gnome"), nullptr);
}

// ---- The pet walking into a vase on the floor ----------------------------------------------

// Frames and physics steps do not line up: the pet moves once a frame, Bullet steps at 50 Hz,
// so a step may follow one, two or no frames of walking. Impacts must not depend on that.
class WalkingIntoAVase : public Breakables {
  protected:
    std::string fixture() const override { return "floor_vase"; }

    struct Walk {
        bool broke = false;
        float hardest = 0.0f;      // the highest impact speed the vase heard
        float worst_error = 0.0f;  // the model body's velocity against the walk's, relative
    };
    // After `idle` frames of standing (the phase of frames against steps), walks the pet along
    // +z at `speed` m/s with frames of `dt` seconds for `seconds`, as the game moves it.
    Walk walk(double dt, int idle, float speed, double seconds = 1.5) {
        settle("dum1");
        // The tagged pet is the model on its kinematic body, below the controller's object.
        auto* body = pet_->get_component<engine::Rigidbody>();
        auto* cc = pet_->parent()->get_component<engine::CharacterController>();
        const engine::ObjectId vase = find("Vase")->id();
        for (int i = 0; i < idle; ++i)
            engine_->frame(dt);
        Walk w;
        double first_move = -1;  // the physics clock when the walk began
        for (double t = 0; t < seconds; t += dt) {
            engine_->frame(dt);
            engine::Object* o = engine::World::resolve(vase);
            if (!o) return w.broke = true, w;
            auto* heard = o->get_component<probe::ContactLog>();
            for (const char* part : {"Pet", "Model"})
                w.hardest = std::max(w.hardest, heard->hardest[part]);
            if ((w.broke = o->get_component<game::Destructible>()->frac)) return w;
            // From the second step of the walk on (the first one also saw it standing), until
            // the vase slows the pet.
            const bool free = heard->about("Pet").empty() && heard->about("Model").empty();
            if (first_move >= 0 && engine_->time().fixed_time() > first_move + 0.03 && free)
                w.worst_error =
                    std::max(w.worst_error, std::abs(body->velocity().z - speed) / speed);
            cc->move({0.0f, 0.0f, speed * float(dt)});  // that frame's update
            if (first_move < 0) first_move = engine_->time().fixed_time();
        }
        return w;
    }
};

const double kFrameTimes[] = {1.0 / 30, 1.0 / 60, 1.0 / 144, 0.02, 0.033};

TEST_F(WalkingIntoAVase, AWalkBreaksNothingAtAnyFrameRateAndTheBodyKnowsItsSpeed) {
    for (double dt : kFrameTimes)
        for (int idle = 0; idle < 8; ++idle) {
            SCOPED_TRACE("frame " + std::to_string(dt) + " s after " + std::to_string(idle) +
                         " idle frames");
            const Walk w = walk(dt, idle, 1.86f);
            EXPECT_FALSE(w.broke) << "heard " << w.hardest << " m/s";
            EXPECT_LT(w.hardest, 1.9f);
            EXPECT_LT(w.worst_error, 0.03f) << "the model's kinematic body";
        }
}

TEST_F(WalkingIntoAVase, ARunAboveThreeBreaksItAtAnyFrameRate) {
    for (double dt : kFrameTimes)
        for (int idle = 0; idle < 3; ++idle) {
            SCOPED_TRACE("frame " + std::to_string(dt) + " s after " + std::to_string(idle) +
                         " idle frames");
            EXPECT_TRUE(walk(dt, idle, 3.3f).broke);
        }
}

// A teleport is a jump, not a move: nothing reads a speed from it.
TEST_F(WalkingIntoAVase, APetTeleportedUpToItBumpsItAtWalkingPace) {
    for (double dt : kFrameTimes) {
        SCOPED_TRACE("frame " + std::to_string(dt) + " s");
        settle("dum1");
        engine::Object* pet = pet_->parent();
        auto* cc = pet->get_component<engine::CharacterController>();
        auto* body = pet_->get_component<engine::Rigidbody>();
        float fastest = 0.0f;
        for (double t = 0; t < 1.0 && find("Vase"); t += dt) {
            if (t < 0.5 && t + dt >= 0.5) ok("teleport " + pet->name() + " 0 0 -0.47");
            engine_->frame(dt);
            fastest = std::max(fastest, glm::length(body->velocity()));
            cc->move({0.0f, 0.0f, 0.5f * float(dt)});
        }
        ASSERT_NE(find("Vase"), nullptr);
        EXPECT_FALSE(find("Vase")->get_component<game::Destructible>()->frac);
        auto* heard = find("Vase")->get_component<probe::ContactLog>();
        EXPECT_FALSE(heard->about("Model").empty() && heard->about("Pet").empty()) << "no bump";
        EXPECT_LT(fastest, 0.6f) << "the model's kinematic body";
    }
}

// ---- Falling objects ------------------------------------------------------------------------

TEST_F(Breakables, AFallingObjectReactsToItsFirstLandingAboveTwoOnly) {
    struct Case {
        const char* scene;
        const char* object;
        float speed;
        Heard heard;
        Heard counted;
    };
    const Case cases[] = {
        {"dum1", "Radio", 2.0f, {}, {}},
        {"dum1", "Radio", 2.01f, {"odmena"}, {}},
        {"dum1", "TV", 5.0f, {"odmenaTV"}, {}},
        {"kancelare", "mesh_office_monitor_3", 5.0f, {"odmena"}, {"monitor"}},
        {"dum1", "mesh_office_monitor_3", 5.0f, {"odmena"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.object + " " + std::to_string(c.speed));
        settle(c.scene);
        engine::Object* o = find(c.object);
        auto* sound = o->get_component<engine::AudioSource>();
        hit(c.object, c.speed);
        EXPECT_EQ(heard(), c.heard);
        EXPECT_EQ(counted(), c.counted);
        const bool fired = !c.heard.empty();
        EXPECT_EQ(scored() > 0, fired);
        EXPECT_EQ(sound->is_playing(), fired);
        frames(1);
        EXPECT_EQ(o->get_component<game::Spadnutinazem>() == nullptr, fired);
        // Later bounces: no sound, nothing given.
        sound->stop();
        hit(c.object, 5.0f);
        if (fired) {
            EXPECT_TRUE(quiet());
            EXPECT_FALSE(sound->is_playing());
        }
    }
}

TEST_F(Breakables, AFallingTelevisionStartlesThePeopleThereAndShowsItsBrokenScreen) {
    settle("dum1");
    auto* tv_hears = find("TV")->add_component<mischief::Recorder>();
    hit("TV", 5.0f);
    EXPECT_EQ(tv_hears->heard, Heard{"a1"});
    EXPECT_FALSE(shown("TV/Screen"));
    EXPECT_TRUE(shown("TV/BrokenScreen"));
}

// Knocked over before the pet was looked up, a monitor still counts.
TEST_F(Breakables, ALandingBeforeThePetIsKnownStillCreditsIt) {
    load("kancelare");
    auto* monitor = find("mesh_office_monitor_3")->get_component<game::Spadnutinazem>();
    monitor->kocka = {};
    hit("mesh_office_monitor_3", 5.0f);
    EXPECT_EQ(counted(), Heard{"monitor"});
    EXPECT_EQ(heard(), Heard{"odmena"});
}

}  // namespace
