// Breakable and falling props: who is credited for what, the impact speeds that break them
// (exactly the threshold does not), the shard copy that flies apart, stops being physical and
// vanishes, and the one hard landing a falling object reacts to.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/pet/kockaskript.h"
#include "game/props/destructible.h"
#include "game/props/spadnutinazem.h"
#include "mischief_harness.h"

namespace {
using Heard = std::vector<std::string>;

class Breakables : public mischief::MischiefTest {
  protected:
    std::string fixture() const override { return "breakables"; }

    // Loads and waits past the second in which the props look the pet up.
    void settle(const std::string& scene, bool single = true) {
        load(scene, single);
        seconds(1.1);
        heard();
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
        Heard heard;
    };
    const Case cases[] = {
        {"dum1", "Bowl", {"advanceQuest food", "odmena"}},
        {"kancelare", "Bowl", {"odmena"}},  // the pet itself ignores food in the offices
        {"market", "Bowl", {"odmena"}},
        {"dum1", "Vase", {"odmena", "advanceQuest vases"}},
        {"market", "Vase", {"odmena", "advanceQuest vases"}},
        {"dum1", "Bowl_counted", {"odmena"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.item);
        settle(c.scene);
        hit(c.item, 4.0f);
        EXPECT_EQ(heard(), c.heard);
        frames(1);
        EXPECT_EQ(find(c.item), nullptr) << "the intact item is gone";
        ASSERT_NE(copy(), nullptr);
        hit("VaseShards", 4.0f);  // whatever else it meets, it broke once
        EXPECT_TRUE(heard().empty());
    }
}

TEST_F(Breakables, OnlyAnImpactAboveThreeBreaksAVase) {
    settle("dum1");
    auto* vase = find("Vase")->get_component<game::Destructible>();
    hit("Vase", 3.0f);
    EXPECT_FALSE(vase->frac);
    EXPECT_TRUE(heard().empty());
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
    EXPECT_TRUE(heard().empty()) << "a room's points go to the networked pet only";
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
    EXPECT_NE(copy(), nullptr);
    frames(1);
    EXPECT_EQ(find("Gnome"), nullptr);

    settle("dum1", false);
    hit("Gnome", 0.1f, pet_);
    EXPECT_TRUE(heard().empty()) << "no room score for a gnome";
    frames(1);
    EXPECT_EQ(find("Gnome"), nullptr);
}

// ---- Falling objects ------------------------------------------------------------------------

TEST_F(Breakables, AFallingObjectReactsToItsFirstLandingAboveTwoOnly) {
    struct Case {
        const char* scene;
        const char* object;
        float speed;
        Heard heard;
    };
    const Case cases[] = {
        {"dum1", "Radio", 2.0f, {}},
        {"dum1", "Radio", 2.01f, {"odmena"}},
        {"dum1", "TV", 5.0f, {"odmenaTV"}},
        {"kancelare", "mesh_office_monitor_3", 5.0f, {"advanceQuest monitor", "odmena"}},
        {"dum1", "mesh_office_monitor_3", 5.0f, {"odmena"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.object + " " + std::to_string(c.speed));
        settle(c.scene);
        engine::Object* o = find(c.object);
        auto* sound = o->get_component<engine::AudioSource>();
        hit(c.object, c.speed);
        EXPECT_EQ(heard(), c.heard);
        const bool fired = !c.heard.empty();
        EXPECT_EQ(sound->is_playing(), fired);
        frames(1);
        EXPECT_EQ(o->get_component<game::Spadnutinazem>() == nullptr, fired);
        // Later bounces: no sound, nothing given.
        sound->stop();
        hit(c.object, 5.0f);
        if (fired) {
            EXPECT_TRUE(heard().empty());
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
    EXPECT_EQ(heard(), (Heard{"advanceQuest monitor", "odmena"}));
}

}  // namespace
