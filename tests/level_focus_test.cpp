// Keyboard focus in a level: once the first house's end screen is up, Tab walks its buttons
// and Enter goes on to the next level, as their taps would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game_session.h"
#include "house_player.h"
#include "game/profile/profile_keys.h"
#include "test_options.h"

namespace {

// Lets a scripted player bring the first house to its end screen, then works that screen by key
// presses alone. tab() sends one key tap and runs a frame, and focused() names the button that
// holds the focus, so the test can compare the walk with a list of paths. The session built in
// SetUp starts from a fresh profile.
class LevelFocus : public ::testing::Test {
  protected:
    void SetUp() override {
        game_ = std::make_unique<testkit::GameSession>(BH_DATA_DIR);
        game::profile::first_start(game_->engine().prefs());
        game_->ok("pref set single int 1");
    }
    void tab() {
        engine::Input& in = game_->engine().input();
        // Press and release are queued together, so the one frame below takes a whole tap and the
        // focus moves a single step.
        in.queue_key(engine::Key::Tab, true);
        in.queue_key(engine::Key::Tab, false);
        game_->engine().frame(1.0 / 60.0);
    }
    std::string focused() {
        engine::Button* b = game_->engine().ui().focused_button();
        return b ? b->object().path() : "";
    }
    std::unique_ptr<testkit::GameSession> game_;
};

TEST_F(LevelFocus, TabAndEnterWorkTheFirstHousesEndScreen) {
    play::HousePlayer player(game_->runner(), game_->out(), game_->err());
    ASSERT_TRUE(player.play()) << player.failure();
    game_->ok("run 4");  // the quest-done banner has gone
    ASSERT_EQ(game_->ok("shown UIRoot/EndScreen").back(), "true");
    const std::string panel = "UIRoot/EndScreen/Panel/";
    std::vector<std::string> seen;
    // Five taps for four buttons: the last shows the focus coming round to the first.
    for (int i = 0; i < 5; ++i) {
        tab();
        seen.push_back(focused());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{panel + "MenuButton", panel + "NextLevelButton",
                                              panel + "RewardedAdButton",
                                              panel + "DoubleRewardButton",
                                              panel + "MenuButton"}));
    // The loop left the focus on MenuButton, so one more tap reaches NextLevelButton.
    tab();
    ASSERT_EQ(focused(), panel + "NextLevelButton");
    game_->engine().input().queue_key(engine::Key::Return, true);
    game_->engine().input().queue_key(engine::Key::Return, false);
    game_->ok("run 2");
    EXPECT_EQ(game_->ok("scene").back(), "\"dum1MPZahrada\"");
}

}  // namespace
