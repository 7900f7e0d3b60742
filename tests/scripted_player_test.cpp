// The end screen as the scripted players read it: the points of its reward line, which the
// catalogue run checks the coins against, and where its next-level button leads.
#include <gtest/gtest.h>

#include "game/profile/profile_keys.h"
#include "game_session.h"
#include "scripted_player.h"

namespace {

TEST(ScriptedPlayerEndScreen, ReadsTheRewardOnlyOnceTheLevelEndedAndFollowsTheNextButton) {
    testkit::GameSession game(BH_DATA_DIR);
    game::profile::first_start(game.engine().prefs());
    play::ScriptedPlayer player(game.runner(), game.out(), game.err());
    ASSERT_TRUE(player.ok("pref set single int 1\nload dum1\nrun 0.5")) << player.failure();

    // Mid-level the line shows the points so far, which nothing has paid: not a reward.
    EXPECT_EQ(player.reward(), -1);
    EXPECT_NE(player.failure().find("reward line"), std::string::npos) << player.failure();

    play::ScriptedPlayer after(game.runner(), game.out(), game.err());
    ASSERT_TRUE(after.ok("set #Player.kockaskript.skore 234\ncall #Player ukazKonec\nframes 1"));
    EXPECT_EQ(after.reward(), 234) << after.failure();
    EXPECT_EQ(after.next_level(), "dum1MPZahrada") << after.failure();
}

}  // namespace
