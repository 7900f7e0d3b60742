// How the game starts outside the menu: wrong options fail with one message before any window
// opens (the binary, run without a display), and a level opened directly plays as a
// single-player level, as from its level button, while the runner's load stores nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "game/pet/kockaskript.h"
#include "game/profile/level_start.h"
#include "game_session.h"
#include "temp_dir.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;

// The lines the game wrote on stderr, without the sound device's own chatter.
std::vector<std::string> error_lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);)
        if (!l.empty() && l.rfind("Audio:", 0) != 0) out.push_back(l);
    return out;
}

// Runs the game with no display at all; returns its exit status (-1 when it did not exit).
int run_without_display(const std::vector<std::string>& args, const fs::path& err) {
    std::vector<std::string> argv_store{BH_RUNNER_PATH};
    argv_store.insert(argv_store.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argv_store)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env_store{"SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e) {
        const std::string_view v(*e);
        if (v.rfind("DISPLAY=", 0) != 0 && v.rfind("WAYLAND_DISPLAY=", 0) != 0 &&
            v.rfind("SDL_VIDEODRIVER=", 0) != 0)
            env_store.emplace_back(v);
    }
    std::vector<char*> envp;
    for (std::string& e : env_store)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AppStart, WrongOptionsFailWithOneMessageBeforeAnyWindow) {
    testkit::TempDir tmp("bh-app-start");
    fs::create_directories(tmp.file("empty"));
    struct Case {
        std::vector<std::string> args;
        std::string names;  // what the one message must name
    };
    const Case cases[] = {
        {{"--scene", "nosuch"}, "\"nosuch\""},
        {{"--data", "/nonexistent"}, "/nonexistent"},
        {{"--data", "/nonexistent", "--scene", "nosuch"}, "/nonexistent"},
        {{"--data", tmp.file("empty").string()}, "catalogue.json"},
        {{"--headless", "--data", "/nonexistent", "--script", "-"}, "/nonexistent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::vector<std::string> args{"--profile", tmp.file("profile.db").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(run_without_display(args, tmp.file("err.txt")), 2);
        const std::vector<std::string> lines = error_lines(tmp.file("err.txt"));
        ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
        EXPECT_NE(lines[0].find(c.names), std::string::npos) << lines[0];
    }
}

TEST(AppStart, LevelsOpenedDirectlyStoreTheSinglePlayerGameType) {
    struct Case {
        const char* scene;
        bool single;
    };
    const Case cases[] = {
        {"dum1", true},    {"dum2", true},  {"_dum9", true},   {"Vanoce_level", true},
        {"dum1MP", false}, {"menu", false}, {"sandbox", false}, {"Dum1", false},
    };
    for (const Case& c : cases) {
        auto prefs = engine::Prefs::in_memory();
        EXPECT_EQ(game::prepare_level_start(*prefs, c.scene), c.single) << c.scene;
        EXPECT_EQ(prefs->has_key("single"), c.single) << c.scene;
        EXPECT_EQ(prefs->get_int("single"), c.single ? 1 : 0) << c.scene;
    }
}

// A fresh profile has no game type: the window's way into the first house must still arm the
// carpets (which a room never does), and the runner's own load must keep storing nothing.
TEST(AppStart, TheFirstHouseOpenedDirectlyOnAFreshProfileArmsItsCarpets) {
    testkit::GameSession game(BH_DATA_DIR);
    engine::Engine& e = game.engine();
    game.ok("load dum1\nrun 0.2");
    EXPECT_FALSE(e.prefs().has_key("single")) << "the runner's load stores nothing";

    ASSERT_TRUE(game::prepare_level_start(e.prefs(), "dum1"));
    std::string error;
    ASSERT_TRUE(e.scenes().load("dum1", &error)) << error;
    game.ok("run 0.2\nteleport #Player LivingRoom/carpet_living\nrun 0.3");
    auto* k = e.world().find_with_tag("Player")->get_component<game::kockaskript>();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->typhry, 1);
    EXPECT_TRUE(k->mischief().koberec);
    EXPECT_EQ(game.ok("shown UIRoot/Controls/ScratchButton")[0], "true");
}

}  // namespace
