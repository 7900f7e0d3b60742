// Several engines in one runner script: `engine NAME` and `on NAME`, frames stepping them all
// together, what each keeps to itself, the lines refused, `help`, and the same script twice
// through the real binary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/script_runner.h"
#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "probe_components.h"
#include "temp_dir.h"
#include "test_options.h"

namespace {

namespace fs = std::filesystem;

// Runs scripts over several engines and then asks each one what changed. The TwoEngines fixture
// builds engine a and a ScriptRunner that refers to it; b and c are started by the scripts and
// belong to the runner. run() and ok() feed text to that one runner, so scenes, profiles and
// clocks carry over from call to call until fresh() starts anew. Answers come back as lines, in
// the order of the queries. The last test does without the fixture: it starts the runner binary
// through the shell and compares the printed lines.
const fs::path kFixtures = fs::path(BH_FIXTURE_DIR) / "scenes";

// status is the runner's: 0 when the script ran through, 2 when a line was refused; -1 stands
// until run() has set it.
struct Outcome {
    int status = -1;
    std::vector<std::string> out;
    std::string err;
};

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// Engine "a" on the fixture scenes with an in-memory profile, and a runner over it.
class TwoEngines : public ::testing::Test {
  protected:
    void SetUp() override { fresh(); }
    void fresh() {
        probe::register_probe_types();
        // The runner refers to *engine_, so it has to go before the next line replaces that
        // engine.
        runner_.reset();
        engine_ = std::make_unique<engine::Engine>(testkit::engine_options(kFixtures));
        runner_ = std::make_unique<runner::ScriptRunner>(*engine_, out_, err_);
    }
    Outcome run(const std::string& script) {
        // The runner keeps writing to these same streams; clearing them leaves in r what this
        // script alone produced.
        out_.str("");
        err_.str("");
        std::istringstream in(script);
        Outcome r;
        r.status = runner_->run(in);
        r.out = lines_of(out_.str());
        r.err = err_.str();
        return r;
    }
    std::vector<std::string> ok(const std::string& script) {
        Outcome r = run(script);
        EXPECT_EQ(r.status, 0) << r.err << "\nin:\n" << script;
        return r.out;
    }
    // The reference is into the runner's b and ends with runner_, so take it again after fresh().
    engine::Engine& b() {
        runner::NamedEngine* e = runner_->engine_named("b");
        EXPECT_NE(e, nullptr);
        return e->engine;
    }

    // Members are destroyed from the last to the first: the runner, then the engine and the
    // streams it refers to, then the directory with the profiles.
    testkit::TempDir tmp_{"bh-engines"};
    std::ostringstream out_, err_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<runner::ScriptRunner> runner_;
};

TEST_F(TwoEngines, DrivenSeparatelySteppedTogetherSharingNothing) {
    const fs::path b_profile = tmp_.file("b.db");
    ok("load house\n"
       "pref set who string first dog\n"
       "engine b --profile " +
       b_profile.string() +
       " --seed 7\n"
       "on b load kennel\n"
       "on b pref set who string second dog\n"
       "engine c\n");
    EXPECT_EQ(b().options().seed, 7u);
    EXPECT_EQ(engine_->options().seed, 0x5eedu);

    // Loading b ran one frame of b alone; frames and run step every engine with one frame time.
    EXPECT_EQ(ok("get Kitchen/Cat.updates\non b get Kennel/Gnome.updates"),
              (std::vector<std::string>{"1", "1"}));
    // Both counts go from 1 to 5: frames 2 adds two, and run 0.5 at 1/4 s a frame adds two more,
    // for a as well although the line says on b. frames 0 adds nothing.
    ok("dt 1/4\nframes 2\non b run 0.5\nframes 0");
    EXPECT_EQ(ok("get Kitchen/Cat.updates\non b get Kennel/Gnome.updates"),
              (std::vector<std::string>{"5", "5"}));
    // Each load ran its own engine's frame; c, started after both, is one frame behind.
    EXPECT_EQ(engine_->time().unscaled_time_us(), b().time().unscaled_time_us());
    // The gap is 1/60 and not 1/4, as the loads ran before dt was changed: a and b stand at 1/60 +
    // 4 * 1/4 s, c at 4 * 1/4 s.
    EXPECT_EQ(engine_->time().unscaled_time_us() -
                  runner_->engine_named("c")->engine.time().unscaled_time_us(),
              engine::seconds_to_us(1.0 / 60));

    // A copy of a's generator as it stands before b is seeded; a's next number must still be the
    // one this copy gives.
    const engine::Random a_before = engine_->random();
    ok("set Hall.position [5, 0, 0]\n"
       "on b set Kennel/Gnome.position [0, 0, 9]\n"
       "input axis Vertical 1\n"
       "on b input axis Horizontal -1\n"
       "on b seed 9\n"
       "frames 1");
    // c has loaded nothing, so its scene is "" and its pref null. The name a works after on,
    // although no engine line started it.
    EXPECT_EQ(
        ok("scene\non b scene\non c scene\n"
           "pref get who\non b pref get who\non c pref get who\n"
           "get Hall.position\non b get Kennel/Gnome.position\n"
           "find Gnome\non b find Cat\non b find Gnome\non a find Cat"),
        (std::vector<std::string>{"\"house\"", "\"kennel\"", "\"\"", "\"first dog\"",
                                  "\"second dog\"", "null", "[5.0, 0.0, 0.0]", "[0.0, 0.0, 9.0]",
                                  "[]", "[]", "[\"Kennel/Gnome\"]", "[\"Kitchen/Cat\"]"}));
    EXPECT_EQ(engine_->input().get_axis("Vertical"), 1.0f);
    EXPECT_EQ(engine_->input().get_axis("Horizontal"), 0.0f);
    EXPECT_EQ(b().input().get_axis("Vertical"), 0.0f);
    EXPECT_EQ(b().input().get_axis("Horizontal"), -1.0f);
    // b has to stand where a new generator with seed 9 starts, so the one frame in between must
    // have drawn nothing from either engine's generator.
    engine::Random a_expected = a_before, b_expected(9);
    EXPECT_EQ(engine_->random().next_u64(), a_expected.next_u64()) << "b's seed reseeded a";
    EXPECT_EQ(b().random().next_u64(), b_expected.next_u64());

    // The house's kept Keeper is in a's world only: the garden, which points at it, loads on a
    // and is refused on b.
    Outcome refused = run("on b load garden");
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("reference \"/Keeper\" resolves to nothing"), std::string::npos)
        << refused.err;
    EXPECT_EQ(ok("load garden\nscene\non b scene"),
              (std::vector<std::string>{"\"garden\"", "\"kennel\""}));

    // b's profile is its own file, and stays there once the runner is gone.
    runner_.reset();
    engine::Prefs stored(b_profile);
    EXPECT_EQ(stored.get_string("who"), "second dog");
}

TEST_F(TwoEngines, LinesForNoEngineOrASecondEngineOfANameAreRefused) {
    // Shared by the cases: each starts its own b on it, after fresh() has ended the last one, and
    // one case asks for it a second time, for c.
    const std::string b_profile = tmp_.file("b.db").string();
    struct Case {
        std::string line, reason;
    };
    const std::vector<Case> cases = {
        {"on nosuch scene", "no engine \"nosuch\" (engines: a, b)"},
        {"engine b", "there is already an engine \"b\""},
        {"engine a --seed 3", "there is already an engine \"a\""},
        {"engine c --profile " + b_profile, "the profile " + b_profile + " is engine b's"},
        {"engine", "engine NAME [--profile PATH] [--seed N]"},
        {"engine --seed 3", "engine NAME [--profile PATH] [--seed N]"},
        {"engine c --seed", "engine NAME [--profile PATH] [--seed N]"},
        {"engine c --seed lots", "engine: --seed N, not lots"},
        {"engine c --seed 1 --seed 2", "engine NAME [--profile PATH] [--seed N]"},
        {"engine c --colour red", "engine NAME [--profile PATH] [--seed N]"},
        {"engine c/d", "\"c/d\" is not a name"},
        {"on b", "on NAME COMMAND..."},
        {"on b dt 1/30", "\"dt\" is for the whole script, not for one engine"},
        {"on b engine c", "\"engine\" is for the whole script"},
        {"on b on a scene", "\"on\" is for the whole script"},
        {"on b help", "\"help\" is for the whole script"},
        {"on b frobnicate", "on b: unknown command \"frobnicate\""},
        {"on b get Kitchen/Cat", "on b: no object \"Kitchen/Cat\""},
        {"on b load nowhere", "on b: \"nowhere\" is not a scene of the catalogue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        fresh();
        Outcome r = run("load house\nengine b --profile " + b_profile +
                        "\non b load kennel\nscene\n" + c.line + "\nscene\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, (std::vector<std::string>{"\"house\""}));  // the last line never ran
        EXPECT_EQ(r.err.rfind("line 5: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_EQ(runner_->engines().size(), 2u) << "a refused engine line starts nothing";
        // The runner takes a new script after a refusal, and b kept its scene, also where the
        // refused line was a load on b.
        EXPECT_EQ(ok("on b scene"), (std::vector<std::string>{"\"kennel\""}));
    }
}

// The command language is a public contract: help names each command once, with its usage and
// what it does, and changes nothing.
TEST_F(TwoEngines, HelpListsEveryCommandWithUsageAndSummary) {
    ok("load house");
    const std::vector<std::string> listed = ok("help");
    const std::set<std::string> expected = {
        "seed",      "dt",        "load",      "frames", "run",      "pref",   "call",
        "send",      "get",       "set",       "shown",  "find",     "tagged", "having",
        "scene",     "log",       "timescale", "input",  "teleport", "click",  "text",
        "gui-click", "gui-texts", "engine",    "on",     "help",     "rooms"};
    // A multiset keeps doubles, which the size check below finds; the set made from it for the
    // first check would hide them.
    std::multiset<std::string> names;
    for (const std::string& line : listed) {
        SCOPED_TRACE(line);
        names.insert(line.substr(0, line.find(' ')));
        // The first two blanks in a row end the usage, so a usage text may hold single blanks
        // only. Wider padding before the summary is skipped below.
        const std::size_t gap = line.find("  ");
        ASSERT_NE(gap, std::string::npos) << "usage, then the summary after two blanks";
        const std::size_t summary = line.find_first_not_of(' ', gap);
        ASSERT_NE(summary, std::string::npos) << "a summary follows";
        EXPECT_GT(line.size() - summary, 10u);
    }
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
    EXPECT_EQ(names.size(), expected.size()) << "each command once";
    // Still 1 update, the frame of the load: help stepped nothing.
    EXPECT_EQ(ok("get Kitchen/Cat.updates\nscene"), (std::vector<std::string>{"1", "\"house\""}));
    Outcome r = run("help me");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "line 1: help takes nothing\n");
}

// KNOWN CROSS-TALK: the log buffer is one for the whole process, so an engine's `log` also
// shows what the other engines wrote since it last read. Skipped while that holds; once
// engines keep logs of their own the test checks them fully.
TEST_F(TwoEngines, EachEngineReadsItsOwnLog) {
    // The two log lines read away what the loading wrote, so that the next reads hold the two
    // greetings and nothing older.
    ok("load house\nengine b\non b load kennel\nlog\non b log\n"
       "call Kitchen/Cat log_hello\non b call Kennel/Gnome log_hello");
    const std::vector<std::string> a_log = ok("log"), b_log = ok("on b log");
    ASSERT_EQ(a_log.size(), 1u);
    ASSERT_EQ(b_log.size(), 1u);
    EXPECT_NE(b_log[0].find("hello from Gnome"), std::string::npos) << b_log[0];
    EXPECT_EQ(b_log[0].find("hello from Cat"), std::string::npos) << b_log[0];
    EXPECT_NE(a_log[0].find("hello from Cat"), std::string::npos) << a_log[0];
    EXPECT_EQ(a_log[0].find("hello from Gnome"), std::string::npos) << a_log[0];
}

// Two engines through the real binary: the same script answers the same twice, and each pet
// ends where it ends in a script of its own engine alone (other scene, seed and stick).
TEST(TwoEnginesBinary, SameScriptTwiceAndEachEngineAsIfAlone) {
    testkit::TempDir tmp("bh-engines-bin");
    // tag names the run's script, output and profile files, so no run reads the prefs another
    // stored. The seed goes to the first engine; b gets its own on its engine line.
    auto answers = [&](const std::string& tag, const std::string& text, const char* seed) {
        const fs::path script = tmp.file(tag + ".script"), out = tmp.file(tag + ".out"),
                       err = tmp.file(tag + ".err");
        std::ofstream(script) << text;
        // The shell splits this line and the paths are not quoted, so they must hold no blanks.
        const std::string cmd = std::string(BH_RUNNER_PATH) + " --headless --data " + BH_DATA_DIR +
                                " --seed " + seed + " --profile " + tmp.file(tag + ".db").string() +
                                " --script " + script.string() + " > " + out.string() + " 2> " +
                                err.string();
        EXPECT_EQ(std::system(cmd.c_str()), 0) << tag << ": " << std::ifstream(err).rdbuf();
        std::stringstream s;
        s << std::ifstream(out).rdbuf();
        return lines_of(s.str());
    };
    // The run lines step both engines together: 1.5 s with Vertical at 1 on both, then 0.5 s with
    // Horizontal added on a and Vertical let go on b.
    const std::string both =
        "pref set single int 1\n"
        "engine b --seed 99\n"
        "on b pref set single int 1\n"
        "load sandbox\n"
        "on b load dum1\n"
        "input axis Vertical 1\n"
        "on b input axis Vertical 1\n"
        "run 1.5\n"
        "input axis Horizontal 1\n"
        "on b input axis Vertical 0\n"
        "run 0.5\n"
        "get #Player.position\n"
        "on b get #Player.position\n"
        "scene\n"
        "on b scene\n";
    const std::vector<std::string> first = answers("one", both, "5"),
                                   second = answers("two", both, "5");
    ASSERT_EQ(first.size(), 4u) << testing::PrintToString(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first[2], "\"sandbox\"");
    EXPECT_EQ(first[3], "\"dum1\"");
    const std::vector<std::string> a_alone = answers("a",
                                                     "pref set single int 1\n"
                                                     "load sandbox\n"
                                                     "input axis Vertical 1\n"
                                                     "run 1.5\n"
                                                     "input axis Horizontal 1\n"
                                                     "run 0.5\n"
                                                     "get #Player.position\n",
                                                     "5");
    // These are b's lines without the on b: its scene runs in the first engine here, so its seed
    // 99 comes from the command line.
    const std::vector<std::string> b_alone = answers("b",
                                                     "pref set single int 1\n"
                                                     "load dum1\n"
                                                     "input axis Vertical 1\n"
                                                     "run 1.5\n"
                                                     "input axis Vertical 0\n"
                                                     "run 0.5\n"
                                                     "get #Player.position\n",
                                                     "99");
    EXPECT_EQ(a_alone, std::vector<std::string>{first[0]});
    EXPECT_EQ(b_alone, std::vector<std::string>{first[1]});
    // Had both pets ended in one place, the two checks above could not tell a's answer from b's.
    EXPECT_NE(first[0], first[1]);
}

}  // namespace
