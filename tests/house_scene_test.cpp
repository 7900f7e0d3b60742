// The house level "dum1" and the Christmas room as the engine loads them: what the quests
// need is there under the names the pet reacts to, the pet stands and walks through the
// doorways, props rest where they stand and vases fall hard enough to break; and the
// generator's game layer points only at objects that exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runner/input_commands.h"
#include "app/runner/physics_commands.h"
#include "app/runner/script_runner.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/pet/kockaskript.h"
#include "game/profile/profile_keys.h"
#include "game/register_types.h"
#include "game_session.h"
#include "probe_components.h"
#include "test_options.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// Fixture for the tests that look into a loaded level. A test calls load() first: pet_ and
// controller_ are null until then, and a later load() points them at the new level's pet. engine_
// is borrowed from game_, so it is good for as long as the session lives.
class HouseScene : public ::testing::Test {
  protected:
    void SetUp() override {
        game_ = std::make_unique<testkit::GameSession>(BH_DATA_DIR);
        engine_ = &game_->engine();
        engine_->prefs().set_int("single", 1);
    }
    std::vector<std::string> ok(const std::string& script) { return game_->ok(script); }
    // Returns void because gtest's ASSERT macros leave the function they stand in with a plain
    // return. The scene gets one frame before the pet is looked up, so positions read after load()
    // are those after one step, not the raw ones from the scene data.
    void load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(engine_->scenes().load(scene, &error)) << error;
        engine_->frame(1.0 / 60.0);
        pet_ = engine_->world().find_with_tag("Player");
        ASSERT_NE(pet_, nullptr);
        // The Player tag sits on the pet's model, while the character controller belongs to the
        // object above it. That is why the parent is checked before it is used, and why tests read
        // positions from pet_ but ask controller_ about the ground.
        ASSERT_NE(pet_->parent(), nullptr);
        controller_ = pet_->parent()->get_component<engine::CharacterController>();
        ASSERT_NE(controller_, nullptr);
    }
    void run(double seconds) {
        // Seconds become whole frames of 1/60 s: run(0.5) is 30 frames, run(10.0) is 600. Rounding
        // keeps a product that lands just under a whole number from losing a frame.
        for (int i = 0; i < int(std::lround(seconds * 60)); ++i)
            engine_->frame(1.0 / 60.0);
    }
    // An object by its path from a root, hidden ones too.
    engine::Object* find(const std::string& path) {
        return testkit::object_at(engine_->world(), path);
    }
    // Every object, inactive ones too, whose name starts with one of the prefixes.
    std::vector<engine::Object*> named(std::initializer_list<const char*> prefixes) {
        // rfind(p, 0) can match only at position 0, so this is a test for a prefix, not for a name
        // containing p. "Vase_1" would therefore also bring in a "Vase_10"; asking for one vase by
        // name works while the numbers have a single digit.
        std::vector<engine::Object*> out;
        for (engine::Object* o : engine_->world().all_objects(true))
            for (const char* p : prefixes)
                if (o->name().rfind(p, 0) == 0) {
                    out.push_back(o);
                    // One matching prefix is enough. Without the break, an object that fits two
                    // prefixes would be listed twice and upset the counts the tests compare.
                    break;
                }
        return out;
    }

    std::unique_ptr<testkit::GameSession> game_;
    engine::Engine* engine_ = nullptr;
    engine::Object* pet_ = nullptr;
    engine::CharacterController* controller_ = nullptr;
};

// ---- What the quests need ----------------------------------------------------------------------

TEST_F(HouseScene, HouseHoldsTheQuestObjectsUnderTheNamesAndTagsThePetTests) {
    load("dum1");
    struct Case {
        const char* what;
        std::vector<engine::Object*> found;
        std::size_t count;
    };
    auto& w = engine_->world();
    // The lists are filled while this table is built, so the level has to be loaded before it.
    // Adding a prop whose name begins with one of these prefixes changes a count here, even if the
    // prop has nothing to do with the quest.
    const Case cases[] = {
        {"carpets", named({"carpet"}), 3},
        {"mice", named({"GIANT"}), 3},
        {"vases", named({"Vase_"}), 6},
        {"food", w.find_all_with_tag("meal", true), 7},
        {"armchairs", named({"arm", "couch", "chair", "PREF_chair_03"}), 4},
        {"squeaky toys", named({"Pisk1", "Pisk2"}), 2},
        // Townspeople react to "M_"; a house has none, and nothing else may look like one.
        {"townspeople", named({"M_"}), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.found.size(), c.count) << c.what;

    // Carpets are walked over: triggers. Mice, vases and food are bodies of their own.
    for (engine::Object* c : named({"carpet"})) {
        auto* box = c->get_component<engine::BoxCollider>();
        ASSERT_NE(box, nullptr) << c->name();
        EXPECT_TRUE(box->is_trigger()) << c->name();
    }
    for (engine::Object* m : named({"GIANT"}))
        EXPECT_NE(m->get_component<engine::Rigidbody>(), nullptr) << m->name();
    for (engine::Object* v : named({"Vase_"})) {
        // A kinematic body is not moved by gravity or contacts, so a vase marked that way could
        // neither be knocked off nor fall. The mass limit keeps it light enough to shove.
        auto* rb = v->get_component<engine::Rigidbody>();
        ASSERT_NE(rb, nullptr) << v->name();
        EXPECT_FALSE(rb->is_kinematic()) << v->name();
        EXPECT_LE(rb->mass(), 1.0f) << v->name();
    }
    for (engine::Object* f : w.find_all_with_tag("meal", true))
        EXPECT_NE(f->get_component<engine::Collider>(), nullptr) << f->name();
}

TEST_F(HouseScene, TheLevelInterfaceIsThereAndStartsAsAPlayerWouldSeeIt) {
    load("dum1");
    struct Case {
        const char* path;
        const char* component;
        bool shown;
    };
    // shown is compared with active_in_hierarchy(), which is false for anything below a hidden
    // parent. The buttons of the end screen are false here because EndScreen itself starts hidden,
    // whatever their own flags say.
    const Case cases[] = {
        {"UIRoot/Quests/Row0", "Label", true},
        {"UIRoot/Quests/Row4", "Label", true},
        {"UIRoot/Quests/Row5", "Label", false},
        {"UIRoot/QuestsRU/Ru28", "Label", false},
        {"UIRoot/Score/ScoreLabel", "Label", true},
        {"UIRoot/Banner", "Sprite", false},
        {"UIRoot/EndScreen", "Sprite", false},
        {"UIRoot/EndScreen/Panel/Stars/Star2", "Sprite", false},
        {"UIRoot/EndScreen/Panel/NoStarMessage", "Sprite", false},
        {"UIRoot/EndScreen/Panel/RewardLine", "Label", false},
        {"UIRoot/EndScreen/Panel/NextLevelButton", "Button", false},
        {"UIRoot/EndScreen/Panel/MenuButton", "Button", false},
        {"UIRoot/EndScreen/Panel/DoubleRewardButton", "Button", false},
        {"UIRoot/EndScreen/Panel/RewardedAdButton", "Button", false},
        {"UIRoot/PauseWindow/Panel/ResumeButton", "Button", false},
        {"UIRoot/Controls/PauseButton", "Button", true},
        {"UIRoot/Controls/JumpButton", "Button", true},
    };
    for (const Case& c : cases) {
        engine::Object* o = find(c.path);
        ASSERT_NE(o, nullptr) << c.path;
        EXPECT_NE(o->get_component(c.component), nullptr) << c.path;
        EXPECT_EQ(o->active_in_hierarchy(), c.shown) << c.path;
    }
    // The row shows the caption of the profile's language (the default set here), then 0 / 6.
    const std::string row = find("UIRoot/Quests/Row2")->get_component<engine::Label>()->text();
    EXPECT_TRUE(row.ends_with(":  0 / 6")) << row;
    // Each piece of text comes in ten languages, the default one showing.
    engine::Object* caption = find("UIRoot/Banner");
    // The size is asserted first because the loop indexes ten children. active_self() is the right
    // question here: the banner is hidden at the start, so active_in_hierarchy() would be false
    // for all ten and tell nothing about the language chosen.
    ASSERT_EQ(caption->children().size(), 10u);
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(caption->children()[i]->active_self(), i == 0);

    // The buttons that exist already do what they say: resume from the pause window.
    ok("call #Player pauza");
    // click() reports through its result and the error text, so a button that cannot be pressed
    // fails here with its reason. The time scale is read afterwards, to show that the press really
    // undid the pause.
    std::string error;
    ASSERT_TRUE(find("UIRoot/PauseWindow/Panel/ResumeButton")
                    ->get_component<engine::Button>()
                    ->click(error))
        << error;
    EXPECT_EQ(ok("timescale")[0], "1.0");
}

// ---- The pet's wardrobe ------------------------------------------------------------------------

// The accessory objects under the pet's model that draw something now.
std::vector<std::string> worn(engine::Object& model) {
    // Collects entries such as "Hats/Hat1", group by group in a fixed order. The model must hold
    // all five groups, since the result of find_child() is used directly.
    std::vector<std::string> out;
    for (const char* group : {"Hats", "Glasses", "Flags", "Collars", "Pendants"})
        for (engine::Object* item : model.find_child(group)->children()) {
            bool draws = false;
            // An item may keep its meshes at any depth, so the whole subtree is visited. It counts
            // as worn if at least one renderer is both enabled and active in the hierarchy, and is
            // listed once however many meshes it has. The lambda is a std::function so that it can
            // call itself.
            std::function<void(engine::Object&)> visit = [&](engine::Object& o) {
                if (auto* r = o.get_component<engine::MeshRenderer>())
                    draws |= o.active_in_hierarchy() && r->enabled();
                for (engine::Object* c : o.children())
                    visit(*c);
            };
            visit(*item);
            if (draws) out.push_back(std::string(group) + "/" + item->name());
        }
    return out;
}

TEST_F(HouseScene, AFreshPetWearsNothingAndEachStoredItemShowsAlone) {
    game::profile::first_start(engine_->prefs());
    // Written again after first_start(), so the value holds whatever that call stored in the
    // prefs.
    engine_->prefs().set_int("single", 1);
    load("dum1");
    EXPECT_EQ(worn(*pet_), std::vector<std::string>{});
    // The stored numbers keep their meaning: item k is the k-th entry of each list.
    struct Case {
        const char* key;
        int index;
        const char* item;
    };
    // The first and last item of each list. A list that was reordered, or had an entry put in or
    // dropped in the middle, would shift the last index and fail here.
    const Case cases[] = {
        {"cepice", 1, "Hats/Hat1"},         {"cepice", 17, "Hats/Hat17"},
        {"brejle", 1, "Glasses/Glasses1"},  {"brejle", 33, "Glasses/Glasses33"},
        {"flags", 1, "Flags/Flag1"},        {"flags", 27, "Flags/Flag27"},
        {"collar", 1, "Collars/Collar1"},   {"collar", 25, "Collars/Collar25"},
        {"pendant", 1, "Pendants/Pendant1"}, {"pendant", 16, "Pendants/Pendant16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.index));
        // Clears all five keys so that nothing from the case before stays on. Going from "cepice"
        // 17 to "brejle" 1, the hat would otherwise still be worn and the list would hold two
        // entries instead of one.
        for (const char* key : {"cepice", "brejle", "flags", "collar", "pendant"})
            engine_->prefs().set_int(key, 0);
        engine_->prefs().set_int(c.key, c.index);
        // The level is loaded anew for each case, after the prefs are written, and the wardrobe is
        // compared straight after that load.
        load("dum1");
        EXPECT_EQ(worn(*pet_), std::vector<std::string>{c.item});
    }
    // Each count is one more than the highest index tried above, because entry 0 stands for
    // wearing nothing: hats run from 0 to 17, which makes 18 children, and glasses from 0 to 33,
    // which makes 34.
    for (const auto& [group, count] : {std::pair{"Hats", 18u}, {"Glasses", 34u}, {"Flags", 28u},
                                       {"Collars", 26u}, {"Pendants", 17u}})
        EXPECT_EQ(pet_->find_child(group)->children().size(), count) << group;
}

TEST_F(HouseScene, ChristmasRoomShowsOnlyTheCountdownRowAndHasPresentsToBump) {
    load("Vanoce_level");
    EXPECT_EQ(find("UIRoot/Quests/Row0")->get_component<engine::Label>()->text(),
              "MAKE MONEY   4:00");
    EXPECT_TRUE(find("UIRoot/Quests/Row0")->active_in_hierarchy());
    for (int r = 1; r < 6; ++r)
        EXPECT_FALSE(find("UIRoot/Quests/Row" + std::to_string(r))->active_self()) << r;
    EXPECT_EQ(engine_->world().find_all_with_tag("ObjectZem", true).size(), 10u);
    EXPECT_NE(find("ChristmasTree"), nullptr);
    EXPECT_NE(find("UIRoot/EndScreen/Panel/Stars/Star0"), nullptr);
    EXPECT_TRUE(named({"carpet", "GIANT", "arm", "couch", "chair", "M_"}).empty());

    // Presents and baubles rest where they stand until the pet comes.
    std::vector<std::pair<engine::Object*, glm::vec3>> resting;
    for (engine::Object* o : named({"Present_", "Bauble_"}))
        resting.emplace_back(o, o->position());
    // Pins the number first: with an empty list the loop below would have nothing to compare and
    // would pass. The same guard stands before the long run in the house test.
    ASSERT_EQ(resting.size(), 16u);
    run(3.0);
    // After 180 frames a prop may have moved 3 cm at most, measured in a straight line from where
    // it stood. That leaves room for a body to settle on its support, but not to roll or drop off.
    for (auto& [o, before] : resting)
        EXPECT_LT(glm::length(o->position() - before), 0.03f) << o->name();
}

// Needs no level: the templates are instantiated by name with no parent. The pieces are the direct
// children of each copy, and a template without children is refused first, since the loop over its
// pieces would otherwise check nothing.
TEST_F(HouseScene, ShardTemplatesAreBodiesThatCanFlyApart) {
    for (const char* name : {"vase_shards", "food_crumbs", "bauble_shards"}) {
        std::string error;
        engine::Object* copy = engine_->scenes().instantiate(name, nullptr, &error);
        ASSERT_NE(copy, nullptr) << error;
        ASSERT_FALSE(copy->children().empty()) << name;
        for (engine::Object* piece : copy->children()) {
            EXPECT_NE(piece->get_component<engine::Rigidbody>(), nullptr) << piece->name();
            EXPECT_NE(piece->get_component<engine::MeshCollider>(), nullptr) << piece->name();
        }
    }
}

// ---- Standing, walking, resting ----------------------------------------------------------------

TEST_F(HouseScene, ThePetStandsOnTheFloorOfBothLevels) {
    for (const char* scene : {"dum1", "Vanoce_level"}) {
        SCOPED_TRACE(scene);
        load(scene);
        const float start_y = pet_->position().y;
        run(1.0);
        EXPECT_TRUE(controller_->is_grounded());
        EXPECT_NEAR(pet_->position().y, 0.0f, 0.05f);
        // Two separate limits. The first ties the pet to the floor at height 0, the second to its
        // own starting height. A pet that began at 0.04 and sank to -0.04 would meet the first and
        // fail this one, having moved 0.08.
        EXPECT_NEAR(pet_->position().y, start_y, 0.05f);
    }
}

TEST_F(HouseScene, ThePetWalksThroughDoorwaysAndWallsStopIt) {
    struct Case {
        const char* what;
        const char* start;
        float heading;                     // degrees about up; 0 faces +z
        float x_min, x_max, z_min, z_max;  // where it must end after 3 s
    };
    // The box is narrow across the walk and long along it. "hall to kitchen" starts at z = -4
    // heading +z and must end between 1.0 and 5.4, so beyond the wall at z = 0, with x within 0.2
    // of 4. In the last case the pet heads for -x from x = 2 and has to be held at 0.2 to 0.5,
    // short of the wall at x = 0.
    const Case cases[] = {
        {"hall to kitchen", "4 0 -4", 0, 3.8f, 4.2f, 1.0f, 5.4f},
        {"hall to bedroom", "2 0 -3", -90, -8.0f, -1.0f, -3.3f, -2.7f},
        {"living room to bedroom", "-4 0 1.5", 180, -4.2f, -3.8f, -6.0f, -1.0f},
        {"kitchen to living room", "1.5 0 3", -90, -8.0f, -1.0f, 2.6f, 3.4f},
        {"hall into the middle wall", "2 0 -1.5", -90, 0.2f, 0.5f, -1.7f, -1.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load("dum1");
        // The pet is placed and turned, then gets 0.2 s to settle before the forward axis is held
        // for 3 s. The axis goes back to 0 at the end so that the held input does not carry over
        // into what follows.
        ok(std::string("teleport #Player ") + c.start + "\nset Pet.eulerAngles [0, " +
           std::to_string(c.heading) +
           ", 0]\nrun 0.2\ninput axis Vertical 1\nrun 3\n"
           "input axis Vertical 0");
        const glm::vec3 p = pet_->position();
        EXPECT_GE(p.x, c.x_min);
        EXPECT_LE(p.x, c.x_max);
        EXPECT_GE(p.z, c.z_min);
        EXPECT_LE(p.z, c.z_max);
        EXPECT_TRUE(controller_->is_grounded());
        EXPECT_NEAR(p.y, 0.0f, 0.05f);
    }
}

TEST_F(HouseScene, PropsRestWhereTheyStandAndMiceKeepToTheirRooms) {
    load("dum1");
    std::vector<std::pair<engine::Object*, glm::vec3>> resting;
    // The prefix "TV" also catches TVStand, which is furniture and not one of the loose props, so
    // it is left out by its full name.
    for (engine::Object* o : named({"Vase_", "Food_", "TV", "BedsideLamp", "ToyBlock_", "Pisk"}))
        if (o->name() != "TVStand") resting.emplace_back(o, o->position());
    // In the order of the prefixes: 6 vases, 7 pieces of food, 2 for the TV and the bedside lamp
    // together, 6 toy blocks and 2 squeaky toys. A new prop with such a name needs its term
    // changed here.
    ASSERT_EQ(resting.size(), 6u + 7u + 2u + 6u + 2u);
    std::vector<std::pair<engine::Object*, glm::vec3>> mice;
    for (engine::Object* m : named({"GIANT"}))
        mice.emplace_back(m, m->position());
    run(10.0);
    for (auto& [o, before] : resting)
        EXPECT_LT(glm::length(o->position() - before), 0.03f) << o->name();
    for (auto& [m, before] : mice) {
        const glm::vec3 p = m->position();
        // Both limits apply to where the mouse is after the 10 s, not to the length of its path.
        // It must be more than 0.2 m from its start, so it does move, and less than 1.1 m, so it
        // has not wandered off.
        EXPECT_GT(glm::length(p - before), 0.2f) << m->name() << " stays put";
        EXPECT_LT(glm::length(p - before), 1.1f) << m->name() << " left its circle";
        // Still in the same room: the walls are at x = 0 and z = 0.
        EXPECT_EQ(p.x < 0, before.x < 0) << m->name();
        EXPECT_EQ(p.z < 0, before.z < 0) << m->name();
    }
}

TEST_F(HouseScene, AVasePushedOffItsFurnitureBreaksAndCounts) {
    struct Case {
        const char* vase;
        glm::vec3 push;  // m/s, towards the open side of its furniture
    };
    // Each push goes towards the side where HousePlayer stands to knock the same vase down: Vase_4
    // is pushed along -z, and the player stands at dz = -0.9. If a piece of furniture is turned or
    // moved, both tables have to follow.
    const Case cases[] = {
        {"Vase_1", {2.5f, 0, 0}},  {"Vase_2", {2.5f, 0, 0}}, {"Vase_3", {2.5f, 0, 0}},
        {"Vase_4", {0, 0, -2.5f}}, {"Vase_5", {0, 0, 2.5f}}, {"Vase_6", {-2.5f, 0, 0}},
    };
    load("dum1");
    run(0.5);
    auto* pet = engine_->world().find_with_tag("Player")->get_component<game::kockaskript>();
    ASSERT_NE(pet, nullptr);
    // Counts on from the present value rather than from 0. The cases share one loaded level, so
    // the total must go up by exactly one per vase, and a vase that broke by itself or counted
    // twice shows at once.
    int counted = pet->quests().vases;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vase);
        auto found = named({c.vase});
        ASSERT_EQ(found.size(), 1u);
        // The push of 2.5 m/s is slower than the 3 m/s named below, so the fall has to supply the
        // rest. The 90 frames after it are 1.5 s for sliding off, dropping and breaking. found[0]
        // must not be used after them, as the vase is expected to be gone.
        found[0]->get_component<engine::Rigidbody>()->set_velocity(c.push);
        for (int i = 0; i < 90; ++i)
            engine_->frame(1.0 / 60.0);
        // A breakable vase lands at more than 3 m/s: it goes, its shards fly, it counts.
        EXPECT_TRUE(named({c.vase}).empty());
        EXPECT_EQ(pet->quests().vases, ++counted);
    }
}

// ---- The generator -----------------------------------------------------------------------------

std::string slurp(const fs::path& p) {
    // Binary mode keeps line endings as they are, so two files compare byte for byte. A file that
    // cannot be opened comes back as an empty string, which the callers notice as a difference or
    // as JSON that does not parse.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Adds to the level fixture a temporary directory and the means to run the house script into it
// and read the JSON back. The script's output stays apart from the data directory the engine loads
// from, so the two can be compared.
class HouseGenerator : public HouseScene {
  protected:
    void SetUp() override {
        HouseScene::SetUp();
        // A skip here also skips the test body, but gtest still calls TearDown(). dir_ is then
        // empty, which is why TearDown() checks it before removing anything.
        if (std::system("python3 --version > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "python3 is not installed";
        // mkdtemp() replaces the six X characters in place, so it needs a writable string that
        // ends in them. dir_ takes the name only once the directory has been made.
        std::string t = (fs::temp_directory_path() / "bh-house-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        dir_ = t;
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    void generate(const std::string& flags, const fs::path& out) {
        const std::string cmd = "python3 " BH_SOURCE_DIR "/tools/make_house.py " + flags +
                                " --out " + out.string() + " > /dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    static json read(const fs::path& p) {
        // The false turns exceptions off: bad text gives a discarded value, which is reported with
        // the path. ASSERT cannot be used in a function that returns a value, so the test goes on
        // with what it got.
        json j = json::parse(slurp(p), nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << p;
        return j;
    }
    // Depth first, a parent before its children, so objects nested at any level are reached. An
    // object without a "children" key is a leaf.
    static void walk(const json& list, const std::function<void(const json&)>& f) {
        for (const json& o : list) {
            f(o);
            if (o.contains("children")) walk(o["children"], f);
        }
    }
    // Returns a pointer into o itself, valid as long as that JSON lives and is not changed, or
    // null if there is no such component. The first match wins, and each entry must have a "type",
    // because a const lookup does not add a missing key.
    static const json* component(const json& o, const std::string& type) {
        if (!o.contains("components")) return nullptr;
        for (const json& c : o["components"])
            if (c["type"] == type) return &c;
        return nullptr;
    }
    fs::path dir_;
};

TEST_F(HouseGenerator, TheCommittedScenesAreWhatTheScriptWrites) {
    generate("", dir_);
    std::size_t written = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir_)) {
        if (!e.is_regular_file()) continue;
        // The path below the temporary directory is looked up below the data directory, so
        // templates/level.json meets templates/level.json. The comparison runs from the script's
        // output to the data: a data file the script does not write is not looked at.
        const fs::path f = fs::relative(e.path(), dir_);
        EXPECT_EQ(slurp(e.path()), slurp(fs::path(BH_DATA_DIR) / f))
            << f << " is stale: run tools/make_house.py";
        ++written;
    }
    // The levels, the level template and the props and furniture they place.
    EXPECT_GE(written, 13u);
}

TEST_F(HouseGenerator, TheGameLayerNamesOnlyObjectsThatExist) {
    generate("--game", dir_);
    const json house = read(dir_ / "dum1.json");
    ASSERT_TRUE(house.contains("objects"));

    // The breakables carry their game components.
    int vases = 0;
    walk(house["objects"], [&](const json& o) {
        const std::string name = o.value("name", "");
        if (name.rfind("Vase_", 0) == 0) {
            const json* d = component(o, "Destructible");
            // Inside a lambda ASSERT leaves only the lambda, so the walk goes on with the next
            // object. The vase is then not counted, and the total of 6 below fails as well.
            ASSERT_NE(d, nullptr) << name;
            EXPECT_EQ((*d)["fields"]["Vaza"], true) << name;
            EXPECT_TRUE(engine_->scenes().has_template(
                (*d)["fields"]["fracturedPrefab"].get<std::string>()))
                << name;
            ++vases;
        }
        if (name == "TV") {
            EXPECT_NE(component(o, "Spadnutinazem"), nullptr);
            EXPECT_NE(component(o, "rozbitaTV"), nullptr);
        }
    });
    EXPECT_EQ(vases, 6);

    // The pet controller's references come with the level template, which the house
    // places; resolved in the level as it loads today.
    const json* placed = nullptr;
    // Looks at top-level objects only, not at their children, so the level template has to be
    // placed at the root of the house.
    for (const json& o : house["objects"])
        if (o.value("template", "") == "level") placed = &o;
    ASSERT_NE(placed, nullptr);
    const json pet = read(dir_ / "templates/level.json");
    ASSERT_EQ(pet.value("template", ""), "pet");
    // The level template is built on the pet template and changes its Model child through
    // "override"; the controller's fields are found there. k and fields point into pet, which has
    // to outlive them.
    const json* k = component(pet["override"]["Model"], "kockaskript");
    ASSERT_NE(k, nullptr);
    const json& fields = (*k)["fields"];
    load("dum1");
    // Turns a reference as written in the template into an object of the running level:
    // "../UIRoot/Banner" loses its first three characters and is looked up as "UIRoot/Banner". It
    // therefore works only after the load above.
    auto resolve = [&](const json& ref) -> engine::Object* {
        const std::string s = ref.get<std::string>();
        EXPECT_EQ(s.rfind("../UIRoot/", 0), 0u) << s;
        return find(s.substr(3));  // UIRoot is a root of its own once the level runs
    };
    struct Case {
        const char* field;
        std::size_t size;
        const char* component;
    };
    // The lists are read by position, so their sizes are fixed: ten language lists of 15 labels
    // that must stay in step. A null component means that the object only has to exist, as for
    // middleGUI, whose third entry is compared by identity further down.
    const Case cases[] = {
        {"questy", 6, "Label"},     {"questyRU", 29, "Label"},  {"middleGUI", 3, nullptr},
        {"hvezdy", 3, "Sprite"},    {"labelyENG", 15, "Label"}, {"labelyRU", 15, "Label"},
        {"labelyBRA", 15, "Label"}, {"labelyESP", 15, "Label"}, {"labelyTUR", 15, "Label"},
        {"labelyPOL", 15, "Label"}, {"labelyITA", 15, "Label"}, {"labelyGER", 15, "Label"},
        {"labelyIND", 15, "Label"}, {"labelyFRA", 15, "Label"},
        {"skateTlacitka", 2, "Button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        ASSERT_TRUE(fields.contains(c.field));
        ASSERT_EQ(fields[c.field].size(), c.size);
        for (const json& ref : fields[c.field]) {
            engine::Object* o = resolve(ref);
            ASSERT_NE(o, nullptr) << ref;
            if (c.component) {
                EXPECT_NE(o->get_component(c.component), nullptr) << ref;
            }
        }
    }
    // Position 12, the reward line, is one label in every language.
    EXPECT_EQ(fields["labelyENG"][12], fields["labelyFRA"][12]);
    EXPECT_EQ(resolve(fields["middleGUI"][2]), find("UIRoot/EndScreen/Panel/DoubleRewardButton"));
    EXPECT_NE(resolve(fields["label"]), nullptr);
    EXPECT_NE(resolve(fields["scoreLabel"])->get_component<engine::Label>(), nullptr);

    const json xmas = read(dir_ / "Vanoce_level.json");
    int baubles = 0;
    walk(xmas["objects"], [&](const json& o) {
        // A bauble without the Destructible component is passed over, so the count of 6 checks
        // both that the baubles are there and that they can break.
        if (o.value("name", "").rfind("Bauble_", 0) == 0 && component(o, "Destructible")) ++baubles;
    });
    EXPECT_EQ(baubles, 6);
}

}  // namespace

namespace {

// One scratch button serves carpets and armchairs: stepping off the carpet while still
// touching an armchair must leave the button up for the armchair.
TEST_F(HouseScene, LeavingACarpetKeepsTheScratchButtonForTheArmchairStillTouched) {
    ok("pref set single int 1");
    load("dum1");
    run(0.5);
    auto* k = engine_->world().find_with_tag("Player")->get_component<game::kockaskript>();
    engine::Object* carpet = find("LivingRoom/carpet_living");
    engine::Object* chair = find("LivingRoom/armchair_living_1");
    // All three are used through pointers or references from here on, so a renamed object stops
    // the test here.
    ASSERT_TRUE(k && carpet && chair);
    // The trigger calls are made by hand, without walking, which fixes the order: onto the carpet,
    // onto the armchair, off the carpet. koberec must then be false and kreslo true, with the
    // button still up. Leaving the armchair too takes it down, and no run stands between that call
    // and the check.
    k->on_trigger_enter(*carpet);
    k->on_trigger_enter(*chair);
    k->on_trigger_exit(*carpet);
    EXPECT_FALSE(k->mischief().koberec);
    EXPECT_TRUE(k->mischief().kreslo);
    EXPECT_EQ(ok("shown UIRoot/Controls/ScratchButton")[0], "true");
    k->on_trigger_exit(*chair);
    EXPECT_EQ(ok("shown UIRoot/Controls/ScratchButton")[0], "false");
}

}  // namespace
