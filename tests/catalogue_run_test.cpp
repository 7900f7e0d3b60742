// Every level of the catalogue played through the runner from its loading to its end screen by
// a scripted player with real movement, the reward paid, the stars and the unlocked level
// recorded, and the end screen's next-level button followed along the chain. Levels whose
// scene is still the placeholder are listed as skipped.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "game/pet/kockaskript.h"
#include "game/profile/level_catalogue.h"
#include "game/profile/profile_keys.h"
#include "game_session.h"
#include "garden_player.h"
#include "house_player.h"
#include "level_player.h"
#include "market_player.h"

namespace {
using nlohmann::json;
namespace levels = game::levels;

struct Played {
    bool ok = false;
    std::string failure;
};

// Plays `scene` in `game` with the player made for it; the Christmas room by its countdown.
Played play(testkit::GameSession& game, const std::string& scene) {
    Played r;
    if (scene == levels::kGarden) {
        play::GardenPlayer p(game.runner(), game.out(), game.err());
        r.ok = p.play();
        r.failure = p.failure();
    } else if (scene == levels::kChristmas) {
        play::LevelPlayer p(game.engine(), game.runner(), game.out(), game.err());
        r.ok = p.ok("load " + scene + "\nrun 242");
        r.failure = p.failure();
    } else if (scene == levels::kMarket) {
        play::MarketPlayer p(game.engine(), game.runner(), game.out(), game.err());
        r.ok = p.play();
        r.failure = p.failure();
    } else if (scene == "dum1") {
        // The first house keeps its own player, which knows where its vases are open.
        play::HousePlayer p(game.runner(), game.out(), game.err());
        r.ok = p.play();
        r.failure = p.failure();
    } else {
        play::LevelPlayer p(game.engine(), game.runner(), game.out(), game.err());
        r.ok = p.play(scene);
        r.failure = p.failure();
    }
    return r;
}

class CatalogueRun : public ::testing::TestWithParam<uint64_t> {};

TEST_P(CatalogueRun, EveryBuiltLevelIsFinishedAndItsNextButtonFollowsTheChain) {
    std::ifstream in(std::string(BH_DATA_DIR) + "/catalogue.json");
    const json catalogue = json::parse(in);
    std::vector<std::string> scenes;
    for (const levels::Level& l : levels::all())
        scenes.emplace_back(l.scene);
    scenes.emplace_back(levels::kChristmas);

    std::vector<std::string> skipped, played;
    for (const std::string& scene : scenes) {
        if (catalogue["scenes"].value(scene, "") == "placeholder_level.json") {
            skipped.push_back(scene);
            continue;
        }
        SCOPED_TRACE(scene);
        testkit::GameSession game(BH_DATA_DIR, GetParam());
        engine::Prefs& prefs = game.engine().prefs();
        game::profile::first_start(prefs);
        prefs.set_int("single", 1);
        // Reached as the chain reaches it: open, whatever the locks of a first start say.
        if (const auto level = levels::by_scene(scene))
            if (prefs.get_int(game::profile::level_key(level->number)) ==
                game::profile::kLevelLocked)
                prefs.set_int(game::profile::level_key(level->number), 0);
        const int coins = prefs.get_int(game::profile::kCoins);

        const Played r = play(game, scene);
        ASSERT_TRUE(r.ok) << r.failure;
        engine::Object* pet = game.engine().world().find_with_tag("Player");
        ASSERT_NE(pet, nullptr);
        auto* k = pet->get_component<game::kockaskript>();
        ASSERT_NE(k, nullptr);
        EXPECT_TRUE(k->quests().konec);
        EXPECT_EQ(game.ok("shown UIRoot/EndScreen")[0], "true");

        // What the level paid is what the reward line shows (a ride may still score after
        // the end).
        const std::string reward = json::parse(game.ok("text UIRoot/EndScreen/Panel/RewardLine")[0]);
        const int score = std::stoi(reward.substr(reward.rfind(' ') + 1));
        EXPECT_EQ(prefs.get_int(game::profile::kCoins), coins + score) << reward;
        if (const auto level = levels::by_scene(scene)) {
            const int stars = score > 400 ? 3 : score > 300 ? 2 : score > 200 ? 1 : 0;
            EXPECT_EQ(prefs.get_int(game::profile::level_key(level->number)), stars) << score;
            // The supermarket's fallen goods pay enough for a star on a full run.
            if (scene == levels::kMarket) EXPECT_GE(stars, 1) << score;
        }
        if (const int unlocked = levels::unlocked_by(scene, score))
            EXPECT_NE(prefs.get_int(game::profile::level_key(unlocked)),
                      game::profile::kLevelLocked);

        game.ok("click UIRoot/EndScreen/Panel/NextLevelButton\nrun 2");
        EXPECT_EQ(game.ok("scene")[0], json(std::string(levels::next_scene(scene))).dump());
        played.push_back(scene);
    }
    std::cout << "played:";
    for (const std::string& s : played) std::cout << " " << s;
    std::cout << "\nskipped, still placeholders:";
    for (const std::string& s : skipped) std::cout << " " << s;
    std::cout << "\n";
    EXPECT_GE(played.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CatalogueRun, ::testing::Values(uint64_t(1), uint64_t(77)));

}  // namespace
