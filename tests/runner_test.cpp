// The headless runner: every command and target form against the fixture scenes in process,
// the JSON it prints, failing commands, and the real barkhollow binary on files and pipes.
#include "app/runner/script_runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "probe_components.h"
#include "temp_dir.h"
#include "test_options.h"

// posix_spawn takes the environment as an argument; passing this one gives the started runner the
// same variables as the test.
extern char** environ;

namespace {
namespace fs = std::filesystem;
using engine::Object;
using nlohmann::json;

// The in-process tests use this folder as the engine's data directory, so a name in "load house"
// is looked up in the catalogue found here.
const fs::path kFixtures = fs::path(BH_FIXTURE_DIR) / "scenes";

// A final newline adds no empty entry, so the size of the result is the number of printed lines.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

using TempDir = testkit::TempDir;

// The status starts at -1, which is neither the 0 of a good script nor the 2 of a refused one, so
// a result that was not filled in fails both kinds of check.
struct Outcome {
    int status = -1;
    std::vector<std::string> out;
    std::string err;
};

// No scene is loaded here; each test loads its own. Engine and runner last for the whole test, so
// the world, the frame length and the prefs carry over from one script to the next. The aliases
// below, such as RunnerGet, only give groups of tests their own suite names.
class RunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Registration comes before a scene is loaded because the fixture scenes carry Probe
        // components. SetUp runs for each test, so the call has to bear being repeated in one
        // process.
        probe::register_probe_types();
        engine::EngineOptions o;
        o.memory_profile = true;
        o.data_dir = kFixtures;
        engine_ = std::make_unique<engine::Engine>(o);
        runner_ = std::make_unique<runner::ScriptRunner>(*engine_, out_, err_);
    }
    Outcome run(const std::string& script) {
        // The runner keeps writing to the same two streams, so they are emptied before each script
        // and copied into the Outcome afterwards. A later script therefore cannot change an
        // Outcome already returned.
        out_.str("");
        err_.str("");
        std::istringstream in(script);
        Outcome r;
        r.status = runner_->run(in);
        r.out = lines_of(out_.str());
        r.err = err_.str();
        return r;
    }
    // Runs a script that must succeed and returns what it printed.
    std::vector<std::string> ok(const std::string& script) {
        // A script passes only with status 0 and no error text at all. The checks don't end the
        // test, so the output is returned even after a failure.
        Outcome r = run(script);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        return r.out;
    }
    // One query's answer.
    std::string get(const std::string& target) {
        // Any count other than one line turns into a marker like "<2 lines>", which equals no JSON
        // answer and so fails the caller's comparison with a useful text.
        auto out = ok("get " + target);
        return out.size() == 1 ? out[0] : "<" + std::to_string(out.size()) + " lines>";
    }
    // Gives null when the path leads nowhere; a later test uses that to show that an old scene is
    // gone.
    Object* at(std::string_view path) { return testkit::object_at(engine_->world(), path); }
    // Null stands for a missing object as well as one without a Probe. Most callers use the
    // pointer directly, so they must name an object that has one. The pointer is good only while
    // its scene stays loaded.
    probe::Probe* probe_at(std::string_view path) {
        Object* o = at(path);
        return o ? o->get_component<probe::Probe>() : nullptr;
    }

    // Members are destroyed in reverse order, so the runner goes first, then the engine it was
    // given, and the streams last.
    std::ostringstream out_, err_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<runner::ScriptRunner> runner_;
};

// ---- Reading: target forms and the JSON of every kind of value ----

using RunnerGet = RunnerTest;

TEST_F(RunnerGet, EveryTargetFormAndValueShape) {
    ok("load house");
    // A serial is known only once the scene is loaded, so this target is built at run time from
    // the object itself.
    const std::string keeper = "@" + std::to_string(at("Keeper")->serial());
    struct Case {
        std::string target, json;
    };
    // The rows only read, so their order does not matter. The longest path goes from Kitchen to
    // children[2], the Cat, back to its parent, then to the Table and its Cup, whose count is 7.
    // Rotations are listed as x, y, z, w: 0.70710677 in y and w is a quarter turn about y, which
    // agrees with the angle of 90 checked below.
    const Case cases[] = {
        // Fields through the component, or through the first component that has them.
        {"Kitchen/Cat.Probe.count", "3"},
        {"Kitchen/Cat.count", "3"},
        {"/Kitchen/Cat.count", "3"},
        {"Kitchen/Cat.Probe.flag", "true"},
        {"Kitchen/Cat.Probe.speed", "2.5"},
        {"Hall/Lamp.speed", "1.5"},
        {"Kitchen/Cat.Probe.label", "\"meow\""},
        {"Kitchen/Cat.Probe.offset", "[1.0, 2.0, 3.0]"},
        {"Kitchen/Cat.Probe.turn", "[0.0, 0.70710677, 0.0, 0.70710677]"},
        {"Kitchen/Cat.Probe.tint", "[1.0, 0.0, 0.0, 1.0]"},
        {"Kitchen/Cat.Probe.numbers", "[1, 2, 3]"},
        {"Kitchen/Cat.Probe.numbers[2]", "3"},
        // Object references print as targets, and a path goes on through them.
        {"Kitchen/Cat.Probe.target", "\"Kitchen/Table/Cup\""},
        {"Kitchen/Cat.Probe.targets",
         "[\"Kitchen/Cat\", \"Kitchen/Cat/Whisker\", \"Hall/Lamp\", \"Keeper\"]"},
        {"Kitchen/Cat.Probe.targets[2].Probe.count", "0"},
        {"Kitchen/Cat.Probe.targets[1].name", "\"Whisker\""},
        {"Kitchen/Cat.Probe.buddy", "\"Kitchen/Table/Cup\""},
        {"Kitchen/Cat.Probe.buddy.Probe.count", "7"},
        {"Kitchen/Vase.target.target", "\"Kitchen/Table/Cup\""},
        // Object properties.
        {"Kitchen/Cat", "\"Kitchen/Cat\""},
        {"Hall/Lamp.tag", "\"Light\""},
        {"Hall/Lamp.layer", "5"},
        {"Kitchen/Vase.active", "false"},
        {"Kitchen/Vase.activeInHierarchy", "false"},
        {"Hall/Lamp.position", "[1.0, 2.0, 3.0]"},
        {"Hall/Lamp.localPosition", "[0.0, 0.0, 0.0]"},
        {"Kitchen.localScale", "[2.0, 2.0, 2.0]"},
        {"Kitchen.localRotation", "[0.0, 0.70710677, 0.0, 0.70710677]"},
        {"Kitchen/Cat.rotation", "[0.0, 0.70710677, 0.0, 0.70710677]"},  // the parent's
        {"Kitchen/Cat.parent", "\"Kitchen\""},
        {"Hall.parent", "null"},
        {"Kitchen.children", "[\"Kitchen/Table\", \"Kitchen/Vase\", \"Kitchen/Cat\"]"},
        {"Kitchen.children[2].parent.children[0].children[0].count", "7"},
        // Heads by tag and by serial.
        {"#Light.layer", "5"},
        {"#Keeper.Probe.label", "\"kept\""},
        {keeper + ".name", "\"Keeper\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(get(c.target), c.json) << c.target;

    // Angles come from the rotation: compare them as numbers.
    for (const char* t : {"Kitchen.eulerAngles", "Kitchen.localEulerAngles"}) {
        const auto a = json::parse(get(t)).get<std::vector<double>>();
        // The size is asserted first because the next lines index three elements.
        ASSERT_EQ(a.size(), 3u);
        EXPECT_NEAR(a[0], 0, 1e-3);
        EXPECT_NEAR(a[1], 90, 1e-3);
        EXPECT_NEAR(a[2], 0, 1e-3);
    }
}

TEST_F(RunnerGet, ListsNameEachObjectSoLaterCommandsFindItAgain) {
    ok("load names");
    const auto out = ok("find Book\ntagged Read\nhaving Probe\nfind v1");
    // Each of the four queries prints one line holding a whole list; the assertion guards the
    // indexing that follows.
    ASSERT_EQ(out.size(), 4u);
    const json books = json::parse(out[0]), read = json::parse(out[1]),
               probes = json::parse(out[2]);
    // find and having see active objects; tagged sees inactive ones too.
    EXPECT_EQ(books.size(), 3u) << books;
    // The tag query finds five objects where the name query finds three, and its last entry is the
    // inactive Off/Hidden.
    EXPECT_EQ(read.size(), 5u) << read;
    EXPECT_EQ(probes.size(), 3u) << probes;
    EXPECT_EQ(json::parse(out[3]).size(), 1u);
    EXPECT_EQ(read[0], "Shelf/Book");
    EXPECT_EQ(read[4], "Off/Hidden");

    // Each target names its own object: reading it back gives the same target, and a write
    // through it lands on that object alone.
    std::set<std::string> seen;
    // The list was read before the loop, so giving each object a new tag does not disturb it. A
    // repeated target fails at the insert. A target that leads to another object fails at the
    // read-back, where dump() puts the quotes round the expected text.
    for (std::size_t i = 0; i < read.size(); ++i) {
        const std::string t = read[i].get<std::string>();
        EXPECT_TRUE(seen.insert(t).second) << "repeated " << t;
        EXPECT_EQ(get(t), json(t).dump());
        ok("set " + t + ".tag \"Mark" + std::to_string(i) + "\"");
    }
    // Each new tag must find exactly one object, under the same target as before. If two targets
    // had led to one object, the second write would have replaced the first tag and one of these
    // lists would be empty.
    for (std::size_t i = 0; i < read.size(); ++i) {
        json again = json::parse(ok("tagged Mark" + std::to_string(i))[0]);
        EXPECT_EQ(again, json::array({read[i]})) << i;
    }
    for (const auto& t : probes)
        ok("call " + t.get<std::string>() + " bump");
    // Every Probe in the world is visited, not only the listed ones. A target that reached the
    // wrong object would leave one count at 2 and another at 0.
    for (Object* o : engine_->world().all_objects(true)) {
        if (auto* p = o->get_component<probe::Probe>()) {
            EXPECT_EQ(p->count, 1) << o->path();
        }
    }
}

// ---- Writing ----

using RunnerSet = RunnerTest;

TEST_F(RunnerSet, FieldsListElementsReferencesAndProperties) {
    ok("load house");
    struct Case {
        std::string set, target, json;
    };
    // The rows run in order on one world and build on each other. The targets list is replaced so
    // that targets[0] is Hall/Lamp, which the later count of 42 depends on. "#Light" is used
    // before the lamp's tag becomes "Dim", and Hall is renamed last because its old path stops
    // working then. The turn [0, 0, 0, 2] reads back as [0, 0, 0, 1], so a rotation is normalised
    // when it is set.
    const Case cases[] = {
        {"Kitchen/Cat.Probe.count 10", "Kitchen/Cat.count", "10"},
        {"Kitchen/Cat.count 11", "Kitchen/Cat.Probe.count", "11"},
        {"Kitchen/Cat.Probe.speed 3", "Kitchen/Cat.Probe.speed", "3.0"},
        {"Kitchen/Cat.Probe.label \"a b  c\"", "Kitchen/Cat.Probe.label", "\"a b  c\""},
        {"Kitchen/Cat.Probe.offset [4, 5.5, -6]", "Kitchen/Cat.Probe.offset", "[4.0, 5.5, -6.0]"},
        {"Kitchen/Cat.Probe.turn [0, 0, 0, 2]", "Kitchen/Cat.Probe.turn", "[0.0, 0.0, 0.0, 1.0]"},
        {"Kitchen/Cat.Probe.tint [0, 1, 0, 0.5]", "Kitchen/Cat.Probe.tint", "[0.0, 1.0, 0.0, 0.5]"},
        {"Kitchen/Cat.Probe.numbers[1] 20", "Kitchen/Cat.Probe.numbers", "[1, 20, 3]"},
        {"Kitchen/Cat.Probe.numbers [9]", "Kitchen/Cat.Probe.numbers", "[9]"},
        {"Kitchen/Cat.Probe.targets[0] \"Hall\"", "Kitchen/Cat.Probe.targets[0]", "\"Hall\""},
        {"Kitchen/Cat.Probe.targets [\"#Light\", \"Keeper\"]", "Kitchen/Cat.Probe.targets",
         "[\"Hall/Lamp\", \"Keeper\"]"},
        {"Kitchen/Cat.Probe.target \"#Keeper\"", "Kitchen/Cat.Probe.target", "\"Keeper\""},
        {"Kitchen/Cat.Probe.target null", "Kitchen/Cat.Probe.target", "null"},
        {"Kitchen/Cat.Probe.buddy \"Hall/Lamp\"", "Kitchen/Cat.Probe.buddy", "\"Hall/Lamp\""},
        {"Kitchen/Cat.Probe.enabled false", "Kitchen/Cat.Probe.enabled", "false"},
        // Through a reference: the lamp's own count changes.
        {"Kitchen/Cat.Probe.targets[0].Probe.count 42", "Hall/Lamp.Probe.count", "42"},
        {"Hall.position [0, 0, 0]", "Hall/Lamp.position", "[0.0, 0.0, 0.0]"},
        {"Hall/Lamp.localPosition [0, 1, 0]", "Hall/Lamp.position", "[0.0, 1.0, 0.0]"},
        {"Hall.rotation [0, 0, 0, 1]", "Hall.localRotation", "[0.0, 0.0, 0.0, 1.0]"},
        {"Hall/Lamp.tag \"Dim\"", "#Dim", "\"Hall/Lamp\""},
        {"Hall/Lamp.layer 7", "Hall/Lamp.layer", "7"},
        {"Kitchen/Vase.active true", "Kitchen/Vase.activeInHierarchy", "true"},
        {"Hall.name \"Lobby\"", "Lobby/Lamp.name", "\"Lamp\""},
    };
    for (const Case& c : cases) {
        ok("set " + c.set);
        EXPECT_EQ(get(c.target), c.json) << "set " << c.set;
    }
    // Asks the component itself, so the check does not rest on the runner reading back its own
    // write.
    EXPECT_FALSE(probe_at("Kitchen/Cat")->enabled());

    // The hall answers to "Lobby" here because the last row above renamed it.
    for (const char* t : {"Lobby.localEulerAngles [0, 90, 0]", "Kitchen.eulerAngles [0, 0, 90]"})
        ok(std::string("set ") + t);
    // The angles are worked out from a stored rotation, so they come back with small rounding
    // errors and are compared with a tolerance.
    glm::vec3 lobby = at("Lobby")->local_euler_angles(), kit = at("Kitchen")->euler_angles();
    EXPECT_NEAR(lobby.y, 90, 1e-3);
    EXPECT_NEAR(kit.z, 90, 1e-3);
}

// ---- The other commands ----

using RunnerCommands = RunnerTest;

TEST_F(RunnerCommands, CallAndSendReachOperationsWithTheirArguments) {
    ok("load house");
    // The call and send forms differ in strictness: send passes quietly over an operation that
    // nobody has and over an inactive object, while the table of bad commands below shows call
    // refusing both.
    ok("call Kitchen/Cat bump\n"
       "call Kitchen/Cat.Probe add 5\n"
       "call Kitchen/Cat scale 2\n"
       "call Kitchen/Cat say hello there\n"
       "call Kitchen/Cat.Probe.target bump\n"
       "send Kitchen/Cat add 10\n"
       "send Kitchen/Cat nobody_has_this\n"
       "send Kitchen/Vase bump\n");
    // The pointer stays usable for the rest of the test because no other scene is loaded.
    probe::Probe* cat = probe_at("Kitchen/Cat");
    // The start value 3 grows by one bump, by the call of add with 5 and by the send of add with
    // 10, giving 19. The speed was 2.5 and is scaled by 2. The bump through the target reference
    // lands on the Cup, whose count goes from 7 to 8.
    EXPECT_EQ(cat->count, 3 + 1 + 5 + 10);
    EXPECT_FLOAT_EQ(cat->speed, 5.0f);
    EXPECT_EQ(cat->last_arg, "hello there");
    EXPECT_EQ(probe_at("Kitchen/Table/Cup")->count, 8);
    EXPECT_EQ(probe_at("Kitchen/Vase")->count, 0);  // inactive: messages do not reach it

    // A quoted string, a number as text, and an object named like a target.
    ok("call Kitchen/Cat say \"quoted\"");
    // For a text argument the surrounding quotes are removed, while a bare word or number is taken
    // as it stands.
    EXPECT_EQ(cat->last_arg, "quoted");
    ok("call Kitchen/Cat say 12");
    EXPECT_EQ(cat->last_arg, "12");
    ok("call Kitchen/Cat aim Hall/Lamp");
    // An operation that wants an object takes its argument as a target, so a path and a tag both
    // work.
    EXPECT_EQ(cat->target.get(), at("Hall/Lamp"));
    ok("call Kitchen/Cat aim #Keeper");
    EXPECT_EQ(cat->target.get(), at("Keeper"));

    // The log shows what was written since the last look, here the operation's own line.
    const auto out = ok("log\ncall Kitchen/Cat log_hello\nlog\nlog");
    // The first look only uses up whatever was logged earlier, so its content is not checked. The
    // second must hold just the new line, and the third is empty because the second consumed it.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1], "[\"hello from Cat\"]");
    EXPECT_EQ(out[2], "[]");

    ok("call Kitchen/Cat hide_self");
    // Whisker was not hidden itself but counts as not shown because its parent is hidden. The Vase
    // is not shown because it is inactive.
    EXPECT_EQ(ok("shown Kitchen/Cat\nshown Kitchen/Cat/Whisker\nshown Hall\nshown Kitchen/Vase"),
              (std::vector<std::string>{"false", "false", "true", "false"}));
}

TEST_F(RunnerCommands, FramesRunDtSeedSceneAndTimescale) {
    // Before anything is loaded the scene name is an empty string rather than null.
    EXPECT_EQ(ok("scene\ntimescale"), (std::vector<std::string>{"\"\"", "1.0"}));
    ok("load house");  // and one frame
    probe::Probe* cat = probe_at("Kitchen/Cat");
    EXPECT_EQ(cat->updates, 1);
    struct Step {
        const char* script;
        int frames;
    };
    // The time is cut into frames of length dt: 1 / 0.25 gives 4 frames and 0.5 / (1/60) gives 30.
    // A run shorter than one frame still takes one, as with 0.1 at a dt of 0.5, while a run of 0
    // takes none. A dt stays in force until the next one.
    const Step steps[] = {
        {"frames 3", 3},        {"frames 0", 0},      {"dt 1/4\nrun 1", 4},
        {"dt 0.5\nrun 0.1", 1}, {"dt 0.1\nrun 0", 0}, {"dt 1/60\nrun 0.5", 30},
    };
    // Only the difference is compared, because the counter keeps growing through all the steps and
    // already holds the frame that load ran.
    for (const Step& s : steps) {
        const int before = cat->updates;
        ok(s.script);
        EXPECT_EQ(cat->updates - before, s.frames) << s.script;
    }
    // Two frames of 0.25 seconds must add 0.5 to the clock, which shows that dt sets the length of
    // a frame and not just their number.
    const double t = engine_->time().unscaled_time();
    ok("dt 0.25\nframes 2");
    EXPECT_NEAR(engine_->time().unscaled_time() - t, 0.5, 1e-6);

    ok("seed 42");
    // A second generator with the same seed must give the same first number. No frame runs between
    // the seeding and the draw, so nothing else can have taken a number from the engine's
    // generator.
    engine::Random same(42);
    EXPECT_EQ(engine_->random().next_u64(), same.next_u64());

    EXPECT_EQ(ok("scene\nload garden\nscene"),
              (std::vector<std::string>{"\"house\"", "\"garden\""}));
    // Loading the garden replaced the house. The cat pointer taken above belongs to the old scene,
    // so it must not be used from here on.
    EXPECT_EQ(at("Kitchen"), nullptr);
    EXPECT_EQ(ok("get Gnome.Probe.target"), (std::vector<std::string>{"\"Keeper\""}));
}

TEST_F(RunnerCommands, PrefsOfEveryTypeAndNullWhenMissing) {
    // One script covers each type and each way back. The number -2147483648 is the lowest a 32-bit
    // integer holds, 1/3 is worked out and kept as a float, and lives changes from int to string.
    // A string value runs to the end of the line with its inner blanks kept, and deleting a key
    // that does not exist is no error.
    const auto out =
        ok("pref get nothing\n"
           "pref set lives int 3\n pref get lives\n"
           "pref set lives int -2147483648\n pref get lives\n"
           "pref set volume float 0.25\n pref get volume\n"
           "pref set third float 1/3\n pref get third\n"
           "pref set name string Rex the  Dog\n pref get name\n"
           "pref set quote string say \"hi\"\n pref get quote\n"
           "pref set empty string\n pref get empty\n"
           "pref set lives string many\n pref get lives\n"
           "pref del lives\n pref get lives\n"
           "pref del never_was\n");
    EXPECT_EQ(out, (std::vector<std::string>{"null", "3", "-2147483648", "0.25", "0.33333334",
                                             "\"Rex the  Dog\"", "\"say \\\"hi\\\"\"", "\"\"",
                                             "\"many\"", "null"}));
    // Looks into the store directly, so the answers above cannot come from text that the runner
    // merely remembered.
    EXPECT_EQ(engine_->prefs().get_string("name"), "Rex the  Dog");
    EXPECT_FALSE(engine_->prefs().has_key("lives"));
}

TEST_F(RunnerCommands, CommentsAndBlankLinesAreSkippedAndStillCounted) {
    // A # with a blank after it starts a note, even behind a string value, whereas #Keeper remains
    // a tag. The blanks before a note are dropped along with it, and so is the carriage return of
    // a Windows line ending.
    const auto out =
        ok("# a whole line\n"
           "   # an indented one\n"
           "\n"
           "load house   # a note after a command\n"
           "get #Keeper.Probe.label\n"
           "get Kitchen/Cat.count # the cat\n"
           "pref set motto string dogs rule # not part of it\n"
           "pref get motto\r\n"
           "\t\n");
    EXPECT_EQ(out, (std::vector<std::string>{"\"kept\"", "3", "\"dogs rule\""}));
    Outcome r = run("# one\n\n# three\nfrobnicate\nscene");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "line 4: unknown command \"frobnicate\"\n");
    EXPECT_TRUE(r.out.empty());
}

// ---- Failing commands: status 2, "line N: reason", nothing after it runs ----

struct BadCommand {
    // Placed in a script as a single line, so it must not hold a line break.
    const char* line;
    // Looked for anywhere in the error text, so a part of the message is enough. The teleport test
    // further down uses this type too.
    const char* reason;
};

// The rows run with the house loaded and rely on its content: numbers has three elements, so 3 is
// the first index outside it, and Hall has no parent, so the step to ".name" starts from an empty
// reference. The value 2147483648 is one more than a 32-bit integer holds, and 1e39 lies beyond
// the largest float, about 3.4e38.
const BadCommand kBadCommands[] = {
    {"jump", "unknown command \"jump\""},
    {"seed abc", "seed N"},
    {"dt 0", "dt SECONDS"},
    {"frames -1", "frames N"},
    {"run soon", "run SECONDS"},
    {"load nowhere", "\"nowhere\" is not a scene of the catalogue"},
    {"load ../house", "\"../house\" is not a scene of the catalogue"},
    {"load bad_json", "bad_json.json:5:22: not valid JSON"},
    {"load bad_dangling_ref", "fields.target: reference \"../Cat\" resolves to nothing"},
    {"pref get", "pref get KEY"},
    {"pref set k int 1.5", "not a 32-bit integer"},
    {"pref set k int 2147483648", "not a 32-bit integer"},
    {"pref set k float lots", "not a number"},
    {"pref set k float 1e39", "outside the float range"},
    {"pref set k colour 1", "int, float or string"},
    {"pref set k", "pref set KEY"},
    {"pref frob", "pref get|set|del"},
    {"call Nowhere bump", "no object \"Nowhere\""},
    {"call Kitchen/Cat", "TARGET OPERATION"},
    {"call Kitchen/Cat fly", "has operation \"fly\""},
    {"call Kitchen/Vase bump", "\"Kitchen/Vase\" is inactive"},
    {"call Kitchen/Cat add lots", "expected int, got string"},
    {"call Kitchen/Cat add", "expected int, got nothing"},
    {"call Kitchen/Cat aim Nowhere", "no object \"Nowhere\""},
    {"call Kitchen/Cat.count bump", "is not an object"},
    {"get", "empty target"},
    {"get Kitchen/Cat.Probe.fur", "Probe has no field \"fur\""},
    {"get Kitchen/Cat.fur", "has no component or field \"fur\""},
    {"get Kitchen/Cat.count.fur", "follows a int, not an object"},
    {"get Kitchen/Cat.numbers[3]", "index 3 is outside the list of 3"},
    {"get Kitchen/Cat.numbers[-1]", "outside the list"},
    {"get Kitchen/Cat.numbers[x]", "is not an index"},
    {"get Kitchen/Cat.numbers[0", "unclosed ["},
    {"get Kitchen/Cat.numbers[0]x", "unexpected text after ]"},
    {"get Kitchen/Cat.count[0]", "needs a list"},
    {"get Kitchen/Cat..count", "empty step"},
    {"get Hall.parent.name", "the reference before \".name\" is empty"},
    {"get @999999", "no object @999999"},
    {"get #NoSuchTag", "no object tagged \"NoSuchTag\""},
    {"set Kitchen/Cat.count \"x\"", "expected int, got string"},
    {"set Kitchen/Cat.count three", "not a JSON value"},
    {"set Kitchen/Cat.count 3000000000", "out of range"},
    {"set Kitchen/Cat.numbers[0] 3000000000", "out of range"},
    {"set Kitchen/Cat.numbers[0] 1.5", "expected int, got float"},
    {"set Kitchen/Cat.offset [1, 2]", "expected vector"},
    {"set Kitchen/Cat.tint \"red\"", "expected colour"},
    {"set Kitchen/Cat.target \"Nowhere\"", "no object \"Nowhere\""},
    {"set Kitchen/Cat.target 5", "expected object"},
    {"set Kitchen/Cat.buddy \"Hall\"", "no component of the wanted type"},
    {"set Kitchen/Cat.targets[9] \"Hall\"", "outside the list"},
    {"set Kitchen/Cat.activeInHierarchy true", "read-only"},
    {"set Kitchen/Cat {\"a\": 1}", "is not a field"},
    {"set Kitchen/Cat.name 5", "expected string"},
    {"shown Nowhere", "no object \"Nowhere\""},
    {"shown Kitchen/Cat.count", "is not an object"},
    {"tagged", "tagged TAG"},
    {"having Cushion", "no component class \"Cushion\""},
};

TEST_F(RunnerTest, FailingCommandsStopTheScriptWithLineAndReason) {
    for (const BadCommand& c : kBadCommands) {
        SCOPED_TRACE(c.line);
        Outcome r = run("load house\nscene\n" + std::string(c.line) + "\nscene\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, (std::vector<std::string>{"\"house\""}));  // the last line never ran
        EXPECT_EQ(r.err.rfind("line 3: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        // The reason must fit on one line, so that a reader of the error output gets one line per
        // failure.
        EXPECT_EQ(lines_of(r.err).size(), 1u) << r.err;
        // After a failure the same runner must still work, and the rows with a failing load must
        // leave the house as the current scene.
        EXPECT_EQ(ok("scene"), (std::vector<std::string>{"\"house\""}));
    }
}

// Values and times no field or clock can hold: refused with the line, nothing changed.
TEST_F(RunnerTest, OutOfRangeValuesAndTimesAreRefusedAndChangeNothing) {
    // Unlike in the test above, the scene is loaded only once, so a change made by any refused
    // command would stay and show up in the comparison.
    ok("load house\ndt 1/4");
    // A list nested 200000 levels deep, far beyond the limit of 128; it must be refused with a
    // message rather than use up the stack.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    // The rows cover several limits: 1e39 is a valid double but too large for a float, 1e400 is
    // too large even for a double, and 1e300/1e-300 overflows to infinity in the division. The run
    // of 9223372036854.7 seconds lies just under 2^63 microseconds. The table is not const because
    // two rows are added later.
    std::vector<std::pair<std::string, std::string>> cases = {
        {"set Kitchen/Cat.offset [1e39, 0, 0]", "[0]: 1e+39 is outside the float range"},
        {"set Kitchen/Cat.position [0, -1e39, 0]", "[1]: -1e+39 is outside the float range"},
        {"set Kitchen/Cat.speed 1e39", "1e+39 is outside the float range"},
        {"set Kitchen/Cat.speed 1e400", "column 1: the number 1e400 is out of range"},
        {"set Kitchen/Cat.turn [0, 0, 0, 1e999]", "column 11: the number 1e999 is out of range"},
        {"call Kitchen/Cat scale 1e39",
         "the argument of \"scale\": 1e+39 is outside the float range"},
        {"call Kitchen/Cat scale -1e400", "the number -1e400 is out of range"},
        {"set Kitchen/Cat.numbers [[[1]]]",
         "expected int, got list"},  // shallow: read, then refused
        {"dt 1e-300", "dt SECONDS (from 0.000001 to 10)"},
        {"dt 0.0000004", "dt SECONDS"},
        {"dt 1/1e300", "dt SECONDS"},
        {"run 9223372036854.7", "do not fit the game clock"},
        {"run 1e300", "do not fit the game clock"},
        {"run 1e300/1e-300", "run SECONDS"},
    };
    // Collects everything the refused commands could have changed, with the clock in microseconds
    // and the frame length included. The order matters because element 6, the clock, is used by
    // index at the end.
    auto state = [&] {
        return std::vector<std::string>{get("Kitchen/Cat.offset"),
                                        get("Kitchen/Cat.position"),
                                        get("Kitchen/Cat.speed"),
                                        get("Kitchen/Cat.turn"),
                                        get("Kitchen/Cat.numbers"),
                                        get("Kitchen/Cat.updates"),
                                        std::to_string(engine_->time().unscaled_time_us()),
                                        std::to_string(runner_->frame_seconds())};
    };
    const auto before = state();
    // Each bracket takes one column and opens one level, so the 129th is the first beyond the
    // limit and the message points at it.
    cases.emplace_back("set Kitchen/Cat.numbers " + deep,
                       "column 129: nested deeper than 128 levels");
    cases.emplace_back("call Kitchen/Cat add " + deep, "nested deeper than 128 levels");
    for (const auto& [line, reason] : cases) {
        // The trace is cut to 60 characters because two of the lines are about 400000 characters
        // long.
        SCOPED_TRACE(line.substr(0, 60));
        Outcome r = run(line + "\nscene\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(r.err.rfind("line 1: ", 0), 0u) << r.err.substr(0, 200);
        EXPECT_NE(r.err.find(reason), std::string::npos) << r.err.substr(0, 200);
        EXPECT_LT(r.err.size(), 300u) << "a huge value is not echoed back";
        // The state is read again after each row, so a failure is tied to the command that caused
        // it.
        EXPECT_EQ(state(), before);
    }
    // The smallest frame still moves the clock, so a run ends.
    const int updates = probe_at("Kitchen/Cat")->updates;
    // With a frame of one microsecond, 0.00001 seconds is 10 frames. The clock is compared with
    // the value from before the refused commands; they did not move it, so the difference is just
    // these 10 microseconds.
    ok("dt 0.000001\nrun 0.00001");
    EXPECT_EQ(probe_at("Kitchen/Cat")->updates - updates, 10);
    EXPECT_EQ(engine_->time().unscaled_time_us() - std::stoll(before[6]), 10);
}

// ---- Teleport ----

TEST_F(RunnerTest, TeleportMovesTheBodyThatCarriesTheTarget) {
    // The order in which the pet and its model report the same contact is not part of the promise,
    // so the events are sorted before they are compared.
    auto sorted_events = [&](const std::string& target) {
        std::vector<std::string> e = json::parse(get(target + ".ContactLog.events"));
        std::sort(e.begin(), e.end());
        return e;
    };
    ok("load yard\n"
       "teleport Pet/Model 18 0 3\n"  // into the carpet; the model's parent controller carries it
       "frames 3");
    // The command named the model, yet the parent must have moved: Pet stands at the destination
    // and the model keeps its local position of zero.
    EXPECT_EQ(get("Pet.position"), "[18.0, 0.0, 3.0]");
    EXPECT_EQ(get("Pet/Model.localPosition"), "[0.0, 0.0, 0.0]");
    EXPECT_EQ(sorted_events("carpet_1"),
              (std::vector<std::string>{"trigger enter Model", "trigger enter Pet"}));
    ok("teleport Pet carpet_1 0 -0.1 3\n"  // out again: to a target, shifted
       "frames 3");
    // The three numbers after a target are a shift from its position. The result [18, 0, 6] less
    // the shift (0, -0.1, 3) puts the carpet at (18, 0.1, 3).
    EXPECT_EQ(get("Pet.position"), "[18.0, 0.0, 6.0]");
    // The log keeps growing, so the two enter events from the first move are still in it beside
    // the new exit events.
    EXPECT_EQ(sorted_events("carpet_1"),
              (std::vector<std::string>{"trigger enter Model", "trigger enter Pet",
                                        "trigger exit Model", "trigger exit Pet"}));
    ok("teleport Floor 1 2 3");  // nothing carries it: the object itself moves
    EXPECT_EQ(get("Floor.position"), "[1.0, 2.0, 3.0]");
}

TEST_F(RunnerTest, TeleportRefusesWhatItCannotPlace) {
    // A destination is either three numbers or a target with an optional shift of three numbers.
    // The usage rows leave these forms by too few numbers, by too many or by a word where a number
    // belongs.
    const BadCommand cases[] = {
        {"teleport Nowhere 0 0 0", "teleport: no object \"Nowhere\""},
        {"teleport Kitchen/Cat Nowhere", "teleport: no object \"Nowhere\""},
        {"teleport Kitchen/Cat.count Hall", "teleport: Kitchen/Cat.count is not an object"},
        {"teleport Kitchen/Cat", "usage: teleport TARGET DEST [dx dy dz]"},
        {"teleport Kitchen/Cat 1 2", "usage: teleport"},
        {"teleport Kitchen/Cat 1 2 3 4", "usage: teleport"},
        {"teleport Kitchen/Cat Hall 1 2", "usage: teleport"},
        {"teleport Kitchen/Cat 1 2 north", "usage: teleport"},
    };
    ok("load house");
    // The printed position serves as the reference. It is compared after each row, so a refused
    // teleport that had moved the cat would be caught at once.
    const std::string before = get("Kitchen/Cat.position");
    for (const BadCommand& c : cases) {
        SCOPED_TRACE(c.line);
        Outcome r = run(c.line);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_EQ(get("Kitchen/Cat.position"), before) << "nothing moved";
    }
}

// ---- The real binary ----

// barkhollow started with pipes on stdin and stdout; stderr goes to a file.
class Runner {
  public:
    Runner(const std::vector<std::string>& args, const fs::path& err_file) {
        ::signal(SIGPIPE, SIG_IGN);  // a runner that has already quit must not take us with it
        // In each pair, element 0 is the reading end and element 1 the writing end. The child
        // reads from in[0] and writes to out[1]; the test keeps the other two.
        int in[2], out[2];
        // All four ends close themselves when the child starts its program. Without that the child
        // would hold a writing end of its own input and would not see the end of input after
        // close_input. If a pipe cannot be made, pid_ stays -1 and started() says so.
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        // The copies made as descriptors 0 and 1 do not inherit the close-on-exec flag, so they
        // stay open in the child while the originals close.
        posix_spawn_file_actions_adddup2(&fa, in[0], 0);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_addopen(&fa, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        // The strings live here and argv only points into them, so this vector must not change
        // once argv is being filled.
        std::vector<std::string> full{BH_RUNNER_PATH, "--headless"};
        full.insert(full.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : full)
            argv.push_back(a.data());
        // The argument list has to end with a null pointer, as for any program start.
        argv.push_back(nullptr);
        // A failed spawn leaves the process id unspecified, so it is set back to -1, which the
        // destructor and started() take to mean that there is no process.
        if (posix_spawn(&pid_, BH_RUNNER_PATH, &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
        ::close(in[0]);
        ::close(out[1]);
        // The child's ends have just been closed in this process. If the test kept the writing end
        // of the output open, reading would not come to an end when the runner quits.
        in_ = in[1];
        out_ = out[0];
    }
    // A test that stops early at an assertion leaves the runner going, so it is killed and waited
    // for here, and no process stays behind. After an explicit wait() the id is -1 and this step
    // is skipped.
    ~Runner() {
        close_input();
        if (out_ >= 0) ::close(out_);
        if (pid_ > 0) {
            kill9();
            wait();
        }
    }
    bool started() const { return pid_ > 0; }
    void send(std::string_view text) {
        // A pipe may take only a part of the text, so the rest is sent in further rounds. On an
        // error, for example when the runner has already quit, it gives up quietly; the test then
        // notices from the output or the exit code.
        while (!text.empty()) {
            ssize_t n = ::write(in_, text.data(), text.size());
            if (n <= 0) return;
            text.remove_prefix(std::size_t(n));
        }
    }
    void close_input() {
        // The descriptor is set to -1 as it is closed, so a second call, such as the one from the
        // destructor, does nothing.
        if (in_ >= 0) ::close(std::exchange(in_, -1));
    }
    // The next line of output; false at the end of output, or when none comes for a long time
    // (a hang guard so that a broken runner fails the test instead of stalling it).
    bool read_line(std::string& line) {
        // One read may bring several lines or a piece of one. Lines already buffered are handed
        // out first, and the pipe is read only when no whole line is left.
        for (;;) {
            if (std::size_t nl = buffer_.find('\n'); nl != std::string::npos) {
                line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return true;
            }
            pollfd p{out_, POLLIN, 0};
            // Waits up to 60 seconds for each new piece of output, not for the line as a whole. A
            // timeout and an error both end the reading.
            if (::poll(&p, 1, 60000) <= 0) return false;
            char chunk[4096];
            ssize_t n = ::read(out_, chunk, sizeof chunk);
            if (n <= 0) return false;
            buffer_.append(chunk, std::size_t(n));
        }
    }
    // Runs until the output ends. A runner that reads its script from standard input needs
    // close_input() first, or it keeps waiting for commands and this call returns only after the
    // timeout.
    std::vector<std::string> read_rest() {
        std::vector<std::string> out;
        for (std::string line; read_line(line);)
            out.push_back(line);
        return out;
    }
    // Only sends the signal; wait() must still be called to collect the process and learn how it
    // ended.
    void kill9() { ::kill(pid_, SIGKILL); }
    // Blocks until the process has ended and gives up the id, so started() is false afterwards. It
    // is to be called once for a started runner.
    int wait() {  // the wait status
        int status = 0;
        ::waitpid(std::exchange(pid_, -1), &status, 0);
        return status;
    }

  private:
    // The value -1 stands for no process here and for a closed descriptor below, which makes the
    // destructor correct at whatever point the constructor stopped.
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    // Holds what was read beyond the last line handed out, so that nothing is lost between two
    // calls of read_line.
    std::string buffer_;
};

// A file that cannot be opened gives an empty string, which suits its use in failure messages.
std::string read_file(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A process killed by a signal gets 128 plus the signal number, for example 137 for SIGKILL with
// its number 9. A crash therefore cannot pass for the expected 0 or 2.
int exit_code(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(RunnerBinary, DemoScriptPasses) {
    TempDir tmp;
    Runner r({"--profile", tmp.file("profile.db").string(), "--data", BH_DATA_DIR, "--script",
              std::string(BH_SOURCE_DIR) + "/scenes/demo.script"},
             tmp.file("err.txt"));
    ASSERT_TRUE(r.started());
    r.close_input();
    // The output is read to its end before waiting. The other way round, a runner that filled the
    // pipe would block on writing while the test blocked on its exit.
    const auto out = r.read_rest();
    EXPECT_EQ(exit_code(r.wait()), 0) << read_file(tmp.file("err.txt"));
    // scene, shown, (4.5 s later) shown, (shown again) shown, the memory probe, the profile, log;
    // then the pet: its speed and state at a run, where it got, the charge, jumping, landed.
    ASSERT_EQ(out.size(), 14u) << testing::PrintToString(out);
    // The answers are checked by position, so a new query in the demo script shifts the indexes
    // below and changes the expected count of lines.
    EXPECT_EQ(out[0], "\"demo\"");
    EXPECT_EQ(out[1], "true");
    EXPECT_EQ(out[2], "false");
    EXPECT_EQ(out[3], "true");
    // The amount of memory depends on the machine, so only its sign is checked, together with the
    // fact that the saved value equals the one measured.
    const json memory = json::parse(out[4]), ram = json::parse(out[5]);
    EXPECT_TRUE(memory.is_number_integer() && memory.get<int>() > 0) << out[4];
    EXPECT_EQ(ram, memory);
    EXPECT_TRUE(json::parse(out[6]).is_array()) << out[6];
    EXPECT_GT(json::parse(out[7]).get<double>(), 2.0);
    EXPECT_EQ(out[8], "\"A_run\"");
    const json ran = json::parse(out[9]), landed = json::parse(out[13]);
    // Positions are lists of x, y, z: element 2 shows that the pet ran forward along z, and
    // element 1 of the last answer shows that it is back at a height of about 0 after the jump.
    EXPECT_GT(ran[2].get<double>(), 3.0) << out[9];
    EXPECT_NEAR(json::parse(out[10]).get<double>(), 0.72, 0.03);
    EXPECT_EQ(out[11], "true");
    EXPECT_EQ(out[12], "false");
    EXPECT_NEAR(landed[1].get<double>(), 0.0, 0.05) << out[13];
}

TEST(RunnerBinary, BrokenSceneOrCatalogueExitsTwo) {
    struct Case {
        fs::path data;
        const char* script;
        const char* err;
    };
    // The first two rows fail at a command, so their errors name a line of the script. In the last
    // row the catalogue itself is at fault, so the expected error names the entry instead of a
    // line.
    const Case cases[] = {
        {kFixtures, "scene\nload bad_json\nscene\n", "line 2: bad_json.json:5:22: not valid JSON"},
        {kFixtures, "load bad_unknown_component\n", "line 1: bad_unknown_component.json"},
        {kFixtures / "outside_dotdot", "scene\n", "scenes.evil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        TempDir tmp;
        Runner r({"--profile", tmp.file("profile.db").string(), "--data", c.data.string(),
                  "--script", "-"},
                 tmp.file("err.txt"));
        ASSERT_TRUE(r.started());
        // With the broken catalogue the runner may quit before it has read the script; a write
        // that then fails is ignored, and the exit code still decides.
        r.send(c.script);
        r.close_input();
        const auto out = r.read_rest();
        EXPECT_EQ(exit_code(r.wait()), 2);
        // One line at most: the first row answers its opening scene command before it fails, and
        // nothing may be printed after a failure.
        EXPECT_LE(out.size(), 1u);
        const std::string err = read_file(tmp.file("err.txt"));
        EXPECT_NE(err.find(c.err), std::string::npos) << err;
    }
}

TEST(RunnerBinary, StandardInputIsAnsweredLineByLine) {
    TempDir tmp;
    Runner r({"--profile", tmp.file("profile.db").string(), "--script", "-"}, tmp.file("err.txt"));
    ASSERT_TRUE(r.started());
    std::string line;
    // Each answer comes back while the input is still open.
    r.send("pref set pup int 7\npref get pup\n");
    // The input is still open here, so an answer that the runner held back until its exit would
    // not arrive and the read would time out.
    ASSERT_TRUE(r.read_line(line)) << read_file(tmp.file("err.txt"));
    EXPECT_EQ(line, "7");
    r.send("pref get nobody\n");
    ASSERT_TRUE(r.read_line(line));
    EXPECT_EQ(line, "null");
    r.close_input();
    // Closing the input ends the script; the runner must then quit by itself with code 0 and
    // without further output.
    EXPECT_TRUE(r.read_rest().empty());
    EXPECT_EQ(exit_code(r.wait()), 0) << read_file(tmp.file("err.txt"));
}

TEST(RunnerBinary, PrefsWrittenBeforeAKillSurviveIt) {
    TempDir tmp;
    // The path is kept outside the block because the second runner must open the same profile that
    // the first one left behind.
    const std::string profile = tmp.file("profile.db").string();
    {
        Runner r({"--profile", profile, "--script", "-"}, tmp.file("err1.txt"));
        ASSERT_TRUE(r.started());
        r.send(
            "pref set coins int 41\n"
            "pref set name string Rex the Dog\n"
            "pref set volume float 0.5\n"
            "pref set gone int 1\n"
            "pref del gone\n"
            "pref get coins\n");
        std::string line;
        ASSERT_TRUE(r.read_line(line)) << read_file(tmp.file("err1.txt"));
        // Commands run in order, so this answer proves that all the writes and the delete before
        // it are done. Killing the runner without waiting for it would leave that open.
        ASSERT_EQ(line, "41");  // everything before it has run
        // SIGKILL cannot be caught, so the runner gets no chance to save anything on its way out;
        // what the next one finds must have been stored by then.
        r.kill9();
        const int status = r.wait();
        // Makes sure that the runner really died from the signal. Had it ended normally, the test
        // would say nothing about a kill.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    }
    Runner again({"--profile", profile, "--script", "-"}, tmp.file("err2.txt"));
    ASSERT_TRUE(again.started());
    again.send("pref get coins\npref get name\npref get volume\npref get gone\n");
    again.close_input();
    // A value of each type comes back, and the deleted key reads as null, so the delete was stored
    // just as the writes were.
    EXPECT_EQ(again.read_rest(),
              (std::vector<std::string>{"41", "\"Rex the Dog\"", "0.5", "null"}));
    EXPECT_EQ(exit_code(again.wait()), 0) << read_file(tmp.file("err2.txt"));
}

}  // namespace
