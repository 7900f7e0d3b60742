// The one music player of a run through the runner: a newly drawn track at once at every load
// at the music volume, the menu's copy gone, a stopped source going again, the ad cool-down
// from the menu's multiplayer entry, the ad objects of each scene, and bad track lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/engine.h"
#include "game/ads/music_player.h"
#include "game_session.h"
#include "test_options.h"

namespace {
using nlohmann::json;

const std::filesystem::path kFixture = std::filesystem::path(BH_FIXTURE_DIR) / "scenes" / "music";
const std::set<std::string> kSix = {"music0", "music1", "music2", "music3", "music4", "music5"};

class MusicPlayerTest : public ::testing::Test {
  protected:
    void open(const std::filesystem::path& data) {
        game_ = std::make_unique<testkit::GameSession>(data);
    }
    json one(const std::string& line) {
        const std::vector<std::string> out = game_->ok(line);
        return out.empty() ? json() : json::parse(out.back());
    }
    void ok(const std::string& script) { game_->ok(script); }
    std::string clip() { return one("get MusicPlayer.AudioSource.clip").get<std::string>(); }
    double at() { return one("get MusicPlayer.AudioSource.time").get<double>(); }
    bool playing() { return one("get MusicPlayer.AudioSource.playing").get<bool>(); }
    bool cooling() { return one("get MusicPlayer.MusicPlayer.Reklama").get<bool>(); }
    std::string log() { return one("log").dump(); }
    game::MusicPlayer* player() { return game::MusicPlayer::instance(game_->engine().world()); }

    // The way in: the start screen, then the menu it loads, started.
    void to_menu() {
        open(BH_DATA_DIR);
        ok("load start");
        for (int i = 0; i < 120 && one("scene") != "menu"; ++i)
            ok("frames 1");
        ASSERT_EQ(one("scene"), "menu");
        ok("frames 1");  // the menu's own start
    }

    std::unique_ptr<testkit::GameSession> game_;
};

// Start, menu, then the house again and again under new seeds: every load restarts the music
// at once with a newly drawn track, also when the draw gives the same track again, and the
// music keeps the menu's volume whatever the sound slider says.
TEST_F(MusicPlayerTest, EveryLoadStartsANewlyDrawnTrackAtOnce) {
    to_menu();
    const engine::Object* kept = &player()->object();
    EXPECT_EQ(one("having MusicPlayer"), json({"MusicPlayer"})) << "the menu's copy stays";
    ok("set Menu.mainmenu.SetMusicLevelSlider.Slider.value 0.3\n"
       "set Menu.mainmenu.SetSoundLevelSlider.Slider.value 0.5");
    bool same = false, other = false;
    for (int seed = 1; seed <= 40 && !(same && other); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ok("run 1.5");
        const std::string before = clip();
        ASSERT_GT(at(), 1.0) << "the track should have been playing for a while";
        ok("seed " + std::to_string(seed) + "\nload dum1");
        EXPECT_LT(at(), 0.05) << "not restarted at the load";
        EXPECT_TRUE(playing());
        EXPECT_EQ(kSix.count(clip()), 1u) << clip();
        (clip() == before ? same : other) = true;
        ASSERT_NE(player(), nullptr);
        EXPECT_EQ(&player()->object(), kept) << "the start screen's player goes on";
        EXPECT_FLOAT_EQ(one("get MusicPlayer.AudioSource.volume").get<float>(), 0.3f);
        EXPECT_FLOAT_EQ(player()->audio()->effective_volume(), 0.3f);
    }
    EXPECT_TRUE(same) << "no seed drew the same track again";
    EXPECT_TRUE(other) << "no seed drew another track";
}

// A source that stops (a track that ends, a stop from elsewhere) gets a new track within the
// player's three-second look.
TEST_F(MusicPlayerTest, AStoppedSourceGetsANewTrackWithinThreeSeconds) {
    open(kFixture);
    ok("load jukebox\nrun 5\ncall MusicPlayer stop\nframes 1");
    EXPECT_FALSE(playing());
    ok("run 3");
    EXPECT_TRUE(playing());
    EXPECT_EQ(kSix.count(clip()), 1u) << clip();
    EXPECT_LT(at(), 3.0);
}

// The multiplayer entry twice within the cool-down: one pending clear, 120 s after the first.
TEST_F(MusicPlayerTest, TheMenusMultiplayerEntryStartsOneCoolDown) {
    to_menu();
    ok("dt 0.5");
    EXPECT_FALSE(cooling());
    ok("call Menu play2\nrun 60\ncall Menu play2\nrun 59.5");
    EXPECT_TRUE(cooling()) << "cleared before 120 s";
    ok("run 1");
    EXPECT_FALSE(cooling()) << "still set after 120 s";
    // A second clear pending from the second call would end this one early (at 180 s).
    ok("call Menu play2\nrun 60");
    EXPECT_TRUE(cooling()) << "a second clear was pending";
    ok("run 61");
    EXPECT_FALSE(cooling());

    // A menu whose player has gone skips it.
    game_->engine().world().destroy(player()->object());
    ok("frames 1\ncall Menu play2\nframes 1");
    EXPECT_EQ(player(), nullptr);
}

// Each load finds the two networks' objects anew, and forgets those of a scene left behind.
TEST_F(MusicPlayerTest, EachLoadFindsTheAdObjectsAgain) {
    open(kFixture);
    ok("load jukebox");
    EXPECT_EQ(one("get MusicPlayer.MusicPlayer.reklamy"), json({nullptr, nullptr}));
    ok("load ads");
    EXPECT_EQ(one("get MusicPlayer.MusicPlayer.reklamy"), json({"ChartboostAds", "AppLovinAds"}));
    ok("load plain");
    EXPECT_EQ(one("get MusicPlayer.MusicPlayer.reklamy"), json({nullptr, nullptr}));
}

// Too few names: one line naming the player, draws over what there is; none: silence; a name
// the audio layer does not know: its own message. None of it stops the game.
TEST_F(MusicPlayerTest, BadTrackListsAreSaidOnceAndPlayWhatTheyCan) {
    open(kFixture);
    ok("load two_clips\nframes 1");
    std::string said = log();
    EXPECT_NE(said.find("MusicPlayer on \\\"MusicPlayer\\\": klipy holds 2 clips where 6 are "
                        "expected; drawing from the 2"),
              std::string::npos)
        << said;
    std::set<std::string> drawn;
    for (int i = 0; i < 12; ++i) {
        ok("load plain");
        drawn.insert(clip());
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"music1", "music4"}));
    EXPECT_EQ(log().find("klipy holds"), std::string::npos) << "said once, at the start";

    open(kFixture);
    ok("load no_clips\nframes 1\nload plain\nrun 4");
    EXPECT_FALSE(playing());
    EXPECT_NE(log().find("no music plays"), std::string::npos);

    open(kFixture);
    ok("load unknown_clip\nframes 1");
    said = log();
    EXPECT_NE(said.find("no clip \\\"tune"), std::string::npos) << said;
    EXPECT_FALSE(playing());
}

}  // namespace
