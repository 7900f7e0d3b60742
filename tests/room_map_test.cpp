// The room map "dum1MP": it loads as a room loads it (game type 0) and passes the scene lint,
// holds the feeding point and the three skateboards the room's pets look up, and enough of
// every house quest's things; no level button or next-level chain leads to it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "game/profile/level_catalogue.h"
#include "game_session.h"
#include "scene_lint.h"

namespace {
using nlohmann::json;
namespace levels = game::levels;

std::vector<std::string> listed(testkit::GameSession& game, const std::string& query) {
    return json::parse(game.ok(query)[0]).get<std::vector<std::string>>();
}

TEST(RoomMap, LoadsInARoomWithItsFeedingPointSkateboardsAndHouseQuests) {
    testkit::GameSession game(BH_DATA_DIR);
    testkit::LintReport lint;
    testkit::lint_scene(game.engine(), "dum1MP", lint);
    EXPECT_TRUE(lint.faults.empty()) << lint.faults.front();

    game.engine().prefs().set_int("single", 0);
    game.ok("load dum1MP\nrun 1");
    EXPECT_EQ(game.ok("scene")[0], "\"dum1MP\"");
    const std::vector<std::string> respawn = listed(game, "tagged Respawn");
    ASSERT_EQ(respawn.size(), 1u);
    EXPECT_EQ(respawn[0].substr(respawn[0].rfind('/') + 1), "Respawn");
    for (const char* skate : {"skate1", "skate2", "skate3"}) {
        const std::vector<std::string> found = listed(game, std::string("tagged ") + skate);
        ASSERT_EQ(found.size(), 1u) << skate;
        EXPECT_EQ(found[0].substr(found[0].rfind('/') + 1), skate);
    }
    // A room plays the house quests' end test, so the map carries what they need.
    struct Need {
        const char* query;
        size_t at_least;
    };
    for (const Need& n : {Need{"find carpet", 3}, Need{"find GIANT", 3}, Need{"find Vase_", 6},
                          Need{"tagged meal", 7}, Need{"find armchair", 4}})
        EXPECT_GE(listed(game, n.query).size(), n.at_least) << n.query;

    // Rooms only: no level number, no level button, no next level into or out of it.
    EXPECT_FALSE(levels::by_scene("dum1MP").has_value());
    EXPECT_FALSE(levels::is_single_player_level("dum1MP"));
    for (const levels::Level& l : levels::all())
        EXPECT_NE(levels::next_scene(l.scene), "dum1MP") << l.scene;
}

}  // namespace
