// Starting more engines, sending a line to one of them, and the command listing.
#include "app/runner/engine_commands.h"

#include <optional>

#include "app/runner/command_text.h"
#include "app/runner/script_runner.h"

namespace runner {

namespace {

// Adds the commands that act on the runner itself: starting an engine, sending a line to a named
// one and printing the command list. Each handler checks its words first, and on a refusal sets
// error and returns false. What passes goes on to the ScriptRunner, which holds the engines and
// the command table.
constexpr const char* kEngineUsage = "engine NAME [--profile PATH] [--seed N]";

bool cmd_engine(const CommandCall& call, std::string_view args, std::string& error) {
    const std::vector<std::string_view> w = words(args);
    // The comma expression sets error and then returns false. A leading dash means the name was
    // left out, as in "engine --seed 5".
    if (w.empty() || w[0].front() == '-') return error = kEngineUsage, false;
    std::optional<std::filesystem::path> profile;
    std::optional<uint64_t> seed;
    // Options come as pairs with i on the option and i + 1 on its value, so an option at the end
    // without a value gets the usage.
    for (std::size_t i = 1; i < w.size(); i += 2) {
        if (i + 1 == w.size()) return error = kEngineUsage, false;
        // The test for an empty profile sends a repeated option to the usage below instead of
        // letting the last one win.
        if (w[i] == "--profile" && !profile) {
            profile = std::filesystem::path(std::string(w[i + 1]));
        } else if (w[i] == "--seed" && !seed) {
            int64_t n;
            if (!parse_int(w[i + 1], n))
                return error = "engine: --seed N, not " + std::string(w[i + 1]), false;
            // A negative seed is accepted and wraps: -1 becomes 18446744073709551615.
            seed = uint64_t(n);
        } else {
            return error = kEngineUsage, false;
        }
    }
    return call.runner.start_engine(std::string(w[0]), profile, seed, error);
}

bool cmd_on(const CommandCall& call, std::string_view args, std::string& error) {
    std::string_view line;
    const std::string name(first_word(args, line));
    // "on b step 1" gives the name "b" and the line "step 1"; a name with no command after it is
    // refused.
    if (name.empty() || line.empty()) return error = "on NAME COMMAND...", false;
    NamedEngine* at = call.runner.engine_named(name);
    if (!at) {
        std::string names;
        for (const auto& e : call.runner.engines())
            names += (names.empty() ? "" : ", ") + e->name;
        return error = "no engine \"" + name + "\" (engines: " + names + ")", false;
    }
    if (!call.runner.dispatch(*at, line, true, error))
        return error = "on " + name + ": " + error, false;
    return true;
}

}  // namespace

void add_engine_commands(CommandTable& table) {
    using Scope = Command::Scope;
    table.add({"engine", kEngineUsage,
               "start another engine on the same data (its own profile: the file, else in "
               "memory; its own seed, else the first's)",
               cmd_engine, Scope::Runner});
    table.add({"on", "on NAME COMMAND...",
               "run one command on that engine (without on: on the first engine, \"a\")", cmd_on,
               Scope::Runner});
    table.add({"help", "help", "this list of commands, as plain text",
               [](const CommandCall& call, std::string_view args, std::string& error) {
                   if (!trim(args).empty()) return error = "help takes nothing", false;
                   std::string text = call.runner.commands().listing();
                   // listing ends each row with a line break; the last is dropped because print
                   // writes a line of its own. back() needs a text that is not empty.
                   if (!text.empty() && text.back() == '\n') text.pop_back();
                   call.print(text);
                   return true;
               },
               Scope::Runner});
}

}  // namespace runner
