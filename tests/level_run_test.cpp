// Whole levels played through the runner as a player would: the first house from the first
// step to the end screen (scratching, catching, eating, knocking vases off the furniture), and
// the Christmas room through its countdown; coins, stars and the unlocked next level checked.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runner/input_commands.h"
#include "app/runner/physics_commands.h"
#include "app/runner/script_runner.h"
#include "app/runner/ui_commands.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "game/pet/kockaskript.h"
#include "game/profile/profile_keys.h"
#include "game/register_types.h"
#include "game_session.h"
#include "garden_player.h"
#include "house_player.h"

namespace {
using nlohmann::json;

class LevelRun : public ::testing::TestWithParam<uint64_t> {
  protected:
    void SetUp() override {
        game_ = std::make_unique<testkit::GameSession>(BH_DATA_DIR, GetParam());
        engine_ = &game_->engine();
        game::profile::first_start(engine_->prefs());
        player_ = std::make_unique<play::HousePlayer>(game_->runner(), game_->out(), game_->err());
    }
    std::vector<std::string> ok(const std::string& script) {
        std::vector<std::string> lines;
        EXPECT_TRUE(player_->ok(script, &lines)) << player_->failure();
        return lines;
    }
    game::kockaskript& pet() {
        return *engine_->world().find_with_tag("Player")->get_component<game::kockaskript>();
    }

    std::unique_ptr<testkit::GameSession> game_;
    engine::Engine* engine_ = nullptr;
    std::unique_ptr<play::HousePlayer> player_;
};

TEST_P(LevelRun, TheFirstHouseFromTheFirstStepToTheEndScreen) {
    ok("pref set single int 1");
    const int coins = engine_->prefs().get_int(game::profile::kCoins);
    ASSERT_TRUE(player_->play()) << player_->failure();
    game::kockaskript* k = &pet();
    EXPECT_EQ(k->quests().koberce, 3);
    EXPECT_EQ(k->quests().armchair, 4);
    EXPECT_EQ(k->quests().mysi, 3);
    EXPECT_EQ(k->quests().food, 7);
    EXPECT_EQ(k->quests().vases, 6);

    // Every house quest done: the level ends and pays.
    EXPECT_TRUE(k->quests().konec);
    EXPECT_EQ(ok("shown UIRoot/EndScreen")[0], "true");
    const int score = k->level_end().skore;
    EXPECT_EQ(engine_->prefs().get_int(game::profile::kCoins), coins + score);
    const int stars = score > 400 ? 3 : score > 300 ? 2 : score > 200 ? 1 : 0;
    EXPECT_EQ(engine_->prefs().get_int(game::profile::level_key(1)), stars) << score;
    EXPECT_EQ(engine_->prefs().get_int(game::profile::level_key(2)), 0);  // unlocked
    EXPECT_EQ(ok("log")[0].find("KONEC") != std::string::npos, true);

    // The end screen's next-level button goes on along the chain.
    ok("click UIRoot/EndScreen/Panel/NextLevelButton\nrun 2");
    EXPECT_EQ(ok("scene")[0], "\"dum1MPZahrada\"");
}

TEST_P(LevelRun, TheGardenFromTheFirstStepToTheEndScreen) {
    ok("pref set single int 1");
    const int coins = engine_->prefs().get_int(game::profile::kCoins);
    play::GardenPlayer garden(game_->runner(), game_->out(), game_->err());
    ASSERT_TRUE(garden.play()) << garden.failure();
    game::QuestBook& q = pet().quests();
    EXPECT_EQ(q.ballActual, 4);
    EXPECT_EQ(q.popActual, 15);
    EXPECT_EQ(q.rideActual, 3);
    EXPECT_EQ(q.food, 19);
    EXPECT_EQ(q.trampolineActual, 3);
    EXPECT_EQ(q.ballPoolActual, 6);

    EXPECT_TRUE(q.konec);
    EXPECT_EQ(ok("shown UIRoot/EndScreen")[0], "true");
    // The carousel may still pay as the pet jumps off it after the end: the level paid the
    // score it had when it ended, which the reward line shows.
    const std::string reward = json::parse(ok("text UIRoot/EndScreen/Panel/RewardLine")[0]);
    const int score = std::stoi(reward.substr(reward.rfind(' ') + 1));
    EXPECT_GT(score, 0) << reward;
    EXPECT_LE(score, pet().level_end().skore);
    EXPECT_EQ(engine_->prefs().get_int(game::profile::kCoins), coins + score);
    const int stars = score > 400 ? 3 : score > 300 ? 2 : score > 200 ? 1 : 0;
    EXPECT_EQ(engine_->prefs().get_int(game::profile::level_key(8)), stars) << score;
    // The garden unlocks nothing: the next house stays as it was.
    EXPECT_EQ(engine_->prefs().get_int(game::profile::level_key(2)), game::profile::kLevelLocked);

    ok("click UIRoot/EndScreen/Panel/NextLevelButton\nrun 2");
    EXPECT_EQ(ok("scene")[0], "\"dum2\"");
}

TEST_P(LevelRun, TheChristmasRoomEndsWhenItsCountdownRunsOut) {
    ok("pref set single int 1\nload Vanoce_level\nrun 1");
    const int coins = engine_->prefs().get_int(game::profile::kCoins);
    EXPECT_FALSE(pet().quests().konec);
    ok("run 238");
    EXPECT_FALSE(pet().quests().konec);
    ok("run 3");
    EXPECT_TRUE(pet().quests().konec);
    EXPECT_EQ(ok("shown UIRoot/EndScreen")[0], "true");
    EXPECT_EQ(engine_->prefs().get_int(game::profile::kCoins), coins + pet().level_end().skore);
    // The Christmas room records no stars and unlocks nothing.
    EXPECT_EQ(engine_->prefs().get_int(game::profile::level_key(2)), game::profile::kLevelLocked);
}

INSTANTIATE_TEST_SUITE_P(Seeds, LevelRun, ::testing::Values(uint64_t(1), uint64_t(77)));

}  // namespace
