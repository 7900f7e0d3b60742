// The office and market props: the fire lighting flame after flame and going out, once per
// level; billboards counting once in their zone; the spider's life by the seeds it is bitten
// under, its death and the pet counting it once; the candle's scorch per entry; the printer's
// and the cooler's machinery with and without their parts; the proximity zone's arming,
// waking, leaving and stopping for good.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/anim/legacy_animation.h"
#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/splines/spline_follower.h"
#include "engine/ui/slider.h"
#include "game/pet/kockaskript.h"
#include "game/props/animation_on_off.h"
#include "game/props/pavouk_life.h"
#include "mischief_harness.h"

namespace {
using Counted = std::vector<std::string>;

const engine::Color kSoot{0.22f, 0.19f, 0.18f, 1.0f};

class OfficeProps : public mischief::MischiefTest {
  protected:
    std::string fixture() const override { return "office_props"; }
    void settle(bool single = true) {
        load("kancelare", single);
        quiet();
    }
    engine::Object* spider() { return any("SpiderZone_0/araneae_tenebrae"); }
    game::PavoukLife* life(engine::Object* s) { return s->get_component<game::PavoukLife>(); }
    game::animationON_Off* zone(const std::string& path) {
        return any(path)->get_component<game::animationON_Off>();
    }
    engine::LegacyAnimation* clips(engine::Object* o) {
        return o->get_component<engine::LegacyAnimation>();
    }
    engine::Color color(const std::string& path) {
        return any(path)->get_component<engine::MeshRenderer>()->color;
    }
    int lit_flames() {
        int n = 0;
        for (int i = 0; i < 4; ++i)
            n += shown("Warehouse/Flame_" + std::to_string(i));
        return n;
    }
    // Where a walker (the pet or a body) stands: inside a zone or well outside it.
    void walk(const std::string& who, const std::string& where) {
        ok("teleport " + who + " " + where + "\nframes 3");
    }
};

TEST_F(OfficeProps, FourFlamesLightThreeSecondsApartAndAllGoOutThirtySecondsAfterTheLast) {
    struct Case {
        bool single;
        Counted counted;  // a room's fire credits only a pet set in the scene: none here
    };
    const Case cases[] = {{true, {"sklad"}}, {false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.single ? "single" : "room");
        settle(c.single);
        touch("Warehouse");
        EXPECT_EQ(counted(), c.counted);
        // Seconds after the pet walked in, and how many flames burn then.
        const std::pair<double, int> timeline[] = {{0.9, 0},  {1.1, 1},  {3.9, 1},  {4.1, 2},
                                                   {6.9, 2},  {7.1, 3},  {9.9, 3},  {10.1, 4},
                                                   {39.9, 4}, {40.1, 0}, {60.0, 0}};
        double now = 2 * kFrame;
        for (auto [at, flames] : timeline) {
            seconds(at - now);
            now = at;
            EXPECT_EQ(lit_flames(), flames) << at << " s";
        }
        // Walking in again starts nothing: no count, no flame.
        leave();
        touch("Warehouse");
        seconds(5);
        EXPECT_TRUE(counted().empty());
        EXPECT_EQ(lit_flames(), 0);
    }
}

TEST_F(OfficeProps, EachBillboardCountsOnceInItsZone) {
    settle();
    ok("teleport Cedule_1 CeduleZone\nframes 3");
    EXPECT_EQ(counted(), Counted{"cedule"});
    EXPECT_EQ(any("Cedule_1")->tag(), "Untagged");
    // Out and back in, and something else landing there: nothing more.
    ok("teleport Cedule_1 0 0.5 40\nframes 3\nteleport Cedule_1 CeduleZone\nframes 3");
    walk("Cat", "CeduleZone");
    EXPECT_TRUE(counted().empty());
    ok("teleport Cedule_2 CeduleZone 0.5 0 0\nframes 3");
    EXPECT_EQ(counted(), Counted{"cedule"});
}

TEST_F(OfficeProps, ASpiderDiesOnTheThirdToFifthBiteWhateverTheSeed) {
    for (int seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        settle();
        ok("seed " + std::to_string(seed));
        engine::Object* s = spider();
        game::PavoukLife* l = life(s);
        auto* bar = any("SpiderBar_0/Frame/Bar")->get_component<engine::Slider>();
        int bites = 0;
        while (!l->deadBool && bites < 10) {
            const int before = l->LifeEnergy;
            ok("call SpiderZone_0/araneae_tenebrae.PavoukLife Damage");
            ++bites;
            EXPECT_GE(before - l->LifeEnergy, 20);
            EXPECT_LE(before - l->LifeEnergy, 49);
            // The bar shows what is left (it stops at its empty end below zero).
            EXPECT_EQ(bar->value(), float(std::max(l->LifeEnergy, 0)));
        }
        EXPECT_GE(bites, 3);
        EXPECT_LE(bites, 5);
        EXPECT_LE(l->LifeEnergy, 0);
        // Dead: renamed, its bar, path and walk gone, its zone off, the death clip playing.
        EXPECT_EQ(s->name(), "deadSpider");
        EXPECT_FALSE(shown("SpiderBar_0/Frame"));
        EXPECT_FALSE(shown("SpiderZone_0/Path"));
        EXPECT_FALSE(s->get_component<engine::SplineFollower>()->enabled());
        EXPECT_TRUE(zone("SpiderZone_0")->stop);
        EXPECT_TRUE(clips(s)->is_playing("deathNormal"));
        // A bite more changes nothing.
        const int left = l->LifeEnergy;
        ok("call SpiderZone_0/deadSpider.PavoukLife Damage");
        EXPECT_EQ(l->LifeEnergy, left);
    }
}

TEST_F(OfficeProps, ThePetKillsASpiderByTouchesAndCountsItOnceThenNoLongerBitesIt) {
    settle();
    engine::Object* s = spider();
    game::PavoukLife* l = life(s);
    int touches = 0;
    Counted all;
    while (!l->deadBool && touches < 10) {
        touch("SpiderZone_0/araneae_tenebrae");
        ++touches;
        for (const std::string& c : counted())
            all.push_back(c);
        leave();
    }
    EXPECT_TRUE(l->deadBool);
    EXPECT_GE(touches, 3);
    EXPECT_LE(touches, 5);
    EXPECT_EQ(all, Counted{"pavouci"});
    // The dead spider is no spider to the pet any more.
    const int left = l->LifeEnergy;
    touch("SpiderZone_0/deadSpider");
    leave();
    EXPECT_EQ(l->LifeEnergy, left);
    EXPECT_TRUE(counted().empty());
    // Its zone is off for good: the pet's leaving stopped every clip, and it never wakes.
    EXPECT_FALSE(clips(s)->is_playing());
    walk("#Player", "SpiderZone_0");
    EXPECT_FALSE(zone("SpiderZone_0")->Enter);
    EXPECT_FALSE(shown("SpiderBar_0/Frame"));
}

TEST_F(OfficeProps, ACandleScorchesTheClothThreeSecondsAfterEachEntry) {
    settle();
    const engine::Color linen = color("Tablecloth");
    const auto scorched = [&] { return color("Tablecloth") == kSoot; };
    // In, out half a second later, in again at one second.
    ok("teleport Candle Tablecloth 0 0.05 0\nframes 2");
    seconds(0.5 - 2 * kFrame);
    ok("teleport Candle -3 0.05 20\nframes 2");
    seconds(0.5 - 2 * kFrame);
    ok("teleport Candle Tablecloth 0 0.05 0\nframes 2");
    seconds(1.8);
    EXPECT_FALSE(scorched()) << "2.8 s after the first entry";
    seconds(0.4);
    EXPECT_TRUE(scorched());
    EXPECT_EQ(any("Tablecloth")->get_component<engine::MeshRenderer>()->main_texture, "fabric");
    // Washed, it is scorched again by the second entry's own call.
    any("Tablecloth")->get_component<engine::MeshRenderer>()->color = linen;
    seconds(0.6);
    EXPECT_FALSE(scorched()) << "before the second entry's 3 s";
    seconds(0.6);
    EXPECT_TRUE(scorched());
    // Nothing but a candle scorches.
    ok("teleport Candle -3 0.05 20\nframes 2");
    any("Tablecloth")->get_component<engine::MeshRenderer>()->color = linen;
    walk("Cat", "Tablecloth");
    seconds(4);
    EXPECT_FALSE(scorched());
}

TEST_F(OfficeProps, PrintersSmokeAndBurnCoolersSprayAndLoseTheirTapWhateverPartsTheyLack) {
    const engine::Color grey{0.88f, 0.89f, 0.92f, 1.0f}, empty{0.86f, 0.93f, 1.0f, 0.5f};
    struct Case {
        const char* thing;       // what the pet wrecks
        const char* action;      // the button it presses
        const char* counter;     // what counts
        const char* name_after;  // the thing's name once wrecked
        const char* effect;      // the smoke or spray shown, "" none
        double effect_for;       // s it lasts
        const char* look;        // the renderer that may take the damaged look
        engine::Color want;      // its colour after
    };
    const Case cases[] = {
        {"PREF_office_printer_02_1", "skrabani", "kopirka", "tiskarnaKonec",
         "tiskarnaKonec/Smoke", 20, "tiskarnaKonec", kSoot},
        // Machinery without smoke or a burnt look: renamed, nothing else.
        {"PREF_office_printer_02_2", "skrabani", "kopirka", "tiskarnaKonec", "", 0,
         "tiskarnaKonec", grey},
        // No machinery at all: it counts, and keeps the name the scratch gave it.
        {"PREF_office_printer_02_3", "skrabani", "kopirka", "xx", "", 0, "xx", grey},
        {"mesh_cooler_01", "otevreniVody", "Cooler", "mesh_cooler_01", "mesh_cooler_01/Spray", 7,
         "mesh_cooler_01/Bottle", empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thing);
        settle();
        engine::Object* thing = any(c.thing);
        touch(c.thing);
        ok(std::string("call #Player.kockaskript ") + c.action);
        seconds(5.1);
        EXPECT_EQ(counted(), Counted{c.counter});
        EXPECT_EQ(thing->name(), c.name_after);
        EXPECT_EQ(color(c.look), c.want);
        if (*c.effect) {
            EXPECT_TRUE(shown(c.effect));
            seconds(c.effect_for - 0.2);
            EXPECT_TRUE(shown(c.effect));
            seconds(0.4);
            EXPECT_FALSE(shown(c.effect));
        }
        leave();
    }
    // The cooler's tap is off for good, yet the cooler opens and counts again.
    auto* tap = any("mesh_cooler_01/Tap")->get_component<engine::BoxCollider>();
    EXPECT_FALSE(tap->enabled());
    touch("mesh_cooler_01");
    ok("call #Player.kockaskript otevreniVody");
    seconds(5.1);
    EXPECT_EQ(counted(), Counted{"Cooler"});
    EXPECT_TRUE(shown("mesh_cooler_01/Spray"));
    EXPECT_FALSE(tap->enabled());
}

TEST_F(OfficeProps, AZoneArmsForASecondThenWakesOnlyForThePetAndStopsForGood) {
    settle();
    engine::Object* s = spider();
    auto* walk_path = s->get_component<engine::SplineFollower>();
    engine::Object* worker = any("WorkerZone/M_worker");
    // Arming: the first second the bar shows and the spider walks; then all is put away, the
    // first of the figure's clips that plays switched off, a walk at three times its pace.
    EXPECT_TRUE(zone("SpiderZone_0")->Enter);
    EXPECT_TRUE(shown("SpiderBar_0/Frame"));
    seconds(1.1);
    EXPECT_FALSE(zone("SpiderZone_0")->Enter);
    EXPECT_FALSE(shown("SpiderBar_0/Frame"));
    EXPECT_FALSE(shown("SpiderZone_0/Path"));
    EXPECT_FALSE(walk_path->enabled());
    EXPECT_FALSE(clips(s)->is_playing("MOVE"));
    EXPECT_EQ(clips(s)->speed("MOVE"), 3.0f);
    EXPECT_FALSE(clips(worker)->is_playing("Work_computer"));
    EXPECT_EQ(clips(worker)->speed("MOVE"), 1.0f) << "only the clip it switched off";
    const glm::vec3 parked = s->position();
    seconds(1);
    EXPECT_EQ(s->position(), parked);

    // Only the pet wakes it.
    for (const char* other : {"Cat", "Stranger"}) {
        walk(other, "SpiderZone_0");
        EXPECT_FALSE(zone("SpiderZone_0")->Enter) << other;
        walk(other, "30 0 0");
    }
    walk("#Player", "SpiderZone_0 2 0 2");
    EXPECT_TRUE(zone("SpiderZone_0")->Enter);
    EXPECT_TRUE(clips(s)->is_playing("MOVE"));
    EXPECT_TRUE(walk_path->enabled());
    EXPECT_TRUE(shown("SpiderZone_0/Path"));
    EXPECT_TRUE(shown("SpiderBar_0/Frame"));
    seconds(1);
    EXPECT_GT(glm::distance(s->position(), parked), 0.5f) << "walking at 0.6 m/s";
    walk("#Player", "0 0 -6");
    EXPECT_FALSE(zone("SpiderZone_0")->Enter);
    EXPECT_FALSE(clips(s)->is_playing("MOVE"));
    EXPECT_FALSE(walk_path->enabled());
    EXPECT_FALSE(shown("SpiderBar_0/Frame"));

    // Switched off with the pet inside: something that is not the pet leaving changes
    // nothing, "Kocka" leaving puts it away and stops every clip, and the pet wakes it no more.
    walk("#Player", "SpiderZone_0 2 0 2");
    ASSERT_TRUE(walk_path->enabled());
    zone("SpiderZone_0")->stop = true;
    walk("Stranger", "SpiderZone_0");
    walk("Stranger", "30 0 0");
    EXPECT_TRUE(walk_path->enabled());
    EXPECT_TRUE(clips(s)->is_playing("MOVE"));
    walk("Cat", "SpiderZone_0");
    walk("Cat", "30 0 0");
    EXPECT_FALSE(zone("SpiderZone_0")->Enter);
    EXPECT_FALSE(walk_path->enabled());
    EXPECT_FALSE(clips(s)->is_playing());
    seconds(1);
    EXPECT_FALSE(zone("SpiderZone_0")->Enter) << "the pet is still inside";
    walk("#Player", "0 0 -6");
    walk("#Player", "SpiderZone_0 2 0 2");
    EXPECT_FALSE(walk_path->enabled());
    EXPECT_FALSE(shown("SpiderBar_0/Frame"));
}

TEST(OfficeFixture, TheCommittedSceneIsWhatTheScriptWrites) {
    namespace fs = std::filesystem;
    if (std::system("python3 --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not installed";
    const fs::path out = fs::temp_directory_path() /
                         ("bh-office-fixture-" + std::to_string(::getpid()) + ".json");
    const std::string cmd = "python3 " BH_SOURCE_DIR "/tools/make_office_fixture.py --out " +
                            out.string() + " > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const auto slurp = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    EXPECT_EQ(slurp(out), slurp(fs::path(BH_FIXTURE_DIR) / "scenes/mischief/office_props.json"))
        << "stale: run tools/make_office_fixture.py";
    fs::remove(out);
}

}  // namespace
