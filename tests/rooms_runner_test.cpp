// Headless runners meeting in a room of a real barkhollow-rooms process: one runner script
// with three engines, each its own seat (ENet host and room client), through the lobby, a room's
// properties, objects, calls, streams, the shared clock, a late joiner, the level load with its
// pause, the master passing on, and a place taken back within the time-to-live.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/runner/script_runner.h"
#include "engine/engine.h"
#include "temp_dir.h"
#include "test_options.h"

// Drives the runner's rooms commands in two ways. The first test starts a server and a runner as
// child processes: Child sends their output to files, serving_address() polls the server's log,
// the address goes into the script, and the runner's output is read back as one JSON value a line,
// matched to the script's queries by position. The server has to be serving before the script is
// written, and the runner has to end before its output is read. The second test hands single lines
// to a ScriptRunner in this process.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A missing file gives "", and one still being written gives what is there so far;
// serving_address() relies on both.
std::string read_file(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A child process with its output in files; killed when the test is done with it.
class Child {
  public:
    // argv[0] is used as a path, with no search through PATH. argv is taken by value because
    // posix_spawn wants pointers to writable characters, and args points into these strings until
    // the call returns.
    Child(std::vector<std::string> argv, const fs::path& out, const fs::path& err) {
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char*> args;
        for (std::string& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        // posix_spawn returns an error number and leaves pid_ without a meaning then, so -1 marks
        // that there is no child.
        if (posix_spawn(&pid_, args[0], &fa, nullptr, args.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
    }
    ~Child() {
        // The check matters: kill(-1, SIGKILL) would go to every process this user may signal. The
        // waitpid after the kill collects the child, so that no zombie stays behind.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool started() const { return pid_ > 0; }
    // The exit status; -1 when it had not ended within `seconds` (then it is killed).
    int wait(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // A timeout leaves pid_ set, so it is the destructor that does the killing. A child that
        // did not start, or was collected before, skips the loop and gives -1.
        while (pid_ > 0) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                // The system may give a collected pid to another process, which the destructor
                // must not kill.
                pid_ = -1;
                // Death by a signal becomes 128 plus its number, as in a shell: SIGKILL, 9, gives
                // 137, so a crash cannot pass for status 0.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (std::chrono::steady_clock::now() > end) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

  private:
    pid_t pid_ = -1;
};

// The address a freshly started server logged, "" when it did not say within 10 s.
std::string serving_address(const fs::path& log) {
    for (int i = 0; i < 1000; ++i) {
        const std::string text = read_file(log);
        if (auto at = text.find("serving on "); at != std::string::npos) {
            // Without the newline the log may have been caught in the middle of the address, so
            // the loop reads again. The 11 below is the length of "serving on ".
            const auto end = text.find('\n', at);
            if (end != std::string::npos) return text.substr(at + 11, end - at - 11);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "";
}

bool has_event(const json& events, const std::string& text) {
    for (const json& e : events)
        if (e.get<std::string>().find(text) != std::string::npos) return true;
    return false;
}

// A missing text gives size(), past every index, so a less-than check with it on the left fails.
size_t event_index(const json& events, const std::string& text) {
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].get<std::string>().find(text) != std::string::npos) return i;
    return events.size();
}

TEST(RoomsRunner, RunnersMeetInARoomOfARealServer) {
    // Declared before both children, so it is destroyed after them and outlasts their writing into
    // it.
    testkit::TempDir tmp("bh-rooms-runner");
    // Port 0 lets the system pick a free port, so runs side by side do not collide; the log tells
    // which one it was.
    Child server({BH_ROOMS_PATH, "--port", "0", "--bind", "127.0.0.1", "--templates", BH_DATA_DIR "/templates"},
                 tmp.dir() / "server.out", tmp.dir() / "server.err");
    ASSERT_TRUE(server.started());
    const std::string address = serving_address(tmp.dir() / "server.err");
    ASSERT_FALSE(address.empty()) << read_file(tmp.dir() / "server.err");

    // Every query answers one line; the comments say which, in order.
    std::string script = R"(engine b
engine c
rooms name A
rooms connect @
on b rooms name B
on b rooms connect @
rooms wait connected
on b rooms wait connected
rooms create den 4 4000
rooms wait joined den actor 1
on b rooms wait list 1
on b rooms list                         # 0 the lobby
on b rooms join den
on b rooms wait joined den actor 2
rooms wait player_entered 2 B
rooms set room MapName "sandbox"
on b rooms wait props room {"MapName":"sandbox"}
on b rooms set player Team "blue"
rooms wait props 2 {"Team":"blue"}
on b rooms set 1 Team "red"
on b rooms wait refused set_properties
rooms spawn pet 1 0 2 [3]               # 1 the request
on b rooms wait spawned 1 pet owner 1
rooms rpc 1 bark others buffered ["woof"]
on b rooms wait rpc bark 1 from 1 ["woof"]
rooms stream 1 [[1,2,3]]
on b rooms wait stream 1 from 1 [[1.0,2.0,3.0]]
rooms clock                             # 2
on b rooms clock                        # 3
on c rooms name C
on c rooms connect @
on c rooms wait list 1
on c rooms join den
on c rooms wait rpc bark 1 from 1
on c rooms events                       # 4 the late joiner's arrivals
on b rooms sync on
rooms level sandbox
on b rooms wait load sandbox
on b rooms state                        # 5 paused
rooms rpc 1 bark all ["after"]
on c rooms wait rpc bark 1 from 1 ["after"]
run 0.2
on b rooms events                       # 6 nothing after the load yet
on b load sandbox
on b scene                              # 7
on b rooms resume
on b rooms wait rpc bark 1 from 1 ["after"]
on b rooms spawn CatMeal                # 8 a template the server does not know
on b rooms wait refused spawn
on b rooms spawn pet 0 0 0              # 9
on c rooms wait spawned 2 pet owner 2
on b rooms destroy 2
on c rooms wait destroyed 2
rooms leave
on b rooms wait master 2
on b rooms wait destroyed 1
on b rooms state                        # 10 b is the master
on c rooms disconnect
on b rooms wait player_left 3 kept
on c rooms connect @
on c rooms wait connected
on c rooms rejoin den
on c rooms wait joined den actor 3
on b rooms wait player_entered 3 C
on c rooms state                        # 11 back in its place
)";
    // Fills in the address for each @, also for c's second connect. The search starts from the
    // front every time, so it ends because an address holds no @ itself.
    for (size_t at; (at = script.find('@')) != std::string::npos;) script.replace(at, 1, address);
    // The unnamed stream is closed at the end of the statement, so the whole script is written out
    // before the runner starts.
    std::ofstream(tmp.dir() / "script.txt") << script;

    Child runner({BH_RUNNER_PATH, "--headless", "--data", BH_DATA_DIR, "--profile",
                  (tmp.dir() / "profile.db").string(), "--script", (tmp.dir() / "script.txt").string()},
                 tmp.dir() / "runner.out", tmp.dir() / "runner.err");
    ASSERT_TRUE(runner.started());
    const int status = runner.wait(120);
    const std::string err = read_file(tmp.dir() / "runner.err");
    ASSERT_EQ(status, 0) << err << "\nserver:\n" << read_file(tmp.dir() / "server.err");

    std::vector<json> out;
    std::istringstream lines(read_file(tmp.dir() / "runner.out"));
    // With exceptions off, a line that is not JSON becomes a discarded value, and the size check
    // below can still print the output.
    for (std::string line; std::getline(lines, line);) out.push_back(json::parse(line, nullptr, false));
    // One answer for each query, numbered 0 to 11 in the script; a query put in between shifts the
    // indexes below.
    ASSERT_EQ(out.size(), 12u) << read_file(tmp.dir() / "runner.out");

    const json& lobby = out[0];
    ASSERT_EQ(lobby["list"].size(), 1u);
    EXPECT_EQ(lobby["list"][0]["name"], "den");
    EXPECT_EQ(lobby["list"][0]["players"], 1);
    EXPECT_EQ(lobby["list"][0]["max"], 4);
    EXPECT_EQ(out[1]["request"], 1);

    // Two seats' shared clocks, read one line apart, agree within 20 ms.
    const double a_time = out[2]["server_time"], b_time = out[3]["server_time"];
    EXPECT_NEAR(a_time, b_time, 0.020);
    // Two clocks that both stood at 0 would agree as well.
    EXPECT_GT(a_time, 0);

    // The late joiner: the object first, then the call kept for it, then nothing more.
    const json& late = out[4];
    EXPECT_LT(event_index(late, "joined den actor 3"), event_index(late, "spawned 1 pet owner 1")) << late;
    EXPECT_LT(event_index(late, "spawned 1 pet owner 1"), event_index(late, "rpc bark 1 from 1 [\"woof\"]")) << late;
    EXPECT_FALSE(has_event(late, "stream")) << "streams are not kept for joiners: " << late;

    EXPECT_EQ(out[5]["paused"], true);
    EXPECT_EQ(out[5]["level"], "sandbox");
    EXPECT_TRUE(has_event(out[6], "load sandbox")) << out[6];
    // c had received this call before b's events were read, and 0.2 s more had passed, so its
    // absence means it was held back. The script later sees it arrive on b after the resume.
    EXPECT_FALSE(has_event(out[6], "after")) << "a call reached a paused seat: " << out[6];
    EXPECT_EQ(out[7], "sandbox");
    EXPECT_EQ(out[8]["request"], 1);
    // Request numbers count per seat: a's first spawn was 1 too. The refused CatMeal used up b's
    // 1, so the pet gets 2.
    EXPECT_EQ(out[9]["request"], 2);

    EXPECT_EQ(out[10]["is_master"], true);
    EXPECT_EQ(out[10]["master"], 2);
    EXPECT_EQ(out[10]["players"].size(), 2u) << "A left for good";
    EXPECT_EQ(out[11]["state"], "in room");
    // c gets its old number 3 back, not a new 4, since it returned within the 4000 ms that the
    // create line set.
    EXPECT_EQ(out[11]["actor"], 3);
    EXPECT_EQ(out[11]["master"], 2);
}

// Lines the room commands refuse, each stopping the script with what and why; a seat that
// is not connected (no server needed) sends nothing.
TEST(RoomsRunner, BadRoomLinesAreRefusedNamingWhy) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Some lines are well formed and fail further on: 3000000000 is past 2147483647, the largest
    // int32_t, and join den fails because the seat is not connected.
    const Case cases[] = {
        {"rooms", "rooms connect|create"},
        {"rooms dance", "no subcommand \"dance\""},
        {"rooms connect", "rooms connect HOST:PORT [VERSION]"},
        {"rooms connect nowhere:notaport", "cannot connect to nowhere:notaport"},
        {"rooms create den 300", "players 0 to 255, not 300"},
        {"rooms create den 4 -5", "TTL_MS a whole number"},
        {"rooms join den", "rooms join: the client cannot send that now"},
        {"rooms set house Key 1", "rooms set room|player|ACTOR KEY JSON_VALUE"},
        {"rooms set room Key {nope", "not JSON: {nope"},
        {"rooms set room Key 3000000000", "integer 3000000000 is past 32 bits"},
        {"rooms set room Key [1, \"x\"]", "holds a non-number"},
        {"rooms set room Key {\"a\": 1}", "is none of number, text"},
        {"rooms rpc one bark all", "rooms rpc OBJECT METHOD all|others|master"},
        {"rooms rpc 1 bark everyone", "rooms rpc OBJECT METHOD all|others|master"},
        {"rooms rpc 1 bark all {\"a\": 1}", "values are a JSON array"},
        {"rooms stream 1 [1]", "object 1 is not this engine's"},
        {"rooms spawn", "rooms spawn TEMPLATE"},
        {"rooms spawn pet 1 x 2", "rooms spawn TEMPLATE"},
        {"rooms sync maybe", "rooms sync on|off"},
        {"rooms level ../kennel", "\"../kennel\" is not a catalogue name"},
        {"rooms level kennel", "only the room's master sets the level"},
        {"rooms timeout 0", "rooms timeout SECONDS"},
        {"rooms events now", "rooms events takes nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        engine::Engine engine(testkit::engine_options(fs::path(BH_FIXTURE_DIR) / "scenes"));
        std::ostringstream out, err;
        runner::ScriptRunner runner(engine, out, err);
        std::string error;
        EXPECT_FALSE(runner.execute(c.line, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // Waiting on a seat that hears nothing gives up after its time, saying what it had.
    engine::Engine engine(testkit::engine_options(fs::path(BH_FIXTURE_DIR) / "scenes"));
    std::ostringstream out, err;
    runner::ScriptRunner runner(engine, out, err);
    std::string error;
    ASSERT_TRUE(runner.execute("rooms timeout 0.05", error)) << error;
    EXPECT_FALSE(runner.execute("rooms wait joined", error));
    EXPECT_NE(error.find("no \"joined\" within 0.05 s (unread: nothing)"), std::string::npos) << error;
}

}  // namespace
