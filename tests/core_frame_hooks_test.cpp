// Frame hooks: where in the frame each point runs, and hooks added or removed while hooks run.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/scene/scene_manager.h"
#include "game/register_types.h"
#include "test_options.h"

namespace {

std::vector<std::string> g_journal;

class Stepper : public engine::Component {
  public:
    void fixed_update() override { g_journal.push_back("fixed_update"); }
    void update() override { g_journal.push_back("update"); }
    void late_update() override { g_journal.push_back("late_update"); }
    static void bind(engine::ClassBinder<Stepper>&) {}
};

class EngineFrameHooks : public ::testing::Test {
  protected:
    void SetUp() override {
        static std::once_flag once;
        std::call_once(once, [] { engine::ClassDb::global().add<Stepper>("Stepper"); });
        game::register_types();  // the scene the swap loads is the game's
        g_journal.clear();
        e_ = std::make_unique<engine::Engine>(testkit::engine_options());
    }
    engine::FrameHookId note(engine::FramePoint point, std::string what) {
        return e_->add_frame_hook(point, [what](engine::Engine&) { g_journal.push_back(what); });
    }
    std::unique_ptr<engine::Engine> e_;
};

TEST_F(EngineFrameHooks, EachPointRunsAtItsPlaceInTheFrame) {
    using engine::FramePoint;
    note(FramePoint::BetweenFrames, "between");
    note(FramePoint::AfterLateUpdate, "after_late");
    note(FramePoint::BeforeUpdate, "before_update");
    note(FramePoint::BeforeUpdate, "before_update 2");  // same point: in the order added
    e_->world().create_object("S")->add_component<Stepper>();
    e_->frame(0.02);  // one physics step
    EXPECT_EQ(g_journal,
              (std::vector<std::string>{"fixed_update", "before_update", "before_update 2",
                                        "update", "late_update", "after_late", "between"}));
}

TEST_F(EngineFrameHooks, BetweenFramesSeesTheSceneSwapAndTheFrameOver) {
    std::vector<std::string> seen;
    e_->add_frame_hook(engine::FramePoint::AfterLateUpdate, [&](engine::Engine& e) {
        if (e.scenes().active_scene().empty()) {
            EXPECT_TRUE(e.scenes().load("sandbox"));
        }
        seen.push_back("late " + e.scenes().active_scene());
    });
    e_->add_frame_hook(engine::FramePoint::BetweenFrames, [&](engine::Engine& e) {
        seen.push_back("between " + e.scenes().active_scene() + (e.in_frame() ? " in" : ""));
    });
    e_->frame(1.0 / 60);
    EXPECT_EQ(seen, (std::vector<std::string>{"late ", "between sandbox"}));
}

TEST_F(EngineFrameHooks, HooksAddedOrRemovedDuringARunTakeEffectSafely) {
    using engine::FramePoint;
    engine::FrameHookId second = 0, self = 0;
    // Removes a later hook of the same run, adds one of its own point, and removes itself.
    self = e_->add_frame_hook(FramePoint::BeforeUpdate, [&](engine::Engine& e) {
        g_journal.push_back("first");
        EXPECT_TRUE(e.remove_frame_hook(second));
        e.add_frame_hook(FramePoint::BeforeUpdate,
                         [](engine::Engine&) { g_journal.push_back("added"); });
        EXPECT_TRUE(e.remove_frame_hook(self));
        g_journal.push_back("first still running");  // its own callable is still alive
    });
    second = note(FramePoint::BeforeUpdate, "second");
    e_->frame(1.0 / 60);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"first", "first still running"}));
    g_journal.clear();
    e_->frame(1.0 / 60);
    EXPECT_EQ(g_journal, std::vector<std::string>{"added"});
    EXPECT_FALSE(e_->remove_frame_hook(self));    // already gone
    EXPECT_FALSE(e_->remove_frame_hook(second));  // already gone
    EXPECT_FALSE(e_->remove_frame_hook(0));
    EXPECT_EQ(e_->add_frame_hook(FramePoint::BeforeUpdate, {}), 0u);  // an empty hook is refused
}

TEST_F(EngineFrameHooks, AHookMayAddManyWhileItRuns) {
    // Growing the list under a running hook must not move the hook that runs.
    int runs = 0;
    e_->add_frame_hook(engine::FramePoint::BetweenFrames, [&](engine::Engine& e) {
        for (int i = 0; i < 1000; ++i)
            e.add_frame_hook(engine::FramePoint::BetweenFrames, [&](engine::Engine&) { ++runs; });
        g_journal.push_back("grew");
    });
    e_->frame(1.0 / 60);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(g_journal, std::vector<std::string>{"grew"});
}

}  // namespace
