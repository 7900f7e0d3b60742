// The offices as built: the Russian rows where the game moves them in this level, on their
// captions and inside the panel; each monitor counting once however often it falls; the food
// left alone here (and not in a house); every spider dying by its fifth bite; each warehouse fire
// lighting once; a spider's health bar only while the pet is near it; the first view from
// behind the pet; the workers waking with their clips while the pet is near.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/anim/legacy_animation.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/font_library.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/pet/kockaskript.h"
#include "game/profile/profile_keys.h"
#include "game/props/pavouk_life.h"
#include "game/props/spadnutinazem.h"
#include "game_session.h"

namespace {

class OfficeLevel : public ::testing::Test {
  protected:
    void start(const std::string& scene = "kancelare", int language = 0, uint64_t seed = 1) {
        game_ = std::make_unique<testkit::GameSession>(BH_DATA_DIR, seed);
        engine::Prefs& prefs = game_->engine().prefs();
        game::profile::first_start(prefs);
        prefs.set_int("single", 1);
        prefs.set_int(game::profile::kLanguage, language);
        ok("load " + scene + "\nrun 1.5");  // the waking zones have armed
    }
    std::vector<std::string> ok(const std::string& script) { return game_->ok(script); }
    engine::Object* at(const std::string& path) {
        engine::Object* o = game_->engine().world().find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    const game::QuestBook& quests() {
        return game_->engine().world().find_with_tag("Player")->get_component<game::kockaskript>()
            ->quests();
    }
    int score() {
        return game_->engine().world().find_with_tag("Player")->get_component<game::kockaskript>()
            ->level_end().skore;
    }
    // The pet stands at x, z for a few frames (a touch), then far off in the front aisle.
    void visit(glm::vec3 p) {
        ok("teleport #Player " + std::to_string(p.x) + " " + std::to_string(p.y) + " " +
           std::to_string(p.z) + "\nframes 4");
    }
    void away() { ok("teleport #Player 5.5 0 1.2\nframes 4"); }
    // Whether the object (found even when hidden) shows.
    bool shown(const std::string& path) { return ok("shown " + path)[0] == "true"; }
    engine::Label* label(const std::string& path) {
        engine::Object* o = at(path);
        return o ? o->get_component<engine::Label>() : nullptr;
    }

    std::unique_ptr<testkit::GameSession> game_;
};

TEST_F(OfficeLevel, RussianCountersLandOnTheirCaptionRowsInsideThePanel) {
    start("kancelare", 1);
    struct Row {
        int counter, caption;
        glm::vec3 place;  // where the game puts the counter in this level
        float size;  // the counters keep the scene's size, the warehouse's grows
        const char* text;
    };
    const Row rows[] = {
        {0, 23, {130, -70, 0}, 24, "0 / 5"},  {1, 24, {110, -120, 0}, 24, "0 / 8"},
        {2, 25, {220, -170, 0}, 24, "0 / 10"}, {3, 27, {210, -217, 0}, 24, "0 / 3"},
        {4, 26, {150, -267, 0}, 24, "0 / 4"},  {22, 28, {190, -316, 0}, 28, "0 / 2"},
    };
    const std::string ru = "UIRoot/QuestsRU/Ru";
    for (const Row& r : rows) {
        SCOPED_TRACE("Ru" + std::to_string(r.counter));
        engine::Label* counter = label(ru + std::to_string(r.counter));
        engine::Label* caption = label(ru + std::to_string(r.caption));
        ASSERT_TRUE(counter && caption);
        EXPECT_TRUE(counter->object().active_in_hierarchy());
        EXPECT_TRUE(caption->object().active_in_hierarchy());
        EXPECT_EQ(counter->object().local_position(), r.place);
        EXPECT_EQ(counter->font_size, r.size);
        EXPECT_EQ(caption->font_size, 20.0f);
        EXPECT_EQ(counter->text(), r.text);
        // The caption on the counter's row, its text ending before the counter begins.
        const glm::vec3 c = caption->object().local_position();
        EXPECT_EQ(c.y, r.place.y);
        const float text_w = game_->engine().fonts().measure(caption->text(), 20.0f).x;
        EXPECT_LE(c.x + text_w + 4.0f, r.place.x) << caption->text() << " is " << text_w;
    }
    // Nothing of the other sets shows, and no row of the other languages.
    for (int k = 5; k <= 21; ++k)
        EXPECT_FALSE(shown(ru + std::to_string(k))) << k;
    for (int r = 0; r < 6; ++r)
        EXPECT_FALSE(shown("UIRoot/Quests/Row" + std::to_string(r))) << r;
    // The panel behind them reaches from above the first to below the lowest (both holders
    // hang from the same corner).
    engine::Object* panel = at("UIRoot/Quests/Panel");
    const float panel_top = at("UIRoot/Quests")->local_position().y + panel->local_position().y;
    const float panel_bottom = panel_top - panel->get_component<engine::Sprite>()->height;
    const float ru_holder = at("UIRoot/QuestsRU")->local_position().y;
    EXPECT_GT(panel_top, ru_holder - 70.0f);
    EXPECT_LT(panel_bottom, ru_holder - 316.0f - label(ru + "22")->height);
}

TEST_F(OfficeLevel, AMonitorCountsOnceHoweverOftenItFalls) {
    start();
    const std::string m1 = "Office/mesh_office_monitor_01", m2 = "Office/mesh_office_monitor_02";
    const int before = score();
    ok("teleport " + m1 + " 5 1.6 5.2\nrun 2");
    EXPECT_EQ(quests().monitor, 1);
    EXPECT_EQ(at(m1)->get_component<game::Spadnutinazem>(), nullptr) << "reacts once";
    const int paid = score() - before;
    EXPECT_GE(paid, 10);
    EXPECT_LE(paid, 29);
    // Picked up and dropped again: nothing more.
    ok("teleport " + m1 + " 5 1.6 5.2\nrun 2");
    EXPECT_EQ(quests().monitor, 1);
    EXPECT_EQ(score() - before, paid);
    ok("teleport " + m2 + " 6 1.6 5.2\nrun 2");
    EXPECT_EQ(quests().monitor, 2);
}

TEST_F(OfficeLevel, FoodIsLeftAloneInTheOfficesAndCountsInAHouse) {
    struct Case {
        const char* scene;
        int food;
    };
    for (const Case& c : {Case{"kancelare", 0}, Case{"dum2", 1}}) {
        SCOPED_TRACE(c.scene);
        start(c.scene);
        const std::string snack = nlohmann::json::parse(ok("tagged meal")[0])[0];
        visit(at(snack)->position());
        EXPECT_EQ(quests().food, c.food);
        EXPECT_EQ(at(snack)->tag(), c.food ? "Untagged" : "meal");
        // What a breaking prop reports as food mess too.
        ok("call #Player.kockaskript Food");
        EXPECT_EQ(quests().food, 2 * c.food);
    }
}

TEST_F(OfficeLevel, TheOpenButtonOpensACoolerAndAgainOnceThePetCameBack) {
    start();
    const glm::vec3 by_cooler = at("Office/mesh_cooler_01")->position() + glm::vec3(-0.3f, 0, 0.3f);
    for (int opened = 1; opened <= 2; ++opened) {
        SCOPED_TRACE(opened);
        visit(by_cooler);
        ASSERT_TRUE(shown("UIRoot/Controls/OpenButton"));
        ok("click UIRoot/Controls/OpenButton\nrun 5.5");
        EXPECT_EQ(quests().Cooler, opened);
        EXPECT_TRUE(shown("UIRoot/Controls/Joystick")) << "the controls are back";
        away();
    }
}

TEST_F(OfficeLevel, EverySpiderDiesByItsFifthBiteAndCountsOnce) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        start("kancelare", 0, seed);
        for (int i = 0; i < 8; ++i) {
            const std::string zone = "SpiderZone_" + std::to_string(i);
            SCOPED_TRACE(zone + " seed " + std::to_string(seed));
            engine::Object* spider = at(zone + "/araneae_tenebrae");
            ASSERT_NE(spider, nullptr);
            auto* life = spider->get_component<game::PavoukLife>();
            int bites = 0;
            while (!life->deadBool && bites < 8) {
                const int was = life->LifeEnergy;
                visit(spider->position());
                away();
                EXPECT_LT(life->LifeEnergy, was) << "bite " << bites + 1 << " did not land";
                ++bites;
            }
            EXPECT_GE(bites, 3);
            EXPECT_LE(bites, 5);
            EXPECT_EQ(quests().pavouci, i + 1);
            EXPECT_EQ(spider->name(), "deadSpider");
            // Touched again when dead: no more bites, no more counts.
            visit(spider->position());
            away();
            EXPECT_EQ(quests().pavouci, i + 1);
        }
        EXPECT_TRUE(quests().pavouciDone);
    }
}

TEST_F(OfficeLevel, ASpiderBarShowsOnlyWhileThePetIsInItsSpidersZone) {
    game_ = std::make_unique<testkit::GameSession>(BH_DATA_DIR, 1);
    game_->engine().prefs().set_int("single", 1);
    auto bars = [&] {
        std::string on;
        for (int i = 0; i < 8; ++i)
            if (shown("SpiderBar_" + std::to_string(i) + "/Frame")) on += " " + std::to_string(i);
        return on;
    };
    // From the first frames on, while the zones are still arming, not only once they have.
    ok("load kancelare\nframes 2");
    EXPECT_EQ(bars(), "");
    ok("run 0.5");
    EXPECT_EQ(bars(), "") << "half a second in";
    ok("run 1");
    visit(at("SpiderZone_3")->position());
    EXPECT_EQ(bars(), " 3");
    away();
    EXPECT_EQ(bars(), "");
}

TEST_F(OfficeLevel, TheFirstViewIsFromBehindThePetNotSqueezedAgainstTheWall) {
    start();
    const std::string cam = "Pet/Cameras/NormalCamera.localPosition";
    auto behind = [&] { return -nlohmann::json::parse(ok("get " + cam)[0])[2].get<float>(); };
    const float first = behind();
    // In the open middle of the office it stands as far back as it goes.
    ok("teleport #Player 5.4 0.05 5.2\nrun 3");
    const float open = behind();
    EXPECT_GT(first, 0.9f * open) << "at the start " << first << " m behind the pet, " << open
                                  << " in the open";
}

TEST_F(OfficeLevel, EachWarehouseFireLightsOnceAndTwoBurnTheWarehouse) {
    start();
    auto lit = [&](const std::string& fire) {
        int n = 0;
        for (int k = 0; k < 4; ++k)
            n += shown("Warehouse/" + fire + "/Flame_" + std::to_string(k));
        return n;
    };
    visit(at("Warehouse/WarehouseFire_1")->position());
    EXPECT_EQ(quests().sklad, 1);
    ok("run 10.5");
    EXPECT_EQ(lit("WarehouseFire_1"), 4);
    EXPECT_EQ(lit("WarehouseFire_2"), 0);
    away();
    visit(at("Warehouse/WarehouseFire_1")->position());
    EXPECT_EQ(quests().sklad, 1) << "a fire starts once";
    EXPECT_FALSE(quests().skladDone);
    visit(at("Warehouse/WarehouseFire_2")->position());
    EXPECT_EQ(quests().sklad, 2);
    EXPECT_TRUE(quests().skladDone);
    ok("run 31");
    EXPECT_EQ(lit("WarehouseFire_1"), 0) << "out 30 s after its last flame";
}

TEST_F(OfficeLevel, TheWorkersPlayTheirClipsOnlyWhileThePetIsNear) {
    start();
    struct Case {
        int worker;
        const char* clip;
    };
    const Case cases[] = {{1, "Work_computer"}, {2, "Work_computer"}, {3, "Sitidle"},
                          {4, "Lookaround"}};
    for (const Case& c : cases) {
        const std::string zone = "Office/WorkerZone_" + std::to_string(c.worker);
        SCOPED_TRACE(zone);
        auto* anim = at(zone + "/M_office_worker_" + std::to_string(c.worker))
                         ->get_component<engine::LegacyAnimation>();
        EXPECT_FALSE(anim->is_playing()) << "asleep while the pet is away";
        visit(at(zone)->position() + glm::vec3(0.0f, 0.0f, 0.7f));
        EXPECT_TRUE(anim->is_playing(c.clip));
        away();
        EXPECT_FALSE(anim->is_playing());
    }
}

}  // namespace
