// The pet's mischief in a hall of fixtures: what each touched thing arms or counts, the order
// of the contact rows, the scratch and open sequences in game time, the townspeople's
// cool-down, and things counting once because they are retagged or renamed.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "game/pet/kockaskript.h"
#include "game/props/destructible.h"
#include "mischief_harness.h"

namespace {
using mischief::MischiefTest;
using Heard = std::vector<std::string>;

// Full paths from a root, as any() compares them. shown() goes through any(), so a hidden control
// is still found and gives false, while a mistyped path fails the test.
const char* kScratch = "UIRoot/Controls/ScratchButton";
const char* kOpen = "UIRoot/Controls/OpenButton";
const char* kStick = "UIRoot/Controls/Joystick";
const char* kJump = "UIRoot/Controls/JumpButton";
const char* kNormalCam = "Pet/Cameras/NormalCamera";
const char* kCloseCam = "Pet/Cameras/CloseCamera";

// ---- Arming on entry, disarming on leaving -----------------------------------------------

using MischiefArming = MischiefTest;

TEST_F(MischiefArming, EachArmableThingArmsItsFlagAndButtonAndLeavingDisarms) {
    struct Case {
        const char* object;
        bool single;
        // A pointer to member, so that one loop can check a different flag of the pet's Mischief
        // state in each row.
        bool game::Mischief::*flag;
        const char* button;
        bool arms;
    };
    const Case cases[] = {
        {"carpet_red", true, &game::Mischief::koberec, kScratch, true},
        {"carpet_red", false, &game::Mischief::koberec, kScratch, false},
        {"armchair_green", true, &game::Mischief::kreslo, kScratch, true},
        {"chair_kitchen", true, &game::Mischief::kreslo, kScratch, true},
        {"couch_big", false, &game::Mischief::kreslo, kScratch, true},  // rooms too
        {"PREF_chair_03_b", true, &game::Mischief::kreslo, kScratch, true},
        {"Register", true, &game::Mischief::pokladna, kOpen, true},
        {"Register", false, &game::Mischief::pokladna, kOpen, false},
        {"mesh_cooler_01", true, &game::Mischief::CoolerTrigger, kOpen, true},
        {"PREF_office_printer_02_x", true, &game::Mischief::kopirkaTrigger, kScratch, true},
        {"PREF_office_printer_02_x", false, &game::Mischief::kopirkaTrigger, kScratch, false},
    };
    // Each row loads the scene afresh, so a flag or button left over from one row can't satisfy
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object) + (c.single ? " single" : " room"));
        load("dum1", c.single);
        EXPECT_FALSE(shown(c.button));
        touch(c.object);
        EXPECT_EQ(k_->mischief().*c.flag, c.arms);
        EXPECT_EQ(shown(c.button), c.arms);
        // The armed object is remembered together with the flag. A row that doesn't arm must leave
        // it null, which is compared here as an empty name.
        engine::Object* armed = k_->mischief().kolidujiciObjekt.get();
        EXPECT_EQ(armed ? armed->name() : "", c.arms ? c.object : "");
        EXPECT_TRUE(quiet());

        // Leaving hides the button whatever armed it (a room's carpet included).
        any(c.button)->set_active(true);
        leave();
        EXPECT_FALSE(k_->mischief().*c.flag);
        EXPECT_FALSE(k_->mischief().kolidujiciObjekt.get());
        // The button was just forced on by hand, so leaving has to hide it even where nothing was
        // armed. The one exception is the register in a room: its button stays as the test set it,
        // so shown() is expected to be true.
        const bool room_register = !c.single && std::string(c.object) == "Register";
        EXPECT_EQ(shown(c.button), room_register) << "a room's register is left alone";
    }
}

// ---- Things that count at once ------------------------------------------------------------

using MischiefCounting = MischiefTest;

TEST_F(MischiefCounting, TouchedThingsCountOnceAndAreHiddenOrRetagged) {
    struct Case {
        const char* scene;
        const char* object;
        Heard counted;
        bool hidden;
        const char* tag_after;  // "" keeps whatever it had
    };
    const Case cases[] = {
        {"dum1", "GIANT_mouse_1", {"mysi"}, true, ""},
        {"dum1", "Hen", {"secretFood"}, true, "Untagged"},
        {"dum1", "Sausage", {"food"}, false, "Untagged"},
        {"kancelare", "Sausage", {}, false, "meal"},  // food means nothing in the offices
        // Every row that holds applies: the chicken's, and the mouse's after it.
        {"dum1", "GIANT_hen", {"mysi", "secretFood"}, true, "Untagged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.object);
        load(c.scene);
        // Looked up before the touch and kept, because the checks below read its active state and
        // tag after the touch may have hidden it.
        engine::Object* thing = find(c.object);
        ASSERT_NE(thing, nullptr);
        touch(c.object);
        // The expected names stand in the quest table's order, not the order of the contacts,
        // since counted() walks that table. For GIANT_hen this puts mysi before secretFood.
        EXPECT_EQ(counted(), c.counted);
        EXPECT_EQ(scored(), 0);
        EXPECT_EQ(!thing->active_self(), c.hidden);
        if (*c.tag_after) {
            EXPECT_EQ(thing->tag(), c.tag_after);
        }
        // Touching it again counts nothing more.
        leave();
        // The pet has to leave first so that this is a new entry and not a contact that merely
        // lasts. quiet() then covers counters, score and messages together.
        touch(c.object);
        EXPECT_TRUE(quiet());
    }
}

TEST_F(MischiefCounting, EveryNewMouseCountsEvenPastTheQuest) {
    load("dum1");
    touch("GIANT_mouse_1");
    touch("GIANT_mouse_2");
    // Read once after both touches, so the single counter's growth from 0 to 2 shows up as its
    // name twice.
    EXPECT_EQ(counted(), (Heard{"mysi", "mysi"}));
    EXPECT_EQ(k_->quests().mysi, 2);
}

TEST_F(MischiefCounting, FoodThatCanBreakIsMarkedSoBreakingItCountsNoMoreFood) {
    load("dum1");
    auto* plate = find("Plate")->get_component<game::Destructible>();
    // Checked before the touch so that the true value afterwards can only come from the touch
    // itself.
    ASSERT_FALSE(plate->ukol);
    touch("Plate");
    EXPECT_TRUE(plate->ukol);
    EXPECT_EQ(counted(), Heard{"food"});
}

TEST_F(MischiefCounting, SqueakyToysScoreSevenToNineteen) {
    load("dum1");
    // The points vary within a range, so six touches are tried. The toy isn't used up: each new
    // entry has to score again, which is why the pet leaves at the end of every round.
    for (int i = 0; i < 6; ++i) {
        touch("Pisk1");
        EXPECT_TRUE(counted().empty());
        // Stored because scored() moves its baseline; calling it again for the upper bound would
        // return 0.
        const int p = scored();
        EXPECT_GE(p, 7);
        EXPECT_LE(p, 19);
        leave();
    }
}

TEST_F(MischiefCounting, ASpiderCountsWhenItsLifeSaysDeadAndOnlyInSinglePlayer) {
    load("dum1");
    auto* spider =
        engine_->world().find("araneae_tenebrae")->get_component<mischief::FakeSpiderLife>();
    // Counts voices ever started, not those still sounding, so a short sound that has already
    // ended is still noticed.
    const uint64_t voices = engine_->audio().voices_started();
    touch("araneae_tenebrae");
    EXPECT_EQ(spider->life, 1);
    EXPECT_TRUE(quiet());
    EXPECT_EQ(engine_->audio().voices_started(), voices + 1) << "the catch sound plays anyway";
    leave();
    // FakeSpiderLife starts with 2 lives. The first touch left 1 and counted nothing; this one
    // brings it to 0, Damage() sets deadBool, and only then does the quest advance.
    touch("araneae_tenebrae");
    EXPECT_EQ(counted(), Heard{"pavouci"});

    load("dum1", false);
    // The reload built a new scene, so the component must be looked up again; the old pointer
    // belongs to the spider of the previous load. In a room its life stays at 2, which shows that
    // Damage() was not called.
    spider = engine_->world().find("araneae_tenebrae")->get_component<mischief::FakeSpiderLife>();
    touch("araneae_tenebrae");
    EXPECT_EQ(spider->life, 2);
}

TEST_F(MischiefCounting, ABalloonsStringLetsItFlyAndTheBalloonItselfCountsAndBursts) {
    for (bool single : {true, false}) {
        SCOPED_TRACE(single ? "single" : "room");
        load("dum1", single);
        auto* balloon = find("BalloonProp")->get_component<mischief::FakeBalloon>();
        // The string and the balloon are separate triggers under one prop, and both reach the
        // component on its root: the string calls uleti, the balloon vybuchh. Touching the string
        // first shows that flying off neither bursts it nor counts.
        touch("BalloonProp/Rig/Provazek");
        EXPECT_EQ(balloon->flown, 1);
        EXPECT_EQ(balloon->burst, 0);
        EXPECT_TRUE(quiet());

        touch("BalloonProp/Rig/Balonek");
        EXPECT_EQ(balloon->burst, 1);
        EXPECT_EQ(counted(), Heard{"popActual"});
        // In a room the networked pet beside it hears "odmena" as well, and so does the pet
        // itself, which awards that too.
        const Heard h = heard();
        // heard() empties the recorder, so the list is taken once into h. The score bounds below
        // are 10 and 29 higher in a room than in single-player, which leaves space for the second
        // award.
        EXPECT_EQ(h, single ? Heard{} : Heard{"odmena"});
        const int p = scored();
        EXPECT_GE(p, single ? 10 : 20);
        EXPECT_LE(p, single ? 34 : 63);
    }
}

TEST_F(MischiefCounting, OnlyTheFirstTownspersonWithinFiveSecondsSpeaks) {
    load("dum1");
    auto* baker = find("M_baker")->get_component<engine::AudioSource>();
    auto* postman = find("M_postman")->get_component<engine::AudioSource>();
    touch("M_baker");
    EXPECT_TRUE(baker->is_playing());
    EXPECT_TRUE(k_->mischief().cooldownNaLidi);
    // Two frames after the baker spoke the flag is still up, so this contact has to be refused
    // without a sound.
    touch("M_postman");
    EXPECT_FALSE(postman->is_playing());
    leave();
    seconds(4.0);
    touch("M_postman");
    EXPECT_FALSE(postman->is_playing()) << "4.1 s after the baker";
    leave();
    // At 60 frames a second the steps since the baker add up to about 310 frames, or 5.2 s, just
    // past the five. The refused touch at 4.1 s must not have restarted the wait, or the flag
    // would still be set here.
    seconds(1.0);
    EXPECT_FALSE(k_->mischief().cooldownNaLidi);
    touch("M_postman");
    EXPECT_TRUE(postman->is_playing());
}

// ---- Bumps: the pet's body against bodies --------------------------------------------------

class MischiefBumps : public MischiefTest {
  protected:
    // A light box tagged `tag` a metre ahead of the pet, which then runs into it.
    engine::Object* bump(const std::string& name, const std::string& tag,
                         engine::AudioSource** sound = nullptr) {
        // Built in code instead of in the fixture, so each test chooses the name and tag. The body
        // is light, so the pet can knock it away.
        engine::Object* box = engine_->world().create_object(name);
        box->set_tag(tag);
        box->set_position(pet_->position() + glm::vec3(0.0f, 0.2f, 1.0f));
        box->set_local_scale(glm::vec3(0.4f));
        box->add_component<engine::BoxCollider>();
        box->add_component<engine::Rigidbody>()->set_mass(0.5f);
        // The source is added only for callers that pass a pointer, and must be there before the
        // run, since the sound is expected at the impact.
        if (sound) {
            *sound = box->add_component<engine::AudioSource>();
            (*sound)->clip = "crash";
        }
        // One second of full forward input carries the pet into the box. The axis is then set back
        // to 0 so that the pet doesn't keep running during the caller's checks.
        ok("input axis Vertical 1\nrun 1\ninput axis Vertical 0\nframes 1");
        return box;
    }
};

TEST_F(MischiefBumps, AKnockedObjectScoresByTheLevelAndIsRetagged) {
    struct Case {
        const char* scene;
        bool single;
        int lo, hi;
    };
    // The range depends on the scene: 7 to 19 in the market, 10 to 34 in the house, and the house
    // range is the same in a room.
    for (const Case& c :
         {Case{"dum1", true, 10, 34}, Case{"market", true, 7, 19}, Case{"dum1", false, 10, 34}}) {
        SCOPED_TRACE(std::string(c.scene) + (c.single ? " single" : " room"));
        load(c.scene, c.single);
        engine::AudioSource* sound = nullptr;
        engine::Object* box = bump("Mug", "ObjectZem", &sound);
        EXPECT_TRUE(counted().empty());
        const int p = scored();
        EXPECT_GE(p, c.lo);
        EXPECT_LE(p, c.hi);
        // In a room the message must carry the very number that was scored, so p = 12 expects
        // "prenos 12". That is why the points are read once and kept.
        EXPECT_EQ(heard(), c.single ? Heard{} : Heard{"prenos " + std::to_string(p)});
        EXPECT_EQ(box->tag(), "Untagged");
        // Accepts the sound either as a one-shot or as the source's own playback, since the two
        // are reported separately.
        EXPECT_GT(sound->one_shots_playing() + int(sound->is_playing()), 0);
    }
}

TEST_F(MischiefBumps, TrashCansAndPolesCountOnce) {
    for (const char* tag : {"trashCan", "tyce"}) {
        SCOPED_TRACE(tag);
        load("dum1");
        engine::Object* box = bump("Thing", tag);
        // Both tags begin with t, so the second letter tells them apart: trashCan advances kose,
        // and tyce the counter of its own name. The list has one entry, so a second of pushing
        // against the box must not count twice.
        EXPECT_EQ(counted(), Heard{tag[0] == 't' && tag[1] == 'r' ? "kose" : "tyce"});
        EXPECT_EQ(box->tag(), "Untagged");
    }
}

TEST_F(MischiefBumps, ATrashCanAfterTheQuestIsDoneKeepsItsTag) {
    load("dum1");
    // Asked of the class database at run time, so the test still compiles and is reported as
    // skipped where the pet has no such field.
    if (!k_->class_info().field("koseDone"))
        GTEST_SKIP() << "the trash-can quest's done flag is not on the pet in this build";
    ok("set #Player.kockaskript.koseDone true");
    engine::Object* box = bump("Can", "trashCan");
    EXPECT_TRUE(quiet());
    EXPECT_EQ(box->tag(), "trashCan");
}

// ---- Scratching ------------------------------------------------------------------------------

using MischiefScratch = MischiefTest;

TEST_F(MischiefScratch, ScratchingACarpetTakesFiveSecondsWithTheSoundEveryTwo) {
    load("dum1");
    touch("carpet_red");
    // Taken after the touch, so a sound made on entering the carpet doesn't enter the comparison.
    const uint64_t voices = engine_->audio().voices_started();
    ok("call #Player skrabani");
    EXPECT_TRUE(shown(kCloseCam));
    EXPECT_FALSE(shown(kNormalCam));
    for (const char* c : {kScratch, kStick, kJump})
        EXPECT_FALSE(shown(c)) << c;
    EXPECT_EQ(ok("get #Player.animator.state")[0], "\"A_eat\"");
    EXPECT_EQ(engine_->audio().voices_started(), voices + 1);
    ASSERT_NE(find("xx"), nullptr) << "the carpet is renamed";

    // The two waits, 4.9 s and then 0.2 s, straddle the five-second mark: nothing may count just
    // before it, and everything must be settled just after.
    seconds(4.9);
    EXPECT_TRUE(quiet());
    EXPECT_EQ(engine_->audio().voices_started(), voices + 3) << "at 0, 2 and 4 s";
    seconds(0.2);
    EXPECT_EQ(counted(), Heard{"koberce"});
    EXPECT_FALSE(k_->mischief().koberec);
    EXPECT_EQ(ok("get #Player.animator.state")[0], "\"A_idle\"");
    EXPECT_TRUE(shown(kNormalCam));
    EXPECT_FALSE(shown(kCloseCam));
    EXPECT_TRUE(shown(kStick));
    EXPECT_TRUE(shown(kJump));
    EXPECT_FALSE(shown(kScratch));
    // The repeats would fall at 6 and 8 s, and this wait ends at about 8.1 s, so a sound that was
    // never stopped would be noticed.
    seconds(3.0);
    EXPECT_EQ(engine_->audio().voices_started(), voices + 3) << "the sound stopped";

    // The renamed carpet arms nothing any more.
    leave();
    touch("xx");
    EXPECT_FALSE(k_->mischief().koberec);
    EXPECT_FALSE(shown(kScratch));
}

TEST_F(MischiefScratch, ThePauseHoldsTheScratchInGameTime) {
    load("dum1");
    touch("carpet_red");
    ok("call #Player skrabani");
    // Two seconds before the pause and 2.9 after it make 4.9 s of game time, so nothing may count
    // yet. The ten paused seconds don't add to that, and the last 0.2 s crosses the five. The same
    // call, pauza, both pauses and resumes.
    seconds(2.0);
    ok("call #Player pauza");
    seconds(10.0);
    EXPECT_TRUE(quiet());
    ok("call #Player pauza");
    seconds(2.9);
    EXPECT_TRUE(quiet());
    seconds(0.2);
    EXPECT_EQ(counted(), Heard{"koberce"});
}

TEST_F(MischiefScratch, WhatIsArmedDecidesWhatCounts) {
    struct Case {
        const char* object;
        Heard counted;
    };
    const Case cases[] = {
        {"carpet_blue", {"koberce", "armchair"}},  // both armed
        {"PREF_office_printer_02_x", {"kopirka"}},
        {"", {}},  // nothing armed: the sequence runs and counts nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        load("dum1");
        // The empty name stands for touching nothing. The sequence must still give back the
        // joystick and the normal camera, or the pet would be stuck after a call with nothing
        // armed.
        if (*c.object) touch(c.object);
        ok("call #Player skrabani");
        seconds(5.1);
        EXPECT_EQ(counted(), c.counted);
        EXPECT_TRUE(shown(kStick));
        EXPECT_TRUE(shown(kNormalCam));
    }
}

TEST_F(MischiefScratch, AScratchedPrinterRunsItsMachinery) {
    load("kancelare");
    auto* machine = find("PREF_office_printer_02_x")->get_component<mischief::FakeMachine>();
    touch("PREF_office_printer_02_x");
    ok("call #Player skrabani");
    seconds(5.1);
    // Exactly one run for the whole five-second scratch, although the sound repeats during it. The
    // cleared flag below means that another scratch needs a new entry.
    EXPECT_EQ(machine->runs, 1);
    EXPECT_FALSE(k_->mischief().kopirkaTrigger);
}

// ---- Opening -------------------------------------------------------------------------------

using MischiefOpen = MischiefTest;

TEST_F(MischiefOpen, OpeningARegisterHidesAllFourButtonsAndCountsAfterFiveSeconds) {
    // The preference typKocky decides which animation the opening plays: HRANI for 1, D_chodai for
    // 0. Both values go through the whole sequence, because the count and the returned controls
    // must not depend on it.
    for (int typ : {0, 1}) {
        SCOPED_TRACE(typ);
        load("market");
        engine_->prefs().set_int("typKocky", typ);
        touch("Register");
        ok("call #Player otevreniPokladny");
        EXPECT_EQ(ok("get #Player.animator.state")[0], typ ? "\"HRANI\"" : "\"D_chodai\"");
        for (const char* c : {kScratch, kStick, kJump, kOpen})
            EXPECT_FALSE(shown(c)) << c;
        EXPECT_TRUE(shown(kCloseCam));
        // The tag is already gone while the opening still runs, well before the register counts.
        EXPECT_EQ(find("Register")->tag(), "Untagged");
        seconds(4.9);
        EXPECT_TRUE(quiet());
        seconds(0.2);
        EXPECT_EQ(counted(), Heard{"pokladnyCount"});
        EXPECT_FALSE(k_->mischief().pokladna);
        EXPECT_EQ(ok("get #Player.animator.state")[0], "\"A_idle\"");
        EXPECT_TRUE(shown(kStick));
        EXPECT_TRUE(shown(kNormalCam));
        // Set back at the end of the round, so the next load starts with 0 and the value is
        // changed only after the scene has settled.
        engine_->prefs().set_int("typKocky", 0);
    }
}

// Disarmed during the five seconds, the opening counts nothing, yet the pet must not be left
// without its controls and behind the close-up camera.
TEST_F(MischiefOpen, ADisarmedOpeningCountsNothingButGivesTheControlsBack) {
    for (const char* op : {"otevreniPokladny", "otevreniVody"}) {
        SCOPED_TRACE(op);
        load("kancelare");
        touch(op[9] == 'P' ? "Register" : "mesh_cooler_01");
        ok(std::string("call #Player ") + op);
        seconds(1.0);
        // One second in, both flags are cleared, and the 4.1 s that follow end at 5.1, just past
        // the time when the opening would have counted.
        ok("set #Player.kockaskript.pokladna false\nset #Player.kockaskript.CoolerTrigger false");
        seconds(4.1);
        EXPECT_TRUE(quiet());
        EXPECT_TRUE(shown(kStick));
        EXPECT_TRUE(shown(kJump));
        EXPECT_TRUE(shown(kNormalCam));
        EXPECT_FALSE(shown(kCloseCam));
    }
}

TEST_F(MischiefOpen, ACoolerOpensOnlyInTheOfficesRunsItsTapAndCanBeOpenedAgain) {
    load("dum1");
    touch("mesh_cooler_01");
    ok("call #Player otevreniVody");
    // The opening hides the joystick at once when it starts, so a visible joystick right after the
    // call shows that it was refused. The wait below makes sure that nothing counts late either.
    EXPECT_TRUE(shown(kStick)) << "outside the offices nothing happens";
    seconds(5.1);
    EXPECT_TRUE(quiet());

    load("kancelare");
    auto* tap = find("mesh_cooler_01/Tap")->get_component<mischief::FakeMachine>();
    ok("call #Player pohyb");
    touch("mesh_cooler_01");
    ok("call #Player otevreniVody");
    EXPECT_FALSE(k_->motion().movement) << "the joystick flag is cleared";
    EXPECT_FALSE(shown(kOpen));
    seconds(5.1);
    EXPECT_EQ(counted(), Heard{"Cooler"});
    EXPECT_EQ(tap->runs, 1);

    // Known by its name, not its tag: back again, it arms again.
    leave();
    // Unlike the register, which loses its tag, the cooler stays usable. The pet has to leave
    // first, because arming happens on entry.
    touch("mesh_cooler_01");
    EXPECT_TRUE(k_->mischief().CoolerTrigger);
    EXPECT_TRUE(shown(kOpen));
}

// ---- Operations props call -------------------------------------------------------------------

TEST_F(MischiefCounting, PropsAdvanceTheirQuestsAndFoodIsIgnoredInTheOffices) {
    struct Case {
        const char* scene;
        const char* op;
        Heard counted;
    };
    const Case cases[] = {
        {"dum1", "Food", {"food"}},
        {"kancelare", "Food", {}},
        {"dum1", "pridatVazy", {"vases"}},
        {"market", "cedulee", {"cedule"}},
        {"kancelare", "rozbitMonitor", {"monitor"}},
        {"kancelare", "zapalitSklad", {"sklad"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.op);
        load(c.scene);
        ok(std::string("call #Player ") + c.op);
        EXPECT_EQ(counted(), c.counted);
        // counted() has already taken the quest step, but the score hasn't been read since the
        // load, so this also shows that the operation gave no points and sent the recorder no
        // message.
        EXPECT_TRUE(quiet());
    }
}

TEST_F(MischiefCounting, PropsCountOnThePetsOwnCountersAndScore) {
    load("dum1");
    // With the recorder gone, the calls have to work on the pet's own component alone. rec_
    // dangles from here on, so the test reads its values with script lines and must not call
    // heard() or quiet().
    pet_->world().destroy(*rec_);
    frames(1);
    ok("call #Player pridatVazy\ncall #Player pridatVazy\nsend #Player addScore 25");
    EXPECT_EQ(ok("get #Player.kockaskript.vases")[0], "2");
    EXPECT_EQ(ok("get #Player.kockaskript.skore")[0], "25");
}

}  // namespace
