// The runner's core: its engines, the dispatcher every line goes through and the read loop.
#include "app/runner/script_runner.h"

#include <cctype>
#include <system_error>

#include "app/runner/command_text.h"
#include "app/runner/engine_commands.h"
#include "app/runner/input_commands.h"
#include "app/runner/object_commands.h"
#include "app/runner/physics_commands.h"
#include "app/runner/room_commands.h"
#include "app/runner/session_commands.h"
#include "app/runner/ui_commands.h"
#include "engine/prefs/prefs.h"

namespace runner {

namespace {

// Accepts 1 to 32 characters, each a letter, a digit, _ or -; start_engine refuses other names
// before it creates anything.
bool valid_engine_name(std::string_view name) {
    if (name.empty() || name.size() > 32) return false;
    // isalnum is undefined for negative values, and a plain char can be negative for bytes above
    // 127, hence the cast.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

// Where an engine keeps its profile, to tell two engines' files apart; empty: in memory.
std::filesystem::path profile_file(const engine::EngineOptions& o) {
    if (o.memory_profile) return {};
    std::error_code ec;
    // An engine with no profile set counts as using the default file, so naming that same file for
    // another engine is still found to be a clash.
    std::filesystem::path p = o.profile.value_or(engine::Prefs::default_path());
    // weakly_canonical also takes a path that does not exist yet, so two spellings of one file
    // match before either engine has written it. If it fails, the path is compared as given.
    std::filesystem::path canonical = std::filesystem::weakly_canonical(p, ec);
    return ec ? p : canonical;
}

}  // namespace

ScriptRunner::ScriptRunner(engine::Engine& first, std::ostream& out, std::ostream& err)
    : out_(out), err_(err) {
    // The null owner marks an engine that belongs to the caller. This entry stays at the front:
    // execute, run, start_engine and the stepping methods read engines_.front() without checking
    // for an empty list.
    engines_.push_back(std::make_unique<NamedEngine>("a", first, nullptr, 0));
    // Every command group registers its rows here and nowhere else; `help` lists them in this
    // order.
    add_session_commands(commands_);
    add_object_commands(commands_);
    add_input_commands(commands_);
    add_physics_commands(commands_);
    add_ui_commands(commands_);
    add_engine_commands(commands_);
    add_room_commands(commands_);
}

// The loop is explicit because a vector does not promise the order in which it destroys its
// elements.
ScriptRunner::~ScriptRunner() {
    // Later engines go first, the given one stays with its owner.
    while (!engines_.empty())
        engines_.pop_back();
}

// Flushes after each answer, so a program reading the output through a pipe gets it before the
// next command runs.
void ScriptRunner::print(const std::string& text) {
    out_ << text << '\n';
    out_.flush();
}

NamedEngine* ScriptRunner::engine_named(std::string_view name) const {
    for (const auto& e : engines_)
        if (e->name == name) return e.get();
    return nullptr;
}

// Every check comes before the engine is made, so a refusal leaves engines_ as it was. The returns
// use the comma operator: they set error, then yield false.
bool ScriptRunner::start_engine(const std::string& name,
                                const std::optional<std::filesystem::path>& profile,
                                std::optional<uint64_t> seed, std::string& error) {
    if (!valid_engine_name(name))
        return error = "engine: \"" + name + "\" is not a name (letters, digits, _ and -)", false;
    if (engine_named(name)) return error = "there is already an engine \"" + name + "\"", false;
    engine::Engine& first = engines_.front()->engine;
    engine::EngineOptions options = first.options();
    // The copied options still carry the first engine's profile, so it is cleared; without a
    // `profile` argument the new engine keeps its own in memory.
    options.profile.reset();
    options.memory_profile = !profile;
    if (profile) {
        options.profile = *profile;
        const std::filesystem::path mine = profile_file(options);
        for (const auto& e : engines_)
            if (profile_file(e->engine.options()) == mine)
                return error = "engine " + name + ": the profile " + profile->string() +
                               " is engine " + e->name + "'s",
                       false;
    }
    if (seed) options.seed = *seed;
    // Each engine keeps its own log; this one's is read from its first line.
    const std::size_t log_from = 0;
    auto made = std::make_unique<engine::Engine>(options);
    made->quality().set_level(first.quality().level());
    // The reference is taken before the move below empties `made`. It stays valid when engines_
    // grows, because the engine itself lives on the heap.
    engine::Engine& ref = *made;
    engines_.push_back(std::make_unique<NamedEngine>(name, ref, std::move(made), log_from));
    return true;
}

void ScriptRunner::step_all(int64_t count) {
    engine::Engine& first = engines_.front()->engine;
    // The first engine's quit is checked only between rounds. If it quits in round 5 of 10, the
    // engines after it still run round 5, and then the loop ends.
    for (int64_t i = 0; i < count && !first.quit_requested(); ++i)
        for (const auto& e : engines_)
            if (!e->engine.quit_requested()) e->engine.frame(dt_);
}

void ScriptRunner::step_until(engine::Engine& clock, int64_t until_us) {
    const engine::Engine& first = engines_.front()->engine;
    // The time is tested before each round, so the clock may pass the target by part of a frame:
    // with frames of 0.01 s and a target 25000 us away, three rounds run. An engine that quit is
    // no longer stepped and its time would stand still, so without the last test the loop might
    // not end.
    while (clock.time().unscaled_time_us() < until_us && !first.quit_requested() &&
           !clock.quit_requested())
        step_all(1);
}

bool ScriptRunner::dispatch(NamedEngine& at, std::string_view line, bool via_on,
                            std::string& error) {
    std::string_view args;
    std::string_view name = first_word(line, args);
    // A blank line, or one that held only a comment, counts as success.
    if (name.empty()) return true;
    const Command* command = commands_.find(name);
    if (!command) return error = "unknown command \"" + std::string(name) + "\"", false;
    if (via_on && command->scope == Command::Scope::Runner)
        return error = "\"" + std::string(name) + "\" is for the whole script, not for one engine",
               false;
    return command->run(CommandCall{*this, at}, args, error);
}

bool ScriptRunner::execute(std::string_view line, std::string& error) {
    return dispatch(*engines_.front(), strip_comment(line), false, error);
}

int ScriptRunner::run(std::istream& in) {
    const engine::Engine& first = engines_.front()->engine;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string error;
        // A failure is looked at before the quit request, so a command that fails gives status 2
        // even if the first engine has asked to quit.
        if (!execute(line, error)) {
            err_ << "line " << number << ": " << error << std::endl;
            return 2;
        }
        if (first.quit_requested()) break;
    }
    return 0;
}

}  // namespace runner
