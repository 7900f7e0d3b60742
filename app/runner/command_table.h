// CommandTable: every runner command as one row (name, usage, summary, handler), the one place
// the dispatcher looks commands up and `help` lists them from.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/runner/named_engine.h"

namespace runner {

class ScriptRunner;

// What a handler runs against: the runner and the engine its line is on.
struct CommandCall {
    ScriptRunner& runner;
    NamedEngine& at;

    engine::Engine& engine() const { return at.engine; }
    const Targets& targets() const { return at.targets; }
    // One answer line on the runner's output.
    void print(const std::string& text) const;
};

struct Command {
    // Engine: acts on the engine its line is on (`on NAME` picks it). Runner: belongs to the
    // whole script (every engine, or the engines themselves), so `on` refuses it.
    enum class Scope { Engine, Runner };
    using Handler = std::function<bool(const CommandCall&, std::string_view args, std::string&)>;

    std::string name;
    std::string usage;    // as written in a script: "load SCENE"
    std::string summary;  // what it does, one line
    Handler run;
    Scope scope = Scope::Engine;
};

class CommandTable {
  public:
    // Rows keep the order they are added in (the order `help` lists). A name added twice is a
    // programming error: std::logic_error.
    void add(Command command);
    const Command* find(std::string_view name) const;
    // One line a command: its usage, padded to a column, then its summary.
    std::string listing() const;

  private:
    std::vector<Command> rows_;
};

}  // namespace runner
