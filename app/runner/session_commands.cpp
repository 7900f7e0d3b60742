// Seeds, frame time, scene loads, frames, the engine's answers about itself and its profile.
#include "app/runner/session_commands.h"

#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/runner/command_text.h"
#include "app/runner/script_runner.h"
#include "engine/core/log_buffer.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"

namespace runner {

namespace {

using Scope = Command::Scope;

// One microsecond: the game clock's step.
constexpr double kMinFrameSeconds = 1e-6;

// Turns the duration into an absolute end time on this engine's unscaled clock, then lets
// step_until move every engine until that clock gets there.
bool cmd_run(const CommandCall& call, std::string_view args, std::string& error) {
    double s;
    if (!parse_seconds(args, s) || s < 0) return error = "run SECONDS", false;
    engine::Engine& clock = call.engine();
    const int64_t now = clock.time().unscaled_time_us();
    // The end must fit the microsecond clock (with room for the last frame's step).
    const double room_us = double(INT64_MAX - now) - 11e6;
    // Written as a negated "less than" so that a NaN, which would slip past the s < 0 test, is
    // refused as well. The 11 seconds held back exceed the longest frame dt allows, 10 seconds, so
    // overshooting the end cannot overflow the clock.
    if (!(s * 1e6 < room_us))
        return error = "run SECONDS: " + std::string(trim(args)) +
                       " seconds do not fit the game clock (at most " +
                       std::to_string(int64_t(room_us / 1e6)) + ")",
               false;
    // A quit may end the frames early; the command still counts as having run.
    call.runner.step_until(clock, now + engine::seconds_to_us(s));
    return true;
}

// Splits off the operation, then the key, then for set the type; whatever remains is the value.
// Only get prints an answer.
bool cmd_pref(const CommandCall& call, std::string_view args, std::string& error) {
    std::string_view rest;
    std::string_view op = first_word(args, rest);
    engine::Prefs& prefs = call.engine().prefs();
    if (op == "get" || op == "del") {
        std::string_view key_rest;
        std::string key(first_word(rest, key_rest));
        // get and del take exactly one word, so a key with a blank in it is refused, not cut
        // short.
        if (key.empty() || !key_rest.empty())
            return error = "pref " + std::string(op) + " KEY", false;
        if (op == "del") {
            prefs.delete_key(key);
            return true;
        }
        // The stored type picks both the getter and the form of the answer: digits for an int,
        // float_text for a float, a quoted JSON string otherwise. A missing key has no type and
        // prints null.
        auto type = prefs.type_of(key);
        if (!type)
            call.print("null");
        else if (*type == engine::Prefs::Type::Int)
            call.print(std::to_string(prefs.get_int(key)));
        else if (*type == engine::Prefs::Type::Float)
            call.print(float_text(prefs.get_float(key)));
        else
            call.print(json_text(prefs.get_string(key)));
        return true;
    }
    if (op == "set") {
        std::string_view after_key, after_type;
        std::string key(first_word(rest, after_key));
        std::string_view type = first_word(after_key, after_type);
        // The value is the rest of the line as written (for strings, spaces included).
        std::string_view value = after_type;
        // Only the key and the type are required here. An empty value goes on to the branch of its
        // type, and the string branch stores it as it is.
        if (key.empty() || type.empty())
            return error = "pref set KEY int|float|string VALUE", false;
        if (type == "int") {
            int64_t v;
            // Parsed as 64 bits and checked before narrowing, so 2147483648 is reported as an
            // error and does not wrap to a negative number.
            if (!parse_int(trim(value), v) || v < INT32_MIN || v > INT32_MAX)
                return error = "not a 32-bit integer: " + std::string(value), false;
            prefs.set_int(key, int32_t(v));
        } else if (type == "float") {
            // Read as a double first: 1e39 is a valid double but lies above the largest float,
            // about 3.4e38, so the finite check below refuses it.
            double v;
            if (!parse_seconds(trim(value), v))
                return error = "not a number: " + std::string(value), false;
            // Would read back as null, like a missing key.
            if (!std::isfinite(float(v)))
                return error = "outside the float range: " + std::string(value), false;
            prefs.set_float(key, float(v));
        } else if (type == "string") {
            // Not trimmed, unlike the two number types, because blanks can be part of a string.
            prefs.set_string(key, value);
        } else {
            return error = "pref set: the type is int, float or string, not " + std::string(type),
                   false;
        }
        return true;
    }
    // Reached when the operation is missing or is none of the three.
    return error = "pref get|set|del", false;
}

}  // namespace

// Each row gives the name, the usage, the help text and the function to run. Only dt adds
// Scope::Runner: the frame time is shared by all engines, so dispatch refuses it behind `on`.
void add_session_commands(CommandTable& table) {
    table.add({"seed", "seed N", "reseed this engine's random generator",
               [](const CommandCall& call, std::string_view args, std::string& error) {
                   int64_t n;
                   if (!parse_int(args, n)) return error = "seed N", false;
                   // A negative N is accepted and wraps: -1 becomes 18446744073709551615.
                   // Different N therefore still give different seeds.
                   call.engine().random().seed_with(uint64_t(n));
                   return true;
               }});
    table.add({"dt", "dt SECONDS",
               "frame time of later frames, every engine's (default 1/60; 0.000001 to 10)",
               [](const CommandCall& call, std::string_view args, std::string& error) {
                   double s;
                   // The clock counts whole microseconds: a shorter frame would never move it.
                   if (!parse_seconds(args, s) || s < kMinFrameSeconds || s > 10)
                       return error = "dt SECONDS (from 0.000001 to 10)", false;
                   // step_all and load read this value when they run, so it applies from the next
                   // frame on and changes nothing already simulated.
                   call.runner.set_frame_seconds(s);
                   return true;
               },
               Scope::Runner});
    table.add({"load", "load SCENE", "load a scene of the catalogue, then run one frame of it",
               [](const CommandCall& call, std::string_view args, std::string& error) {
                   engine::Engine& e = call.engine();
                   // The whole argument text is the scene name, blanks included. On failure load
                   // is handed the error text to fill, and no frame runs.
                   if (!e.scenes().load(std::string(args), &error)) return false;
                   // Only this engine's frame: loading one engine does not move the others.
                   if (!e.quit_requested()) e.frame(call.runner.frame_seconds());
                   return true;
               }});
    table.add({"frames", "frames N", "run N frames of every engine",
               [](const CommandCall& call, std::string_view args, std::string& error) {
                   int64_t n;
                   if (!parse_int(args, n) || n < 0) return error = "frames N (0 or more)", false;
                   // Steps every engine even when the line was sent to one with `on`; that choice
                   // matters for run, where it picks the clock.
                   call.runner.step_all(n);
                   return true;
               }});
    table.add({"run", "run SECONDS",
               "run frames of every engine until this engine's real time has run that long",
               cmd_run});
    table.add({"pref", "pref get|del KEY, pref set KEY int|float|string VALUE",
               "read (null when missing), delete or write a key of this engine's profile",
               cmd_pref});
    table.add({"scene", "scene", "the active scene",
               [](const CommandCall& call, std::string_view, std::string&) {
                   call.print(json_text(call.engine().scenes().active_scene()));
                   return true;
               }});
    table.add({"log", "log", "the log lines since the last log on this engine",
               [](const CommandCall& call, std::string_view, std::string&) {
                   engine::LogBuffer& own = call.engine().log();
                   std::vector<std::string> lines = own.since(call.at.log_cursor);
                   // Moved only after the lines were fetched, or they would be skipped. If the
                   // cursor was 3 and the count is 5, it becomes 5 and the next log starts there.
                   // The cursor belongs to the NamedEngine, so reading one engine's log leaves the
                   // others' unread lines alone.
                   call.at.log_cursor = own.count();
                   // An indent of -1 keeps the array on one line, as each answer must be. The
                   // replace handler substitutes bytes that are not valid UTF-8; the default
                   // handler would throw on them.
                   call.print(nlohmann::json(lines).dump(-1, ' ', false,
                                                         nlohmann::json::error_handler_t::replace));
                   return true;
               }});
    table.add({"timescale", "timescale", "the time scale",
               [](const CommandCall& call, std::string_view, std::string&) {
                   call.print(float_text(call.engine().time().time_scale()));
                   return true;
               }});
}

}  // namespace runner
