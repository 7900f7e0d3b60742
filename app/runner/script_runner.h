// ScriptRunner: the headless runner's command language. It drives a real Engine at a fixed
// frame time and answers queries, one JSON line each, so tests and people can check the game
// without a display. A command that cannot run stops the script with "line N: reason", status 2.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace runner {

class ScriptRunner {
  public:
    ScriptRunner(engine::Engine& engine, std::ostream& out, std::ostream& err);

    // Runs commands as they arrive until the end of input or the first failing command.
    // Returns the process exit status: 0 all ran, 2 a command failed.
    int run(std::istream& in);
    // Runs one line; false (with the reason) when it cannot run.
    bool execute(std::string_view line, std::string& error);

    // Extra commands that later subsystems add (window, input...): name -> handler(args).
    using Command = std::function<bool(std::string_view args, std::string& error)>;
    void add_command(std::string name, Command command);

    // An object named so that the same text finds it again: its path, or "@N" where names repeat.
    std::string target_of(const engine::Object& o) const;
    // JSON text of a value (vectors and rotations as arrays, objects as their targets).
    std::string to_json(const engine::Value& v) const;
    // The object a target names, following an object reference the path ends on; nullptr
    // with the reason when there is none.
    engine::Object* object_at(std::string_view target, std::string& error) const;
    // Prints one answer line; added commands answer their queries through it.
    void print(const std::string& json);
    // Seconds of game frame the runner runs (the dt command).
    double frame_seconds() const { return dt_; }

  private:
    struct Cursor;
    bool resolve(std::string_view text, Cursor& cursor, std::string& error) const;
    engine::Object* find_head(std::string_view head, std::string& error) const;
    bool step_name(Cursor& c, std::string_view name, std::string& error) const;
    bool step_index(Cursor& c, std::string_view index, std::string& error) const;
    bool parse_value(std::string_view text, engine::Value& out, std::string& error) const;
    // Object references written as targets (set values, call arguments).
    engine::RefResolver ref_resolver() const;
    bool frames(int64_t count);

    bool cmd_pref(std::string_view args, std::string& error);
    bool cmd_call(std::string_view args, bool require_receiver, std::string& error);
    bool cmd_get(std::string_view args, std::string& error);
    bool cmd_set(std::string_view args, std::string& error);
    bool cmd_list(std::vector<engine::Object*> objects);

    engine::Engine& engine_;
    std::ostream& out_;
    std::ostream& err_;
    double dt_ = 1.0 / 60.0;
    std::size_t log_cursor_ = 0;
    std::map<std::string, Command, std::less<>> extra_;
};

}  // namespace runner
