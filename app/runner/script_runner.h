// ScriptRunner: the headless runner's command language. It drives real engines at a fixed
// frame time and answers queries, one JSON line each, so tests and people can check the game
// without a display. A command that cannot run stops the script with "line N: reason", status 2.
// A script may start more engines (`engine NAME`) and send a line to one of them (`on NAME`);
// frames step every engine together, in the order they started.
#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/runner/command_table.h"
#include "app/runner/named_engine.h"
#include "engine/engine.h"

namespace runner {

class ScriptRunner {
  public:
    // `first` is engine "a", where lines without `on` go. Every command is there from the start.
    ScriptRunner(engine::Engine& first, std::ostream& out, std::ostream& err);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs commands as they arrive until the end of input, the first failing command or the
    // first engine quitting. Returns the process exit status: 0 all ran, 2 a command failed.
    int run(std::istream& in);
    // Runs one line; false (with the reason) when it cannot run.
    bool execute(std::string_view line, std::string& error);

    CommandTable& commands() { return commands_; }
    // Prints one answer line.
    void print(const std::string& text);

    // Seconds of game frame every engine runs (the dt command).
    double frame_seconds() const { return dt_; }
    void set_frame_seconds(double seconds) { dt_ = seconds; }
    // `count` frames of every engine, each in the order they started; an engine that asked to
    // quit is no longer stepped, and the first one quitting ends the frames.
    void step_all(int64_t count);
    // Frames of every engine until `clock` has run to `until_us` of real time.
    void step_until(engine::Engine& clock, int64_t until_us);

    const std::vector<std::unique_ptr<NamedEngine>>& engines() const { return engines_; }
    NamedEngine* engine_named(std::string_view name) const;
    // Starts another engine on the first one's data folder and options, with its own profile:
    // the file `profile`, or one in memory. False with the reason (a name taken or malformed, a
    // profile file another engine has).
    bool start_engine(const std::string& name, const std::optional<std::filesystem::path>& profile,
                      std::optional<uint64_t> seed, std::string& error);
    // Runs one line's command (without its comment) on `at`; `via_on` when `on` picked it.
    bool dispatch(NamedEngine& at, std::string_view line, bool via_on, std::string& error);

  private:
    std::ostream& out_;
    std::ostream& err_;
    double dt_ = 1.0 / 60.0;
    std::vector<std::unique_ptr<NamedEngine>> engines_;
    CommandTable commands_;
};

}  // namespace runner
