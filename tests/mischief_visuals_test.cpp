// What a player sees of mischief that counts: the pieces of a broken thing tumble onto the
// floor, lie there in sight and shrink away when their copy goes; eaten food spills crumbs and
// shrinks; a caught mouse or a finished scratch leaves a puff that is gone a moment later.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "game/register_types.h"
#include "game_session.h"
#include "mischief_harness.h"
#include "test_options.h"
#include "visible_bounds.h"

namespace {
using testkit::visible_bounds;

constexpr double kFrame = 1.0 / 60.0;

// ---- Broken things, in the game's own levels ---------------------------------------------------

class BrokenPieces : public ::testing::Test {
  protected:
    void SetUp() override {
        game_ = std::make_unique<testkit::GameSession>(BH_DATA_DIR);
        engine_ = &game_->engine();
        engine_->prefs().set_int("single", 1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_->frame(kFrame);
    }
    void seconds(double s) { frames(int(s / kFrame + 0.5)); }

    std::unique_ptr<testkit::GameSession> game_;
    engine::Engine* engine_ = nullptr;
};

TEST_F(BrokenPieces, TumbleOntoTheFloorLieThereInSightAndShrinkAwayWhenTheirTimeIsUp) {
    struct Case {
        const char* scene;
        const char* item;
        glm::vec3 push;  // m/s, off the furniture it stands on
        const char* copy;
    };
    const Case cases[] = {
        {"dum1", "LivingRoom/Vase_1", {2.5f, 0, 0}, "VaseShards"},
        {"dum1", "Hall/Vase_6", {-2.5f, 0, 0}, "VaseShards"},
        {"dum1", "Kitchen/Food_cake", {-3.5f, 0, 0}, "FoodCrumbs"},
        {"Vanoce_level", "Baubles/Bauble_1", {0, 0, -2.5f}, "BaubleShards"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.item);
        std::string error;
        ASSERT_TRUE(engine_->scenes().load(c.scene, &error)) << error;
        seconds(1.2);  // the item knows its pet by now
        engine::Object* item = testkit::object_at(engine_->world(), c.item);
        ASSERT_NE(item, nullptr);
        item->get_component<engine::Rigidbody>()->set_velocity(c.push);
        engine::Object* copy = nullptr;
        for (int i = 0; i < 120 && !copy; ++i) {
            frames(1);
            copy = engine_->world().find(c.copy);
        }
        ASSERT_NE(copy, nullptr) << "it never broke";
        const glm::vec3 at = copy->position();
        const std::vector<engine::Object*> pieces = copy->children();
        ASSERT_GE(pieces.size(), 4u);

        // Three seconds of tumbling: they stay near, scatter rather than drop in a heap, and
        // none goes through the floor.
        float furthest = 0.0f, lowest = 1.0f;
        for (int step = 0; step < 30; ++step) {
            seconds(0.1);
            for (engine::Object* p : pieces) {
                const testkit::Bounds b = visible_bounds(*p);
                ASSERT_FALSE(b.empty()) << p->name();
                lowest = std::min(lowest, 0.5f * (b.lo.y + b.hi.y));
                const glm::vec3 off = p->position() - at;
                furthest = std::max(furthest, glm::length(glm::vec2(off.x, off.z)));
            }
        }
        EXPECT_GT(furthest, 0.3f) << "the pieces stayed in a heap";
        EXPECT_LT(furthest, 2.5f) << "a piece flew off";
        // A hard landing may press a piece a few centimetres into the floor for a frame or
        // two; one that falls through goes much deeper.
        EXPECT_GT(lowest, -0.08f) << "a piece fell through the floor";
        // At rest on the floor, each big enough to see from the pet's camera.
        std::vector<float> across;
        for (engine::Object* p : pieces) {
            const testkit::Bounds b = visible_bounds(*p);
            const float middle = 0.5f * (b.lo.y + b.hi.y);
            EXPECT_GT(middle, -0.01f) << p->name() << " is under the floor";
            EXPECT_LT(middle, 0.08f) << p->name() << " is not on the floor";
            EXPECT_GE(b.across(), 0.045f) << p->name();
            across.push_back(b.across());
        }
        // They lie there until just before the copy goes, then shrink away.
        seconds(25.5);  // 28.5 s after the break
        ASSERT_EQ(engine_->world().find(c.copy), copy);
        for (std::size_t i = 0; i < pieces.size(); ++i)
            EXPECT_NEAR(visible_bounds(*pieces[i]).across(), across[i], 1e-3f) << i;
        seconds(1.1);
        ASSERT_EQ(engine_->world().find(c.copy), copy);
        for (std::size_t i = 0; i < pieces.size(); ++i)
            EXPECT_LT(visible_bounds(*pieces[i]).across(), 0.6f * across[i]) << i;
        seconds(0.5);
        EXPECT_EQ(engine_->world().find(c.copy), nullptr);
    }
}

// ---- Food and puffs, in the hall of mischief fixtures -------------------------------------------

using MischiefVisuals = mischief::MischiefTest;

TEST_F(MischiefVisuals, EatenFoodSpillsCrumbsForAMomentAndShrinksExceptInTheOffices) {
    for (const char* scene : {"dum1", "kancelare"}) {
        SCOPED_TRACE(scene);
        const bool eats = std::string(scene) == "dum1";
        load(scene);
        engine::Object* food = find("Sausage");
        const testkit::Bounds before = visible_bounds(*food);
        ASSERT_GT(before.across(), 0.1f);
        touch("Sausage");

        engine::Object* crumbs = find("FoodCrumbs");
        ASSERT_EQ(crumbs != nullptr, eats);
        if (!eats) {
            seconds(1.0);
            EXPECT_FLOAT_EQ(visible_bounds(*food).across(), before.across());
            continue;
        }
        // They pop up out of the dish, then land on the ground around it.
        const std::vector<engine::Object*> pieces = crumbs->children();
        float highest = -1.0f;
        for (int i = 0; i < 30; ++i) {
            frames(1);
            for (engine::Object* p : pieces)
                highest = std::max(highest, visible_bounds(*p).lo.y);
        }
        EXPECT_GT(highest, before.hi.y + 0.05f) << "no crumb jumped out";
        seconds(0.5);
        const float left = visible_bounds(*food).across();
        EXPECT_LT(left, 0.7f * before.across()) << "the food looks uneaten";
        EXPECT_GT(left, 0.3f * before.across()) << "some of it is left";
        seconds(2.0);  // 3 s after the bite
        ASSERT_EQ(find("FoodCrumbs"), crumbs);
        for (engine::Object* p : pieces)
            EXPECT_LT(visible_bounds(*p).hi.y, 0.15f) << p->name() << " is not on the ground";
        seconds(1.2);
        EXPECT_EQ(find("FoodCrumbs"), nullptr) << "crumbs are for a moment";
        EXPECT_FLOAT_EQ(visible_bounds(*food).across(), left) << "what is left stays";
    }
}

TEST_F(MischiefVisuals, APuffShowsWhereAMouseOrHenIsCaughtAndWhenAScratchCounts) {
    struct Case {
        const char* touched;  // nullptr: a scratch with nothing armed
        bool scratch;
        bool puffs;
    };
    const Case cases[] = {
        {"GIANT_mouse_1", false, true}, {"Hen", false, true},   {"carpet_red", true, true},
        {"armchair_green", true, true}, {nullptr, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.touched ? c.touched : "nothing armed");
        load("dum1");
        glm::vec3 where = pet_->position();
        if (c.touched) {
            where = find(c.touched)->position();
            touch(c.touched);
        }
        if (c.scratch) {
            ok("call #Player skrabani");
            seconds(4.9);
            EXPECT_EQ(find("Puff"), nullptr) << "before the scratch counts";
            seconds(0.2);
            where = pet_->position();
        }
        engine::Object* puff = find("Puff");
        ASSERT_EQ(puff != nullptr, c.puffs);
        if (!puff) continue;
        EXPECT_LT(glm::length(puff->position() - where), 0.6f);

        // It swells to something to see, then shrinks away and is gone within a second.
        auto ball = [](const engine::Object& p) {
            float big = 0.0f;
            for (const engine::Object* b : p.children())
                big = std::max(big, visible_bounds(*b).across());
            return big;
        };
        float biggest = 0.0f, last = 0.0f;
        int frames_alive = 0;
        while (find("Puff") == puff && frames_alive < 120) {
            last = ball(*puff);
            biggest = std::max(biggest, last);
            frames(1);
            ++frames_alive;
        }
        EXPECT_GT(biggest, 0.1f);
        EXPECT_LT(last, 0.5f * biggest) << "it vanished at full size";
        EXPECT_GE(frames_alive, 30);
        EXPECT_LE(frames_alive, 60);
    }
}

}  // namespace
