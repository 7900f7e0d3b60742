// Starting xvfb-run with the game, waiting for it with a deadline, and its stderr.
#include "window_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

extern char** environ;

namespace testkit {

namespace fs = std::filesystem;

bool on_path(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        if (::access((dirs.substr(start, end - start) + "/" + tool).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

int run_in_window(const fs::path& dir, const std::vector<std::string>& game_args,
                  const std::string& keys, const fs::path& data) {
    // Tests run side by side: each starts its search for a free display number elsewhere.
    const std::string display = std::to_string(100 + ::getpid() % 4000);
    std::vector<std::string> args{"xvfb-run", "-a", "-n", display, "-s", "-screen 0 1280x720x24"};
    for (const std::string& a :
         {std::string(BH_RUNNER_PATH), std::string("--data"), data.string(),
          std::string("--profile"), (dir / "profile.db").string()})
        args.push_back(a);
    args.insert(args.end(), game_args.begin(), game_args.end());
    if (!keys.empty()) {
        // xvfb-run runs one command: a shell that starts the game, sends keys, and waits.
        std::string line = "\"$@\" & game=$!; " + keys + "; wait $game";
        args.insert(args.begin() + 6, {"sh", "-c", line, "sh"});
    }
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // The drivers and X libraries keep memory to the end; a sanitizer build must not call
    // that a leak of ours.
    std::vector<std::string> env_store{"ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("ASAN_OPTIONS=", 0) != 0) env_store.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env_store)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    const std::string log = (dir / "stderr.txt").string();
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, "xvfb-run", &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string window_stderr(const fs::path& dir) {
    std::string out;
    if (FILE* f = std::fopen((dir / "stderr.txt").c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
            out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

}  // namespace testkit
