// The runner's input commands and animator steps: in process on the pet scene (axes, keys,
// states, parameters, refused arguments) and once through the real barkhollow binary.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "animated_scene.h"
#include "app/runner/script_runner.h"

namespace {
namespace fs = std::filesystem;
using engine::Key;

// Splitting with getline means a trailing newline adds no empty last entry, so "a\n" gives one
// line and empty text gives an empty vector.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// Each test gets a fresh engine and runner with the scene "pet" loaded. The streams are declared
// before the runner that writes to them, so they are destroyed after it.
class RunnerPet : public ::testing::Test {
  protected:
    void SetUp() override {
        engine_ = animated::make_engine();
        runner_ = std::make_unique<runner::ScriptRunner>(*engine_, out_, err_);
        ok("load pet");
    }
    // Runs a script; its status, printed lines and error text.
    int run(const std::string& script, std::vector<std::string>& out, std::string& err) {
        // Both streams are shared by all scripts of a test, so they are emptied first; otherwise a
        // result would still hold the lines of earlier scripts.
        out_.str("");
        err_.str("");
        std::istringstream in(script);
        const int status = runner_->run(in);
        out = lines_of(out_.str());
        err = err_.str();
        return status;
    }
    // The checks are EXPECTs, so a failing script is reported and its output still comes back;
    // callers that index the result rely on the script having printed something.
    std::vector<std::string> ok(const std::string& script) {
        std::vector<std::string> out;
        std::string err;
        EXPECT_EQ(run(script, out, err), 0) << err;
        EXPECT_EQ(err, "");
        return out;
    }
    // When the answer isn't exactly one line, a marker such as "<0 lines>" is returned. It matches
    // no expected value, so the comparison fails readably instead of indexing an empty vector.
    std::string get(const std::string& target) {
        auto out = ok("get " + target);
        return out.size() == 1 ? out[0] : "<" + std::to_string(out.size()) + " lines>";
    }
    engine::Input& input() { return engine_->input(); }

    std::ostringstream out_, err_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<runner::ScriptRunner> runner_;
};

TEST_F(RunnerPet, InputCommandsTakeEffectFromTheNextFrame) {
    // The first get follows the axis command with no frame between and still reads 0.0; after
    // "frames 1" it reads 0.5. The axis goes back to 0 before the key steps, so each 1.0 comes
    // from w or the up key alone.
    EXPECT_EQ(ok("input axis Vertical 0.5\n"
                 "get Stick.Joystick.vertical\n"
                 "frames 1\n"
                 "get Stick.Joystick.vertical\n"
                 "input axis Vertical -0.25\nframes 1\nget Stick.vertical\n"
                 "input axis Vertical 0\ninput key w down\nframes 1\nget Stick.vertical\n"
                 "input key w up\ninput key up down\nframes 1\nget Stick.vertical\n"
                 "input key up up\nframes 1\nget Stick.touching\n"),
              (std::vector<std::string>{"0.0", "0.5", "-0.25", "1.0", "1.0", "false"}));

    // Press and release before one frame: both edges in that frame (an xdotool tap).
    ok("input key left shift down\ninput key left shift up\nframes 1");
    // Edges and held state are separate: after the tap both edges are set for that frame, yet the
    // key does not count as held.
    EXPECT_TRUE(input().key_down(Key::LeftShift));
    EXPECT_TRUE(input().key_up(Key::LeftShift));
    EXPECT_FALSE(input().key(Key::LeftShift));
    // Two frames are run so that the second one is checked: the key is still held but its down
    // edge has passed. The upper-case name also shows that key names ignore case here.
    ok("input key SPACE down\nframes 2");
    EXPECT_TRUE(input().key(Key::Space));
    EXPECT_FALSE(input().key_down(Key::Space));

    // Axis names may hold blanks; the value is the last word.
    ok("input axis Mouse X +0.3\nframes 1");
    EXPECT_FLOAT_EQ(input().get_axis("Mouse X"), 0.3f);

    // The mouse's movement and wheel count for the next frame only.
    ok("input mouse 12 -5\ninput mouse 3 0\ninput scroll -2\nframes 1");
    // Moves given before one frame add up: 12 + 3 = 15 pixels across reads as 1.5. Down the screen
    // is negative, so -5 + 0 reads as +0.5, and -2 notches read as -0.2.
    EXPECT_FLOAT_EQ(input().mouse_x(), 1.5f);
    EXPECT_FLOAT_EQ(input().mouse_y(), 0.5f);
    EXPECT_FLOAT_EQ(input().scroll_wheel(), -0.2f);
    ok("frames 1");
    EXPECT_FLOAT_EQ(input().mouse_x(), 0.0f);
    EXPECT_FLOAT_EQ(input().scroll_wheel(), 0.0f);

    // The stick turns the pet: a second at full right is a quarter turn.
    const auto yaw = nlohmann::json::parse(
        ok("input axis Horizontal 1\nrun 1\ninput axis Horizontal 0\nget Pet.eulerAngles")[0]);
    // Element 1 is the angle about y. It is compared with a tolerance because the turn is built up
    // over the many frames of that second.
    EXPECT_NEAR(yaw[1].get<double>(), 90, 1e-3);
}

TEST_F(RunnerPet, AnimatorStepsReadAndWriteStateAndParameters) {
    struct Case {
        const char* script;  // run first
        const char* target;
        const char* json;
    };
    // The rows share one engine and run in order, so some rest on the row before: pohyb is still
    // true in the row after the one that set it, and state_time is 0.0 because no frame follows
    // the change to "A_eat". An empty script does nothing. A parameter reads back at once, but the
    // move to "A_run" needs a frame.
    const Case cases[] = {
        {"", "Pet/Model.animator.state", "\"A_idle\""},
        {"", "Pet.animator.state", "\"Rest\""},
        {"", "Pet/Model.animator.pohyb", "false"},
        {"", "Pet/Model.animator.inputV", "0.0"},
        {"", "Pet/Model.animator", "\"Pet/Model\""},
        {"set Pet/Model.animator.pohyb true\nframes 1", "Pet/Model.animator.state", "\"A_run\""},
        {"", "Pet/Model.animator.pohyb", "true"},
        {"set Pet/Model.animator.inputV 1", "Pet/Model.animator.inputV", "1.0"},
        {"set Pet/Model.animator.inputV -0.5", "Pet/Model.animator.inputV", "-0.5"},
        {"set Pet/Model.animator.state \"A_eat\"", "Pet/Model.animator.state", "\"A_eat\""},
        {"", "Pet/Model.Animator.state_time", "0.0"},  // played from its start
        {"set Pet/Model.Animator.speed 0.5", "Pet/Model.Animator.speed", "0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " / " + c.target);
        ok(c.script);
        EXPECT_EQ(get(c.target), c.json);
    }
}

TEST_F(RunnerPet, BadArgumentsStopTheScriptWithAClearReason) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // Each reason is only a part of the expected message, which is why "input jump 1" appears
    // twice: the two rows check different stretches of one usage text. The value 1e39 is refused
    // because a float ends near 3.4e38.
    const Case cases[] = {
        {"input", "usage: input axis NAME VALUE | input key NAME down|up"},
        {"input jump 1", "usage: input axis NAME VALUE | input key NAME down|up"},
        {"input axis Vertical", "usage: input axis NAME VALUE"},
        {"input axis Vertical fast", "input axis: \"fast\" is not a number"},
        {"input axis Vertical 1e39", "\"1e39\" is not a number"},
        {"input axis Vertical nan", "\"nan\" is not a number"},
        {"input key", "usage: input key NAME down|up"},
        {"input key space", "usage: input key NAME down|up"},
        {"input key space sideways", "usage: input key NAME down|up"},
        {"input key hyperspace down", "input key: unknown key \"hyperspace\""},
        {"input jump 1", "input mouse DX DY | input scroll NOTCHES"},
        {"input mouse 3", "usage: input mouse DX DY (pixels)"},
        {"input mouse left 3", "usage: input mouse DX DY (pixels)"},
        {"input scroll", "usage: input scroll NOTCHES"},
        {"input scroll up", "usage: input scroll NOTCHES"},
        {"get Pet/Model.animator.nope",
         "the Animator of \"Pet/Model\" has no parameter \"nope\" (parameters: skok, JumpDown, "
         "pohyb, inputV; or .state)"},
        {"get Pet.animator.skok", "has no parameter \"skok\" (it has none; or .state)"},
        {"set Pet/Model.animator.skok 2", "expected bool"},
        {"set Pet/Model.animator.inputV \"fast\"", "expected float"},
        {"set Pet/Model.animator.state \"A_fly\"", "has no state \"A_fly\" on layer 0"},
        {"set Pet/Model.animator.state \"Wag\"", "has no state \"Wag\" on layer 0"},
        {"set Pet/Model.animator.state 3", "expected string"},
        {"set Pet/Model.animator true", "is not a field"},
        {"get Pet/Model.animator.state.x", "follows a string"},
        {"get Stick.animator.state", "\"Stick\" has no component or field \"animator\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> out;
        std::string err;
        EXPECT_EQ(run("scene\n" + std::string(c.line) + "\nscene\n", out, err), 2);
        EXPECT_EQ(out, (std::vector<std::string>{"\"pet\""}));  // the last line never ran
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the error begins with the line number.
        EXPECT_EQ(err.rfind("line 2: ", 0), 0u) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    }
    // These reads come after every refused line, so a set that failed but still wrote its value
    // would show up here.
    EXPECT_EQ(get("Pet/Model.animator.state"), "\"A_idle\"");  // nothing was changed
    EXPECT_EQ(get("Pet/Model.animator.skok"), "false");
}

TEST(RunnerBinaryInput, TheGameTakesInputCommandsAndAnimatorSteps) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's directory.
    const fs::path dir = fs::temp_directory_path() / ("bh-input-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        // The inner block closes the file, which flushes it, before the runner is started to read
        // it.
        std::ofstream script(dir / "script.txt");
        script << "load stick\n"
                  "input axis Vertical 1\n"
                  "frames 1\n"
                  "get Stick.Joystick.vertical\n"
                  "get Pup.animator.state\n"
                  "set Pup.animator.pohyb true\n"
                  "frames 1\n"
                  "get Pup.animator.state\n";
    }
    // Error output is merged into the same pipe, so the exact comparison of lines at the end also
    // fails on any stray error text.
    const std::string cmd = std::string(BH_RUNNER_PATH) + " --headless --profile " +
                            (dir / "profile.db").string() + " --data " + animated::kDir.string() +
                            " --script " + (dir / "script.txt").string() + " 2>&1";
    FILE* pipe = ::popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    char buf[512];
    // A line longer than the buffer arrives in several pieces; appending them puts it together
    // again before the text is split.
    while (std::fgets(buf, sizeof buf, pipe))
        text += buf;
    // pclose waits for the runner to end, so the directory with its profile is removed only after
    // that. The removal comes before the assertions so that a failing test cleans up too.
    const int status = ::pclose(pipe);
    fs::remove_all(dir);
    // The exit code means something only if the process ended by itself, so a death by signal
    // stops the test here.
    ASSERT_TRUE(WIFEXITED(status)) << text;
    EXPECT_EQ(WEXITSTATUS(status), 0) << text;
    EXPECT_EQ(lines_of(text), (std::vector<std::string>{"1.0", "\"A_idle\"", "\"A_run\""}));
}

}  // namespace
