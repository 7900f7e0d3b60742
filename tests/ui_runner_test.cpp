// The runner's interface commands: click and text on widgets, gui-click and gui-texts on an
// immediate-mode lobby, their failures, and the real binary answering them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runner/script_runner.h"
#include "engine/engine.h"
#include "ui_scene.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Feeds small scripts to a runner on a headless engine and compares what it prints, or the error
// it stops with, against the expected text. A fixture test keeps one engine and runner throughout,
// so loaded scenes, counters and changed fields carry over from one script to the next. The output
// streams are emptied before each script, so a result holds that script's output alone. The last
// test runs the built program as a child process and checks its output, error text and exit code.
class UiRunner : public ::testing::Test {
  protected:
    void SetUp() override {
        e_ = uitest::make_engine();
        runner_ = std::make_unique<runner::ScriptRunner>(*e_, out_, err_);
    }
    // Runs a script; returns its printed lines, or fails with the error it stopped on.
    std::vector<std::string> ok(const std::string& script) {
        out_.str("");
        err_.str("");
        std::istringstream in(script);
        // This check does not end the test: after a failure the lines printed before the stop are
        // still returned.
        EXPECT_EQ(runner_->run(in), 0) << err_.str();
        std::vector<std::string> lines;
        std::istringstream printed(out_.str());
        for (std::string l; std::getline(printed, l);)
            lines.push_back(l);
        return lines;
    }
    // The error a one-line command stops with.
    std::string fails(const std::string& line) {
        out_.str("");
        err_.str("");
        std::istringstream in(line + "\n");
        EXPECT_EQ(runner_->run(in), 2) << line;
        return err_.str();
    }

    // Members are destroyed in reverse order, so runner_ goes before the engine and the streams it
    // was given.
    std::ostringstream out_, err_;
    std::unique_ptr<engine::Engine> e_;
    std::unique_ptr<runner::ScriptRunner> runner_;
};

TEST_F(UiRunner, ClickTapsButtonsAndTextReadsLabels) {
    ok("load hud");
    // The clicks print nothing; the three gets give the three lines. One click on Jump counts both
    // a charge and a jump.
    EXPECT_EQ(ok("click HUD/Pause\nclick HUD/Jump\nget Pet.pauses\nget Pet.charges\nget Pet.jumps"),
              (std::vector<std::string>{"1", "1", "1"}));
    EXPECT_EQ(ok("text HUD/Quests/Row0\ntext HUD/Pause/Caption\ntext HUD/Quests/Row1"),
              (std::vector<std::string>{"\"刮花地毯:  0 / 3\"", "\"PAUSE\"", "\"награда: 120\""}));
    // The game rewrites a label; a button's own caption reads too.
    EXPECT_EQ(
        ok("set HUD/Quests/Row0.text \"刮花地毯:  1 / 3\"\ntext HUD/Quests/Row0\ntext HUD/Scratch"),
        (std::vector<std::string>{"\"刮花地毯:  1 / 3\"", "\"ŠKRÁBAT\""}));
    // The scratch button is armed by the game before a player can press it.
    EXPECT_NE(fails("click HUD/Scratch").find("line 1: \"HUD/Scratch\" is hidden"),
              std::string::npos);
    // The count is 1, not 2: the click refused above, while the button was hidden, never reached
    // the pet.
    EXPECT_EQ(ok("set HUD/Scratch.active true\nclick HUD/Scratch\nget Pet.scratches\nget "
                 "Pet.last_amount"),
              (std::vector<std::string>{"1", "5"}));
    struct Bad {
        const char* line;
        const char* reason;
    };
    const Bad bad[] = {
        {"click HUD/Locked", "\"HUD/Locked\" is disabled"},
        {"click Pet", "\"Pet\" has no button"},
        {"click Nowhere", "no object \"Nowhere\""},
        {"click", "click TARGET"},
        {"text Pet", "\"Pet\" has no label"},
        {"text Pet.jumps", "is not an object"},
    };
    // err_ keeps the latest message until the next script starts, so it can be shown when a reason
    // is not found.
    for (const Bad& b : bad)
        EXPECT_NE(fails(b.line).find(b.reason), std::string::npos) << b.line << ": " << err_.str();
}

TEST_F(UiRunner, GuiClickPressesALobbyButtonByItsLabelAndGuiTextsListsThePass) {
    ok("load lobby");
    const auto texts = ok("gui-texts");
    ASSERT_EQ(texts.size(), 1u);
    // Parsed before comparing, so spacing and escaping in the printed array do not matter. Field
    // contents are listed along with labels and buttons.
    EXPECT_EQ(json::parse(texts[0]),
              json({"LOBBY", "PLAYER NAME", "DOG 7", "HOUSE NAME", "myRoom", "CREATE HOUSE",
                    "JOIN RANDOM", "Barky 12", "JOIN", "Мурка", "JOIN"}));
    // Two rows have a JOIN button. The press lands on the first, Barky 12, and not on JOIN RANDOM,
    // which is listed earlier.
    EXPECT_EQ(ok("gui-click CREATE HOUSE\nget Menu.creates\ngui-click JOIN\nget Menu.joins\nget "
                 "Menu.joined"),
              (std::vector<std::string>{"1", "1", "\"Barky 12\""}));
    EXPECT_NE(fails("gui-click JOIN RANDOM")
                  .find("line 1: the interface button \"JOIN RANDOM\" is disabled"),
              std::string::npos);
    // joins goes from 1 to 2: the refused press added nothing, and clearing full enables the
    // button without a frames command in between.
    EXPECT_EQ(ok("set Menu.full false\ngui-click JOIN RANDOM\nget Menu.joins"),
              (std::vector<std::string>{"2"}));
    // What the fields hold is drawn, so it reads back.
    ok("set Menu.player_name \"PES Ž\"\nframes 1");
    EXPECT_NE(ok("gui-texts")[0].find("\"PES Ž\""), std::string::npos);
    EXPECT_NE(fails("gui-click NOPE").find("no interface button \"NOPE\" in the pass"),
              std::string::npos);
    EXPECT_NE(fails("gui-click").find("gui-click LABEL"), std::string::npos);
    EXPECT_NE(fails("gui-texts now").find("takes nothing"), std::string::npos);
    // An empty pass is an empty array, not an error; pressing a button that is no longer drawn is
    // one.
    EXPECT_EQ(ok("set Menu.show false\nframes 1\ngui-texts"), (std::vector<std::string>{"[]"}));
    EXPECT_NE(fails("gui-click CREATE HOUSE").find("no interface button"), std::string::npos);
}

TEST(UiRunnerBinary, TheGameAnswersTheInterfaceCommands) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    const fs::path dir = fs::temp_directory_path() / ("bh-ui-runner-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        // The inner block closes the file, so the whole script is on disk before the program reads
        // it.
        std::ofstream script(dir / "script.txt");
        script << "load menu\ntext HUD/Title\nclick HUD/Go\nget HUD/Title.highlighting\ngui-texts\n"
                  "click HUD/Title\n";
    }
    // popen reads only standard output here, so the errors go to a file of their own.
    const std::string cmd = std::string(BH_RUNNER_PATH) + " --headless --profile " +
                            (dir / "p.db").string() + " --data " + uitest::kDir.string() +
                            " --script " + (dir / "script.txt").string() + " 2>" +
                            (dir / "err.txt").string();
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p))
        out += buf;
    // pclose waits for the program to end, so the error file is complete when read below. It
    // returns a wait status, from which WEXITSTATUS takes the exit code.
    const int status = ::pclose(p);
    std::ifstream err_in(dir / "err.txt");
    const std::string err((std::istreambuf_iterator<char>(err_in)),
                          std::istreambuf_iterator<char>());
    fs::remove_all(dir);
    // One line each from text, get and gui-texts; load and click print nothing. The title is still
    // highlighting right after the click on Go, and this scene draws no immediate-mode texts.
    EXPECT_EQ(out, "\"MONETE: 3\"\ntrue\n[]\n");
    EXPECT_EQ(WEXITSTATUS(status), 2);  // the last line: a label is no button
    EXPECT_NE(err.find("line 6: \"HUD/Title\" has no button"), std::string::npos) << err;
}

}  // namespace
