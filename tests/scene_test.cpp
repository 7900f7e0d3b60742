// Scene files and the scene manager: references, templates, run-time instances, loads that
// replace the old scene or keep objects, background loads, and bad files refused cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/scene/scene_manager.h"
#include "probe_components.h"

namespace {
namespace fs = std::filesystem;
using engine::Engine;
using engine::Object;
using probe::Probe;

// Every engine in these tests reads this folder or one of its subfolders. The tests pin object
// names, counts, roots in order, and even line and column numbers inside the JSON files, so moving
// a line in a fixture can fail a test here.
const fs::path kData = fs::path(BH_FIXTURE_DIR) / "scenes";

// The probe types are registered before any scene is read, so a file can name a component such as
// Probe. This runs once per engine, many times in one process and twice inside some tests, so the
// registration has to accept repeats.
std::unique_ptr<Engine> make_engine(const fs::path& data_dir) {
    probe::register_probe_types();
    engine::EngineOptions o;
    o.memory_profile = true;
    o.data_dir = data_dir;
    return std::make_unique<Engine>(o);
}

// An object by path from a root, active or not (World::find sees only active ones).
Object* at(engine::World& w, std::string_view path) {
    std::string_view first = path.substr(0, path.find('/'));
    // For "Hall/Lamp" the parts are "Hall" and "Lamp". For plain "Hall" the size plus one would be
    // 5, past the end of a 4-letter path, and substr would throw; the min holds it at 4 and rest
    // comes out empty.
    std::string_view rest = path.substr(std::min(path.size(), first.size() + 1));
    // The first root with a matching name decides. If the rest of the path is missing under it, a
    // later root of the same name is not tried.
    for (Object* r : w.roots())
        if (r->name() == first) return rest.empty() ? r : r->find_child(rest);
    return nullptr;
}

// A missing object gives null here. Tests that go on to read fields either assert on the result
// first or count on the fixture holding that object.
Probe* probe_at(engine::World& w, std::string_view path) {
    Object* o = at(w, path);
    return o ? o->get_component<Probe>() : nullptr;
}

// Everything a refused load must leave as it was: each object, its place and its state.
std::vector<std::string> snapshot(Engine& e) {
    // The scene name comes first, so a switch of scene shows up even when the objects are equal.
    // Field values are not recorded: a changed Probe count would not be noticed by this
    // comparison.
    std::vector<std::string> out{"scene " + e.scenes().active_scene()};
    for (Object* o : e.world().all_objects(false)) {
        // The serial tells an object from a rebuilt one with the same name and place. Component
        // names follow in the order they sit on the object, so an added, lost or reordered
        // component changes the line as well.
        std::string line = std::to_string(o->serial()) + " " + o->path() +
                           (o->active_in_hierarchy() ? " on" : " off");
        for (engine::Component* c : o->components())
            line += " " + c->class_name();
        out.push_back(line);
    }
    return out;
}

// Matches a whole entry such as "Cat:start", not a part of one, and says nothing about how often
// or in what order it was written. Tests clear the journal just before the step they check, so
// that older entries cannot answer for it.
bool journal_has(const std::string& entry) {
    const auto& j = probe::journal();
    return std::find(j.begin(), j.end(), entry) != j.end();
}

// The first argument is a Log::count() taken before the action, which keeps lines of earlier loads
// and tests from matching. The text may stand anywhere in a line, so whatever the log puts around
// it does not matter.
bool logged(std::size_t since, const std::string& text) {
    for (const std::string& line : engine::Log::since(since))
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void expect_near(glm::vec3 got, glm::vec3 want) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(got[i], want[i], 1e-4f) << "component " << i;
}

class SceneTest : public ::testing::Test {
  protected:
    // A catalogue that cannot be read stops the test here with its own reason, before the body
    // runs. The journal is shared by all engines of the process, and an engine shutting down
    // writes to it too, so it is emptied once the new engine stands.
    void SetUp() override {
        engine_ = make_engine(kData);
        ASSERT_TRUE(engine_->scenes().catalogue_ok()) << engine_->scenes().catalogue_error();
        probe::journal().clear();
    }
    Engine& e() { return *engine_; }
    engine::World& w() { return engine_->world(); }
    // ASSERT_TRUE leaves only this helper: after a failed load the calling test carries on and may
    // fail again further down. Called outside a frame, as the tests do, the new scene is in place
    // when this returns.
    void load(std::string_view name) {
        std::string error;
        ASSERT_TRUE(e().scenes().load(name, &error)) << error;
    }

    std::unique_ptr<Engine> engine_;
};

// ---- Values, poses and references ----

using SceneFile = SceneTest;

TEST_F(SceneFile, PosesTagsLayersAndFieldValuesAreApplied) {
    load("house");
    EXPECT_EQ(e().scenes().active_scene(), "house");
    expect_near(at(w(), "Hall")->position(), {1, 2, 3});
    // The lamp has the same world position as its parent, which shows that its own offset stayed
    // at zero and that the hall's pose carried down to it.
    expect_near(at(w(), "Hall/Lamp")->position(), {1, 2, 3});
    Object* kitchen = at(w(), "Kitchen");
    expect_near(kitchen->local_euler_angles(), {0, 90, 0});
    expect_near(kitchen->local_scale(), {2, 2, 2});
    // A quaternion [x, y, z, w] is normalised; a scale may be given per axis.
    Object* table = at(w(), "Kitchen/Table");
    // The local rotation is read because the kitchen above it is itself turned by 90 degrees. Both
    // y and w come out as 0.7071, the sine and cosine of 45 degrees, which is a turn of 90 degrees
    // about the y axis.
    const glm::quat q = table->local_rotation();
    EXPECT_NEAR(q.x, 0, 1e-6f);
    EXPECT_NEAR(q.y, 0.70710677f, 1e-6f);
    EXPECT_NEAR(q.z, 0, 1e-6f);
    EXPECT_NEAR(q.w, 0.70710677f, 1e-6f);
    expect_near(table->local_scale(), {1, 2, 3});
    EXPECT_EQ(at(w(), "Hall/Lamp")->tag(), "Light");
    EXPECT_EQ(at(w(), "Hall/Lamp")->layer(), 5);
    EXPECT_FALSE(at(w(), "Kitchen/Vase")->active_self());
    EXPECT_EQ(at(w(), "Hall")->tag(), "Untagged");

    Probe* cat = probe_at(w(), "Kitchen/Cat");
    ASSERT_NE(cat, nullptr);
    EXPECT_TRUE(cat->flag);
    EXPECT_EQ(cat->count, 3);
    EXPECT_FLOAT_EQ(cat->speed, 2.5f);
    EXPECT_EQ(cat->label, "meow");
    expect_near(cat->offset, {1, 2, 3});
    expect_near(engine::euler_from_quat(cat->turn), {0, 90, 0});
    EXPECT_EQ(cat->tint, (engine::Color{1, 0, 0, 1}));  // alpha defaults to 1
    EXPECT_EQ(cat->numbers, (std::vector<int>{1, 2, 3}));
    // Fields the file leaves out keep the component's defaults.
    EXPECT_FLOAT_EQ(probe_at(w(), "Hall/Lamp")->speed, 1.5f);
    EXPECT_EQ(probe_at(w(), "Hall/Lamp")->label, "probe");
}

TEST_F(SceneFile, RelativeAbsoluteListAndComponentReferencesResolve) {
    load("house");
    Probe* cat = probe_at(w(), "Kitchen/Cat");
    ASSERT_NE(cat, nullptr);
    // A relative path starts at the object that carries the component: from Kitchen/Cat, ".." goes
    // up to Kitchen, and Table/Cup leads down again.
    EXPECT_EQ(cat->target.get(), at(w(), "Kitchen/Table/Cup"));  // "../Table/Cup"
    ASSERT_EQ(cat->targets.size(), 4u);
    EXPECT_EQ(cat->targets[0].get(), at(w(), "Kitchen/Cat"));          // "."
    EXPECT_EQ(cat->targets[1].get(), at(w(), "Kitchen/Cat/Whisker"));  // a child
    EXPECT_EQ(cat->targets[2].get(), at(w(), "Hall/Lamp"));            // from a root
    EXPECT_EQ(cat->targets[3].get(), at(w(), "Keeper"));
    // A component reference ends at the Probe on the object it names, not at the object, so it is
    // compared with the component and its fields can be read straight through it.
    EXPECT_EQ(cat->buddy.get(), probe_at(w(), "Kitchen/Table/Cup"));
    EXPECT_EQ(cat->buddy->count, 7);
    // An absolute reference from an inactive object to a later sibling in the file.
    EXPECT_EQ(probe_at(w(), "Kitchen/Vase")->target.get(), at(w(), "Kitchen/Cat"));
}

TEST_F(SceneFile, KeptObjectOfAnEarlierSceneCanBeNamedAndSurvives) {
    load("house");
    e().frame(1.0 / 60);
    Object* keeper = at(w(), "Keeper");
    ASSERT_NE(keeper, nullptr);
    // The pointer alone would not prove survival, since a new object could be given the address of
    // a destroyed one. The serial settles it.
    const uint64_t serial = keeper->serial();
    // Emptied just before the swap, so the two checks for missing Keeper entries below speak of
    // this load alone.
    probe::journal().clear();

    load("garden");
    EXPECT_EQ(e().scenes().active_scene(), "garden");
    ASSERT_EQ(at(w(), "Keeper"), keeper);
    EXPECT_EQ(keeper->serial(), serial);
    EXPECT_EQ(keeper->get_component<Probe>()->label, "kept");
    EXPECT_EQ(probe_at(w(), "Gnome")->target.get(), keeper);
    EXPECT_FALSE(journal_has("Keeper:disable"));
    EXPECT_FALSE(journal_has("Keeper:destroy"));

    // Without the house before it, nobody is there to be named.
    auto fresh = make_engine(kData);
    std::string error;
    // This second engine has a world of its own without a Keeper, so the very file that loaded
    // above is refused. A reference that finds nothing is an error, not a null left in the field.
    EXPECT_FALSE(fresh->scenes().load("garden", &error));
    EXPECT_NE(error.find("\"/Keeper\" resolves to nothing"), std::string::npos) << error;
}

// ---- Loads replacing scenes ----

using SceneLoad = SceneTest;

TEST_F(SceneLoad, NewSceneReplacesOldWhoseComponentsAreDestroyed) {
    load("house");
    // Start hooks run in a frame and not during the load, so one frame has to pass before
    // "Cat:start" can be in the journal.
    e().frame(1.0 / 60);
    EXPECT_TRUE(journal_has("Cat:start"));
    probe::journal().clear();

    load("garden");
    for (const char* gone : {"Cat", "Cup", "Lamp"}) {
        EXPECT_TRUE(journal_has(std::string(gone) + ":disable")) << gone;
        EXPECT_TRUE(journal_has(std::string(gone) + ":destroy")) << gone;
    }
    // The vase never woke (inactive), so it has nothing to undo.
    EXPECT_FALSE(journal_has("Vase:destroy"));
    EXPECT_TRUE(journal_has("Gnome:awake"));
    EXPECT_TRUE(journal_has("Gnome:enable"));
    // A component written as disabled wakes but is not enabled.
    EXPECT_TRUE(journal_has("Bench:awake"));
    EXPECT_FALSE(journal_has("Bench:enable"));
    EXPECT_FALSE(probe_at(w(), "Bench")->enabled());
    EXPECT_EQ(at(w(), "Kitchen"), nullptr);
    EXPECT_EQ(at(w(), "Hall"), nullptr);
    std::vector<std::string> roots;
    for (Object* r : w().roots())
        roots.push_back(r->name());
    // The kept root stays in front and the new scene's roots follow it. The order is part of the
    // expectation, not just the names.
    EXPECT_EQ(roots, (std::vector<std::string>{"Keeper", "Gnome", "Bench"}));
    // Three objects for three roots: no child of the old scene is left behind, not even one that
    // has lost its parent and would not show among the roots.
    EXPECT_EQ(w().object_count(), 3u);
}

// Loads a scene from inside a frame, the way a door or a menu button would.
class SceneSwitcher : public engine::Component {
  public:
    std::string next;
    // The results are static because the switcher sits on Hall, which the swap destroys at the end
    // of the same frame. Members of the component would be gone by the time the test reads them.
    static inline bool loaded = false;
    static inline std::string scene_right_after;
    static inline bool kitchen_right_after = false;

    void update() override {
        // The update runs every frame, so an empty name has to mean that nothing is asked for.
        // Clearing it after the load makes each request count once.
        if (next.empty()) return;
        loaded = engine().scenes().load(next);
        scene_right_after = engine().scenes().active_scene();
        kitchen_right_after = world().find("Kitchen") != nullptr;
        // Touching a member after the load call is sound only because the swap waits for the end
        // of the frame. If the load replaced the scene at once, this component would already be
        // destroyed here.
        next.clear();
    }
    static void bind(engine::ClassBinder<SceneSwitcher>& b) {
        b.field("next", &SceneSwitcher::next);
    }
};

TEST_F(SceneLoad, LoadFromAComponentSwapsAtTheEndOfTheFrame) {
    static bool registered = false;
    // The class database is global to the process, while a test can run more than once in it, for
    // example with gtest's repeat option. The static flag keeps the name from being added twice.
    if (!registered) engine::ClassDb::global().add<SceneSwitcher>("SceneSwitcher");
    registered = true;
    load("house");
    auto* sw = at(w(), "Hall")->add_component<SceneSwitcher>();
    sw->next = "garden";
    e().frame(1.0 / 60);
    // Success here means that the request was accepted. The two checks after it show that, inside
    // the frame, the old scene was still the active one and its objects could still be found.
    EXPECT_TRUE(SceneSwitcher::loaded);
    EXPECT_EQ(SceneSwitcher::scene_right_after, "house");
    EXPECT_TRUE(SceneSwitcher::kitchen_right_after);
    EXPECT_EQ(e().scenes().active_scene(), "garden");
    EXPECT_EQ(at(w(), "Kitchen"), nullptr);
    EXPECT_NE(at(w(), "Gnome"), nullptr);
}

// ---- Templates ----

using SceneTemplates = SceneTest;

TEST_F(SceneTemplates, InstancesOverrideMergeAppendAndNest) {
    load("prefabs");
    // The instance's own keys override the template's root; components merge by type.
    Object* big = at(w(), "BigVase");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->tag(), "Breakable");
    expect_near(big->position(), {0, 1, 0});
    expect_near(big->local_scale(), {3, 3, 3});
    Probe* bp = big->get_component<Probe>();
    // The instance changes count from the template's 1 to 5 and says nothing of label, which stays
    // "vase". The two components are this merged Probe and the added Ticker; a second Probe would
    // make three.
    EXPECT_EQ(bp->count, 5);
    EXPECT_EQ(bp->label, "vase");
    EXPECT_EQ(big->components().size(), 2u);
    EXPECT_NE(big->get_component("Ticker"), nullptr);
    // Children are appended after the template's own.
    ASSERT_EQ(big->children().size(), 2u);
    EXPECT_EQ(big->children()[0]->name(), "Shard");
    EXPECT_EQ(big->children()[1]->name(), "Flower");
    // The override reached the template's child, field by field.
    Object* shard = big->find_child("Shard");
    EXPECT_EQ(shard->tag(), "Sharp");
    EXPECT_EQ(shard->get_component<Probe>()->count, 9);
    EXPECT_EQ(shard->get_component<Probe>()->label, "shard");
    // References inside a template are relative to each instance.
    EXPECT_EQ(shard->get_component<Probe>()->target.get(), big);

    // A plain instance after the overridden one still sees the template as written.
    Object* plain = at(w(), "Vase");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->get_component<Probe>()->count, 1);
    EXPECT_EQ(plain->components().size(), 1u);
    EXPECT_EQ(plain->children().size(), 1u);
    EXPECT_EQ(plain->find_child("Shard")->tag(), "Untagged");
    EXPECT_EQ(plain->find_child("Shard")->get_component<Probe>()->target.get(), plain);

    // Templates inside templates, overridden from the scene two levels down.
    Object* shelf = at(w(), "Shelf");
    ASSERT_NE(shelf, nullptr);
    // Left and Right are two instances of one template, each overridden in a different place.
    // Checking both fields on both sides shows that neither override leaks into the other instance
    // or back into the template.
    EXPECT_FALSE(at(w(), "Shelf/Left/Shard")->active_self());
    EXPECT_TRUE(at(w(), "Shelf/Right/Shard")->active_self());
    EXPECT_EQ(probe_at(w(), "Shelf/Right/Shard")->label, "right shard");
    EXPECT_EQ(probe_at(w(), "Shelf/Left/Shard")->label, "shard");
    EXPECT_EQ(probe_at(w(), "Shelf/Right/Shard")->target.get(), at(w(), "Shelf/Right"));
}

// How a level places the pet with the level interface: a template that instances another
// with overrides, overridden again by the scene.
TEST_F(SceneTemplates, ATemplateOfATemplateTakesOverridesAtEveryLayer) {
    load("layered");
    struct Case {
        const char* path;
        const char* label;
        int count;
    };
    // The shard's count goes from 0 in the inner template to 4 in the one around it and 7 in the
    // scene. The label is changed only by the middle layer, so "Changed" must keep "labelled
    // shard" while its count moves on.
    const Case cases[] = {
        {"Changed/Shard", "labelled shard", 7},      // the scene's field over the template's
        {"LabelledVase/Shard", "labelled shard", 4},  // the template's over the inner one's
        {"Vase/Shard", "shard", 0},                   // the inner template as written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Probe* p = probe_at(w(), c.path);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->label, c.label);
        EXPECT_EQ(p->count, c.count);
    }
    // The inner template's root comes through both layers.
    EXPECT_EQ(at(w(), "Changed")->tag(), "Breakable");
    EXPECT_EQ(probe_at(w(), "Changed")->label, "vase");
}

TEST_F(SceneTemplates, InstantiateBuildsAWokenTreeAtRunTime) {
    load("house");
    e().frame(1.0 / 60);
    probe::journal().clear();

    Object* v = e().scenes().instantiate("vase");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->parent(), nullptr);
    EXPECT_TRUE(v->active_in_hierarchy());
    EXPECT_TRUE(journal_has("Vase:awake"));
    EXPECT_TRUE(journal_has("Shard:enable"));
    // Awake and enable have run before instantiate returns, but start waits for the next frame.
    // Code that uses a fresh instance straight away cannot rely on what its start hook sets up.
    EXPECT_FALSE(journal_has("Vase:start"));
    EXPECT_EQ(v->find_child("Shard")->get_component<Probe>()->target.get(), v);
    e().frame(1.0 / 60);
    EXPECT_TRUE(journal_has("Vase:start"));

    // A second instance is a separate tree; a pose and a parent may be given.
    Object* hall = at(w(), "Hall");
    glm::quat turn = engine::quat_from_euler({0, 45, 0});
    Object* v2 = e().scenes().instantiate("vase", {5, 0, 0}, turn, hall);
    ASSERT_NE(v2, nullptr);
    EXPECT_NE(v2, v);
    EXPECT_EQ(v2->parent(), hall);
    // The pose is given in world space even when there is a parent. Hall stands at 1, 2, 3, so an
    // offset relative to it would have put the vase at 6, 2, 3.
    expect_near(v2->position(), {5, 0, 0});
    expect_near(v2->euler_angles(), {0, 45, 0});
    EXPECT_EQ(v2->find_child("Shard")->get_component<Probe>()->target.get(), v2);

    // At run time the scene showing is the scene: its objects can be named from a root.
    Object* pointer = e().scenes().instantiate("pointer");
    ASSERT_NE(pointer, nullptr);
    // A scene file being loaded may not name objects of the scene it replaces, as
    // bad_ref_to_old_scene shows further down. A template built at run time may, because that
    // scene is staying.
    EXPECT_EQ(pointer->get_component<Probe>()->target.get(), at(w(), "Hall/Lamp"));

    // Nested templates instantiate whole; run-time objects go with the scene.
    Object* shelf = e().scenes().instantiate("shelf");
    ASSERT_NE(shelf, nullptr);
    EXPECT_NE(shelf->find_child("Right/Shard"), nullptr);
    load("garden");
    // These trees stood at the root and came from no scene file, yet the next load removes them
    // with the house. Only objects marked to be kept outlive it.
    EXPECT_EQ(at(w(), "Vase"), nullptr);
    EXPECT_EQ(at(w(), "Shelf"), nullptr);
}

TEST_F(SceneTemplates, BadInstantiateMakesNothing) {
    load("house");
    // Taken once and compared after each case, so anything one refused instantiate left behind
    // would also fail the cases after it.
    const auto before = snapshot(e());
    struct Case {
        const char* name;
        const char* reason;
    };
    // Each reason is only a part of the error text. A name with path characters is turned down as
    // a name, while a well-formed but unknown one is looked up and not found, so the two messages
    // must stay different.
    const Case cases[] = {
        {"teapot", "no template \"teapot\""},
        {"../house", "not a template name"},
        {"/etc/passwd", "not a template name"},
        {"broken_field", "unknown field \"colour\""},
        {"loop_a", "nest"},
        {"huge_number", "templates/huge_number.json:2:59: the number -2e999 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t log_at = engine::Log::count();
        std::string error;
        EXPECT_EQ(e().scenes().instantiate(c.name, nullptr, &error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The text handed back to the caller must also be in the log, word for word, because
        // callers may leave out the error argument.
        EXPECT_TRUE(logged(log_at, error));
        EXPECT_EQ(snapshot(e()), before);
    }
    EXPECT_FALSE(e().scenes().has_template("../house"));
    EXPECT_FALSE(e().scenes().has_template("teapot"));
    EXPECT_TRUE(e().scenes().has_template("vase"));
}

// ---- Loads over frames ----

using SceneAsync = SceneTest;

TEST_F(SceneAsync, ProgressRisesOverFramesAndTheSwapWaitsUntilDone) {
    load("house");
    e().frame(1.0 / 60);
    probe::journal().clear();
    Probe* cat = probe_at(w(), "Kitchen/Cat");
    const std::size_t house_objects = w().object_count();

    auto state = e().scenes().load_async("crowd");
    // The request by itself does no visible work: progress stays at zero and the old scene is
    // untouched until frames are run.
    EXPECT_EQ(state->progress, 0.0f);
    EXPECT_FALSE(state->done);
    EXPECT_TRUE(e().scenes().loading());
    std::vector<float> seen;
    int updates = cat->updates;
    // The limit of 100 frames makes a load that never finishes fail at the assertion after the
    // loop instead of hanging the test run.
    for (int i = 0; i < 100 && !state->done; ++i) {
        e().frame(1.0 / 60);
        seen.push_back(state->progress);
        // The frame that finishes the load also swaps the scenes. The checks below describe the
        // old scene, and cat now points to a destroyed component, so the loop must be left before
        // it is read.
        if (state->done) break;
        // Until it is ready the old scene runs on and the new one is out of sight.
        EXPECT_EQ(e().scenes().active_scene(), "house");
        EXPECT_EQ(probe_at(w(), "Kitchen/Cat"), cat);
        EXPECT_GT(cat->updates, updates);
        updates = cat->updates;
        EXPECT_EQ(at(w(), "LastBlock"), nullptr);
        EXPECT_EQ(w().find("Block"), nullptr);
        // Objects under construction must not appear in the world's list either, inactive or
        // otherwise. The count stays that of the house until the swap.
        EXPECT_EQ(w().all_objects(false).size(), house_objects);
        EXPECT_FALSE(journal_has("Block:awake"));
        // A progress of exactly 1 is kept for a finished load, so a caller may treat it as done.
        EXPECT_LT(state->progress, 1.0f);
    }
    ASSERT_TRUE(state->done);
    EXPECT_FALSE(state->failed) << state->error;
    EXPECT_EQ(state->progress, 1.0f);
    // Equal neighbours are allowed: a frame may pass without visible progress, but the value must
    // never fall back.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    const auto between =
        std::count_if(seen.begin(), seen.end(), [](float p) { return p > 0.0f && p < 1.0f; });
    EXPECT_GE(between, 2) << "the load should spread over several frames";
    EXPECT_FALSE(e().scenes().loading());

    EXPECT_EQ(e().scenes().active_scene(), "crowd");
    EXPECT_EQ(at(w(), "Kitchen"), nullptr);
    EXPECT_TRUE(journal_has("Cat:destroy"));
    EXPECT_TRUE(journal_has("Block:awake"));
    Object* last = at(w(), "LastBlock");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->children().size(), 5u);
    EXPECT_EQ(last->children()[4]->children().size(), 20u);
    // A block is its root plus 5 children with 20 children each, 1 + 5 * 21 = 106 objects. Eight
    // blocks make 848, and the keeper brings the total to 849.
    EXPECT_EQ(w().object_count(), 1u + 8u * (1u + 5u * 21u));  // the keeper and 8 blocks
}

TEST_F(SceneAsync, NewerRequestOrDirectLoadCancelsOneStillBuilding) {
    load("house");
    auto first = e().scenes().load_async("crowd");
    e().frame(1.0 / 60);
    e().frame(1.0 / 60);
    // The test means something only while the crowd is still building after two frames. If the
    // fixture shrinks or more is built per frame, this assertion says so.
    ASSERT_FALSE(first->done);
    auto second = e().scenes().load_async("garden");
    // The older request is closed at once, without waiting for a frame, and with both done and
    // failed set. Code that polls it therefore stops waiting and can tell that its scene did not
    // arrive.
    EXPECT_TRUE(first->done);
    EXPECT_TRUE(first->failed);
    EXPECT_FALSE(first->error.empty());
    for (int i = 0; i < 10 && !second->done; ++i)
        e().frame(1.0 / 60);
    ASSERT_TRUE(second->done);
    EXPECT_FALSE(second->failed) << second->error;
    EXPECT_EQ(e().scenes().active_scene(), "garden");
    EXPECT_EQ(w().object_count(), 3u);  // no half-built crowd left behind

    auto third = e().scenes().load_async("crowd");
    e().frame(1.0 / 60);
    e().frame(1.0 / 60);
    load("house");
    EXPECT_TRUE(third->done);
    EXPECT_TRUE(third->failed);
    // The extra frames give a cancelled build the chance to carry on. If it were still queued, the
    // crowd would replace the house here.
    for (int i = 0; i < 5; ++i)
        e().frame(1.0 / 60);
    EXPECT_EQ(e().scenes().active_scene(), "house");
    EXPECT_EQ(at(w(), "Block"), nullptr);
}

TEST_F(SceneAsync, EngineShutDownMidLoadReleasesTheHalfBuiltScene) {
    load("house");
    // The test keeps its hold on the state after the engine is gone, and what was built for the
    // crowd belongs to no active scene, so the engine has to release it separately from the house.
    auto state = e().scenes().load_async("crowd");
    e().frame(1.0 / 60);
    e().frame(1.0 / 60);
    ASSERT_FALSE(state->done);
    probe::journal().clear();
    engine_.reset();  // the sanitizer build catches any touch of the gone world
    EXPECT_TRUE(journal_has("Cat:destroy"));
    EXPECT_FALSE(journal_has("Block:destroy"));  // staged objects never woke
}

// ---- Refused loads ----

struct BadScene {
    const char* scene;
    std::vector<std::string> parts;  // each must appear in the error
};

// gtest finds this by the namespace of its argument, so it has to stay beside BadScene. Without it
// a failing case would be printed as raw bytes instead of the scene's name.
void PrintTo(const BadScene& b, std::ostream* os) {
    *os << b.scene;
}

// The parts spell out file, place and reason. Indices count from zero, so objects[1] is the second
// entry, and "->" marks the step from an instance into its template's file. An index is left open,
// as in "children[", where the test does not fix which child goes over the limit. A row's position
// goes into its test name, so a row added in the middle renames those after it.
const BadScene kBadScenes[] = {
    {"bad_missing_file", {"missing.json", "cannot open"}},
    {"bad_json", {"bad_json.json:5:22", "not valid JSON"}},
    {"bad_unknown_key", {"bad_unknown_key.json: objects[1] \"Sofa\"", "unknown key \"colour\""}},
    {"bad_unknown_component",
     {"bad_unknown_component.json: objects[0] \"Sofa\" / components[1]", "unknown component",
      "Cushion"}},
    {"bad_unknown_field",
     {"objects[0] \"Sofa\" / components[0] (Probe)", "unknown field \"softness\""}},
    {"bad_wrong_type",
     {"objects[0] \"Sofa\" / components[0] (Probe) / fields.count", "expected int, got string"}},
    {"bad_layer", {"bad_layer.json: objects[0] \"Sofa\"", "\"layer\"", "0 to 31"}},
    {"bad_dangling_ref",
     {"bad_dangling_ref.json: objects[2] \"Kitchen\" / children[0] \"Vase\" / components[0] "
      "(Probe) / fields.target",
      "\"../Cat\" resolves to nothing"}},
    {"bad_ref_to_old_scene",
     {"objects[0] \"Mat\" / components[0] (Probe) / fields.target",
      "\"/Kitchen/Cat\" resolves to nothing"}},
    {"bad_comp_ref", {"objects[1] \"Dog\" / components[0] (Probe) / fields.buddy", "no component"}},
    {"bad_unknown_template",
     {"bad_unknown_template.json: objects[1] (template teapot)", "no template \"teapot\""}},
    {"bad_template_cycle",
     {"bad_template_cycle.json: objects[0]", "templates/loop_a.json", "templates/loop_b.json",
      "nest"}},
    {"bad_override_path", {"override \"Handle\"", "no such child"}},
    {"bad_override_key", {"override \"Shard\"", "\"template\""}},
    {"bad_template_field",
     {"bad_template_field.json: objects[1] (template broken_field) -> "
      "templates/broken_field.json / components[0] (Probe)",
      "unknown field \"colour\""}},
    {"bad_template_json",
     {"bad_template_json.json: objects[0]", "templates/broken_json.json:3:", "not valid JSON"}},
    {"bad_late_error",
     {"objects[1] \"Rug\" / components[0] (Probe) / fields.targets", "[1]",
      "\"/Armchair\" resolves to nothing"}},
    // Numbers past any range, or past a float's, where poses and fields are read.
    {"bad_number_range", {"bad_number_range.json:4:36", "the number 1e400 is out of range"}},
    {"bad_template_number",
     {"bad_template_number.json: objects[1] (template huge_number)",
      "templates/huge_number.json:2:59", "the number -2e999 is out of range"}},
    {"bad_float_position",
     {"bad_float_position.json: objects[0] \"Sofa\"",
      "\"position\": 1e+39 is outside the float range"}},
    {"bad_float_field",
     {"objects[0] \"Sofa\" / components[0] (Probe) / fields.offset",
      "[1]: -4e+38 is outside the float range"}},
    {"bad_template_float",
     {"bad_template_float.json: objects[0] (template vase) / override \"Shard\"",
      "\"scale\": 5e+38 is outside the float range"}},
    // Nesting is bounded where the file is read, and so is what templates multiply to.
    {"bad_deep_value", {"bad_deep_value.json:4:150", "nested deeper than 128 levels"}},
    {"bad_fan_out",
     {"bad_fan_out.json: objects[1] (template fan1) -> templates/fan1.json / children[",
      "-> templates/fan7.json", "more than 200000 objects"}},
    // Catalogue entries naming folders.
    {"bad_folder", {"templates: is a folder, not a scene file"}},
    {"bad_dot", {".: is a folder, not a scene file"}},
    // Names from outside only ever pick catalogue entries.
    {"../house", {"\"../house\" is not a scene of the catalogue"}},
    {"/etc/passwd", {"\"/etc/passwd\" is not a scene of the catalogue"}},
    {"house.json", {"is not a scene of the catalogue"}},
    {"templates/vase", {"is not a scene of the catalogue"}},
    {"", {"is not a scene of the catalogue"}},
};

// Each row of the table runs against a house that is already alive, because the point is what a
// refused load leaves behind. The order in SetUp counts: the snapshot and the log position are
// taken last, as the baseline for expect_refused.
class SceneRefused : public ::testing::TestWithParam<BadScene> {
  protected:
    void SetUp() override {
        engine_ = make_engine(kData);
        std::string error;
        ASSERT_TRUE(engine_->scenes().load("house", &error)) << error;
        // The first frame gets the start hooks out of the way, so that they do not land in the
        // journal once it has been cleared.
        engine_->frame(1.0 / 60);
        probe::journal().clear();
        before_ = snapshot(*engine_);
        log_at_ = engine::Log::count();
    }
    // The error names every expected part, went to the log, and nothing changed.
    void expect_refused(const std::string& error) {
        for (const std::string& part : GetParam().parts)
            EXPECT_NE(error.find(part), std::string::npos)
                << "missing \"" << part << "\" in " << error;
        EXPECT_TRUE(logged(log_at_, "Scene load refused: " + error));
        EXPECT_EQ(snapshot(*engine_), before_);
        // An empty journal means that no probe hook ran at all, neither on the old scene nor on
        // objects built before the error was met. The message calls front() only when the check
        // fails, so it never reads an empty list.
        EXPECT_TRUE(probe::journal().empty()) << probe::journal().front();
        // The old scene still runs.
        Probe* cat = probe_at(engine_->world(), "Kitchen/Cat");
        ASSERT_NE(cat, nullptr);
        const int updates = cat->updates;
        engine_->frame(1.0 / 60);
        // Exactly one more: the old scene has neither stopped nor been entered twice into the
        // update.
        EXPECT_EQ(cat->updates, updates + 1);
    }
    std::unique_ptr<Engine> engine_;
    std::vector<std::string> before_;
    std::size_t log_at_ = 0;
};

TEST_P(SceneRefused, DirectLoadNamesFilePlaceAndReason) {
    std::string error;
    EXPECT_FALSE(engine_->scenes().load(GetParam().scene, &error));
    expect_refused(error);
}

TEST_P(SceneRefused, BackgroundLoadFailsTheSameWay) {
    auto state = engine_->scenes().load_async(GetParam().scene);
    for (int i = 0; i < 10 && !state->done; ++i) {
        // Checked before each frame, so a background load that disturbs the world halfway is
        // caught even if it fails properly later.
        EXPECT_EQ(snapshot(*engine_), before_);
        engine_->frame(1.0 / 60);
    }
    ASSERT_TRUE(state->done);
    EXPECT_TRUE(state->failed);
    EXPECT_LT(state->progress, 1.0f);
    EXPECT_FALSE(engine_->scenes().loading());
    probe::journal().clear();  // frames ran: the kept scene's own hooks are fine
    // The log position stays where SetUp put it, because the refusal was written during the frames
    // above and expect_refused still has to find it.
    before_ = snapshot(*engine_);
    expect_refused(state->error);
}

INSTANTIATE_TEST_SUITE_P(SceneTable, SceneRefused, ::testing::ValuesIn(kBadScenes),
                         [](const auto& param) {
                             // gtest wants unique names made of letters, digits and underscores.
                             // The index keeps names apart that become alike once their signs are
                             // replaced, and gives the empty scene name something to show. The
                             // second row becomes "1_bad_json".
                             std::string n = std::to_string(param.index) + "_";
                             // The cast below is needed because isalnum is undefined for negative
                             // values, which a plain char can hold.
                             for (const char* p = param.param.scene; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

TEST(SceneCatalogue, EntriesLeavingTheDataFolderAreRefused) {
    for (const char* dir : {"outside_dotdot", "outside_absolute"}) {
        SCOPED_TRACE(dir);
        // These tests build their own engines, since SceneTest would stop at a bad catalogue. The
        // engine is still created with one and reports it through catalogue_ok.
        auto e = make_engine(kData / dir);
        EXPECT_FALSE(e->scenes().catalogue_ok());
        const std::string& why = e->scenes().catalogue_error();
        EXPECT_NE(why.find("catalogue.json"), std::string::npos) << why;
        EXPECT_NE(why.find("scenes.evil"), std::string::npos) << why;
        EXPECT_NE(why.find("inside the data folder"), std::string::npos) << why;
        EXPECT_FALSE(e->scenes().has_scene("evil"));
        std::string error;
        EXPECT_FALSE(e->scenes().load("evil", &error));
        // The load repeats the catalogue's own complaint rather than just calling the name
        // unknown, so the caller learns the real cause.
        EXPECT_NE(error.find("scenes.evil"), std::string::npos) << error;
        EXPECT_EQ(e->world().object_count(), 0u);
        EXPECT_EQ(e->scenes().active_scene(), "");
    }
}

TEST(SceneCatalogue, NamesTheStartSceneAndEveryEntry) {
    auto e = make_engine(kData);
    EXPECT_EQ(e->scenes().start_scene(), "house");
    EXPECT_TRUE(e->scenes().has_scene("garden"));
    EXPECT_FALSE(e->scenes().has_scene("garden.json"));
    const auto names = e->scenes().scene_names();
    EXPECT_NE(std::find(names.begin(), names.end(), "prefabs"), names.end());
    // The start scene is only named by the catalogue. Creating the engine loads nothing, so there
    // is no active scene yet.
    EXPECT_EQ(e->scenes().active_scene(), "");
}

}  // namespace
