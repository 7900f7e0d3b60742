// The word that a load is done (Component::on_scene_loaded): heard once per load by what was kept
// through it, live, and nothing else; direct, deferred and background loads alike; never for a
// refused load.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/scene/scene_manager.h"
#include "test_options.h"

namespace {

// Notes "path scene" for each word heard; `leave` makes it go as it wakes, as a duplicate does.
class LoadEar : public engine::Component {
  public:
    bool leave = false;
    static inline std::vector<std::string> heard;

    void awake() override {
        if (leave) object().destroy();
    }
    void on_scene_loaded() override {
        heard.push_back(object().path() + " " + engine().scenes().active_scene());
    }
    static void bind(engine::ClassBinder<LoadEar>& b) { b.field("leave", &LoadEar::leave); }
};

// Loads a scene from its update, so the swap waits for the end of the frame.
class Door : public engine::Component {
  public:
    std::string to;
    void update() override {
        if (!to.empty()) engine().scenes().load(std::exchange(to, ""));
    }
    static void bind(engine::ClassBinder<Door>&) {}
};

class SceneLoaded : public ::testing::Test {
  protected:
    void SetUp() override {
        static bool registered = false;
        if (!registered) {
            engine::ClassDb::global().add<LoadEar>("LoadEar");
            engine::ClassDb::global().add<Door>("SceneLoadedDoor");
            registered = true;
        }
        engine_ = std::make_unique<engine::Engine>(testkit::engine_options(
            std::filesystem::path(BH_FIXTURE_DIR) / "scenes" / "scene_loaded"));
        LoadEar::heard.clear();
    }
    engine::Engine& e() { return *engine_; }
    engine::Object* at(std::string_view path) { return testkit::object_at(e().world(), path); }
    std::vector<std::string> heard() { return std::exchange(LoadEar::heard, {}); }

    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(SceneLoaded, KeptLiveObjectsHearEachLoadOnce) {
    using Heard = std::vector<std::string>;
    ASSERT_TRUE(e().scenes().load("den"));
    e().frame(1.0 / 60);
    EXPECT_EQ(heard(), Heard{}) << "the first scene's own objects were not kept through it";

    // Destroyed but not yet gone at the swap: no word for it.
    at("Leaver")->destroy();
    ASSERT_TRUE(e().scenes().load("field"));
    EXPECT_EQ(heard(), (Heard{"Keeper field", "Keeper/Pup field"}));
    e().frame(1.0 / 60);
    EXPECT_EQ(heard(), Heard{}) << "once per load, not every frame";

    // A refused load says nothing, directly or in the background.
    EXPECT_FALSE(e().scenes().load("broken"));
    EXPECT_FALSE(e().scenes().load("nowhere"));
    auto refused = e().scenes().load_async("broken");
    for (int i = 0; i < 5 && !refused->done; ++i)
        e().frame(1.0 / 60);
    EXPECT_TRUE(refused->failed);
    EXPECT_EQ(heard(), Heard{});

    // A load from a component swaps at the end of the frame: the word comes then, with the new
    // scene in place. The newcomer is kept now; its twin left as it woke and never hears.
    engine::Object* door = e().world().create_object("Door");
    door->add_component<Door>()->to = "den";
    e().frame(1.0 / 60);
    EXPECT_EQ(heard(), (Heard{"Keeper den", "Keeper/Pup den", "Newcomer den"}));

    // In the background: heard when the new scene replaces the old one, not before.
    auto load = e().scenes().load_async("field");
    for (int i = 0; i < 20 && !load->done; ++i) {
        if (!load->ready) {
            EXPECT_EQ(heard(), Heard{});
        }
        e().frame(1.0 / 60);
    }
    ASSERT_TRUE(load->done);
    EXPECT_FALSE(load->failed) << load->error;
    // The den's second load brought a second keeper and leaver: both keepers hear now.
    EXPECT_EQ(heard(), (Heard{"Keeper field", "Keeper/Pup field", "Newcomer field", "Keeper field",
                              "Keeper/Pup field", "Leaver field"}));
}

}  // namespace
