// Every level of the catalogue played through the runner from its loading to its end screen by
// a scripted player with real movement, in the order of their numbers, one profile along each
// run of levels that open one another (the first houses) and a fresh one for each level that is
// open from the first start: each locked house must have been opened by the play before it,
// every house pays at least a star, the reward is paid, the stars and the unlocked level
// recorded, and the end screen's next-level button follows the chain. Levels whose scene is
// still the placeholder are listed as skipped.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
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
#include "office_player.h"
#include "scripted_player.h"

namespace {
using nlohmann::json;
namespace levels = game::levels;

struct Played {
    bool ok = false;
    std::string failure;
    bool everything = false;  // the player does all the level offers: its score earns a star
};

template <class Player, class Play>
Played play_with(testkit::GameSession& game, Play how, bool everything = false) {
    Player p(game.engine(), game.runner(), game.out(), game.err());
    Played r;
    r.ok = how(p);
    r.failure = p.failure();
    r.everything = everything;
    return r;
}

// Plays `scene` in `game` with the player made for it; the Christmas room by its countdown.
Played play(testkit::GameSession& game, const std::string& scene) {
    auto whole = [](auto& p) { return p.play(); };
    if (scene == levels::kGarden) return play_with<play::GardenPlayer>(game, whole);
    if (scene == levels::kChristmas)
        return play_with<play::ScriptedPlayer>(
            game, [&](play::ScriptedPlayer& p) { return p.ok("load " + scene + "\nrun 242"); });
    if (scene == levels::kMarket) return play_with<play::MarketPlayer>(game, whole, true);
    if (levels::quest_set(scene) == levels::QuestSet::Offices)
        return play_with<play::OfficePlayer>(game, whole, true);
    if (scene == "dum1") {
        // The first house keeps its own player for the quests, which knows where its vases
        // are open; the mischief on the way is the other player's.
        play::LevelPlayer m(game.engine(), game.runner(), game.out(), game.err());
        play::HousePlayer p(game.runner(), game.out(), game.err());
        Played r;
        r.ok = m.ok("load dum1") && m.play_mischief() && p.play_loaded();
        r.failure = m.failure() + p.failure();
        return r;
    }
    return play_with<play::LevelPlayer>(game,
                                        [&](play::LevelPlayer& p) { return p.play(scene); });
}

// The catalogue in number order, then the Christmas room, cut before every level open from the
// first start: a level that must be opened plays on the profile of the ones before it.
std::vector<std::vector<std::string>> chains() {
    std::vector<std::vector<std::string>> out;
    for (const levels::Level& l : levels::all()) {
        if (out.empty() || l.unlock == levels::Unlock::Always) out.emplace_back();
        out.back().emplace_back(l.scene);
    }
    out.push_back({std::string(levels::kChristmas)});
    return out;
}

TEST(CatalogueChains, EveryLevelOnceInOrderAndEachChainStartsOpen) {
    std::vector<std::string> order;
    for (const std::vector<std::string>& chain : chains()) {
        ASSERT_FALSE(chain.empty());
        const auto first = levels::by_scene(chain.front());
        if (first) {
            EXPECT_NE(first->first_state, game::profile::kLevelLocked) << chain.front();
        }
        order.insert(order.end(), chain.begin(), chain.end());
    }
    std::vector<std::string> expected;
    for (const levels::Level& l : levels::all())
        expected.emplace_back(l.scene);
    expected.emplace_back(levels::kChristmas);
    EXPECT_EQ(order, expected);
    EXPECT_GT(chains().size(), 2u) << "the run is cut where it can be";
}

// A chain of the catalogue and the seed its session plays with.
using ChainSeed = std::tuple<size_t, uint64_t>;

class CatalogueRun : public ::testing::TestWithParam<ChainSeed> {};

TEST_P(CatalogueRun, EveryBuiltLevelIsFinishedAndItsNextButtonFollowsTheChain) {
    std::ifstream in(std::string(BH_DATA_DIR) + "/catalogue.json");
    const json catalogue = json::parse(in);
    const auto [chain, seed] = GetParam();
    const std::vector<std::string> scenes = chains().at(chain);

    std::vector<std::string> skipped, played;
    // One profile for the chain, as one player's: a first start, then every level of it.
    testkit::GameSession game(BH_DATA_DIR, seed);
    engine::Prefs& prefs = game.engine().prefs();
    game::profile::first_start(prefs);
    for (const std::string& scene : scenes) {
        if (catalogue["scenes"].value(scene, "") == "placeholder_level.json") {
            skipped.push_back(scene);
            continue;
        }
        SCOPED_TRACE(scene);
        prefs.set_int("single", 1);
        const auto level = levels::by_scene(scene);
        if (level && prefs.get_int(game::profile::level_key(level->number)) ==
                         game::profile::kLevelLocked) {
            ADD_FAILURE() << scene << " is still locked: the levels before it did not open it";
            continue;
        }
        const int coins = prefs.get_int(game::profile::kCoins);

        const Played r = play(game, scene);
        const double ended_at = game.engine().time().time();
        ASSERT_TRUE(r.ok) << r.failure;
        engine::Object* pet = game.engine().world().find_with_tag("Player");
        ASSERT_NE(pet, nullptr);
        auto* k = pet->get_component<game::kockaskript>();
        ASSERT_NE(k, nullptr);
        EXPECT_TRUE(k->quests().konec);
        EXPECT_EQ(game.ok("shown UIRoot/EndScreen")[0], "true");

        // What the level paid is what the reward line shows (a ride may still score after
        // the end).
        play::ScriptedPlayer end_screen(game.runner(), game.out(), game.err());
        const int score = end_screen.reward();
        ASSERT_GE(score, 0) << end_screen.failure();
        EXPECT_EQ(prefs.get_int(game::profile::kCoins), coins + score);
        if (level) {
            const int stars = score > 400 ? 3 : score > 300 ? 2 : score > 200 ? 1 : 0;
            EXPECT_EQ(prefs.get_int(game::profile::level_key(level->number)), stars) << score;
            // A player who does the quests and the mischief on the way earns a star in every
            // house: without one, the next house stays locked.
            if (level->quests == levels::QuestSet::House || r.everything) {
                EXPECT_GE(stars, 1) << scene << " paid only " << score;
            }
        }
        if (const int unlocked = levels::unlocked_by(scene, score)) {
            EXPECT_NE(prefs.get_int(game::profile::level_key(unlocked)),
                      game::profile::kLevelLocked);
        }

        EXPECT_EQ(end_screen.next_level(), levels::next_scene(scene)) << end_screen.failure();
        // The game clock at the end screen: a player that plays differently shows here first.
        std::ostringstream at;
        at << std::setprecision(10);
        at << scene << "(" << score << " @" << ended_at << "s)";
        played.push_back(at.str());
    }
    std::cout << "played:";
    for (const std::string& s : played) std::cout << " " << s;
    std::cout << "\nskipped, still placeholders:";
    for (const std::string& s : skipped) std::cout << " " << s;
    std::cout << "\n";
    EXPECT_FALSE(played.empty()) << "a chain of placeholders only";
}

// Named by the chain's first and last scenes and the seed, so that a failing entry says where to look.
std::string chain_name(const ::testing::TestParamInfo<ChainSeed>& info) {
    const std::vector<std::string> chain = chains().at(std::get<0>(info.param));
    std::string name = chain.front() + (chain.size() > 1 ? "_to_" + chain.back() : "");
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name + "_seed" + std::to_string(std::get<1>(info.param));
}

// The sanitizer build plays one seed: the whole catalogue there takes minutes.
#if defined(__SANITIZE_ADDRESS__)
INSTANTIATE_TEST_SUITE_P(Seeds, CatalogueRun,
                         ::testing::Combine(::testing::Range(size_t(0), chains().size()),
                                            ::testing::Values(uint64_t(1))),
                         chain_name);
#else
INSTANTIATE_TEST_SUITE_P(Seeds, CatalogueRun,
                         ::testing::Combine(::testing::Range(size_t(0), chains().size()),
                                            ::testing::Values(uint64_t(1), uint64_t(77))),
                         chain_name);
#endif

}  // namespace
