// Parsing and applying the runner's input commands.
#include "app/runner/input_commands.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace runner {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Splits `s` at its last blank: key names may hold blanks ("left shift down").
bool split_last(std::string_view s, std::string_view& head, std::string_view& last) {
    s = trim(s);
    std::size_t blank = s.find_last_of(" \t");
    if (blank == std::string_view::npos) return false;
    head = trim(s.substr(0, blank));
    last = s.substr(blank + 1);
    return !head.empty() && !last.empty();
}

bool cmd_axis(engine::Engine& engine, std::string_view args, std::string& error) {
    std::string_view name, value;
    if (!split_last(args, name, value)) {
        error = "usage: input axis NAME VALUE";
        return false;
    }
    if (value.front() == '+') value.remove_prefix(1);
    float v = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(v)) {
        error = "input axis: \"" + std::string(value) + "\" is not a number";
        return false;
    }
    engine.input().set_axis(name, v);
    return true;
}

bool cmd_key(engine::Engine& engine, std::string_view args, std::string& error) {
    std::string_view name, action;
    if (!split_last(args, name, action) || (action != "down" && action != "up")) {
        error = "usage: input key NAME down|up";
        return false;
    }
    engine::Key key = engine::key_from_name(name);
    if (key == engine::Key::None) {
        error = "input key: unknown key \"" + std::string(name) +
                "\" (names like space, escape, up, w, 1, left shift, mouse 0)";
        return false;
    }
    engine.input().queue_key(key, action == "down");
    return true;
}

}  // namespace

void add_input_commands(ScriptRunner& runner, engine::Engine& engine) {
    runner.add_command("input", [&engine](std::string_view args, std::string& error) {
        args = trim(args);
        std::size_t blank = args.find_first_of(" \t");
        std::string_view sub = args.substr(0, blank);
        std::string_view rest =
            blank == std::string_view::npos ? std::string_view{} : args.substr(blank + 1);
        if (sub == "axis") return cmd_axis(engine, rest, error);
        if (sub == "key") return cmd_key(engine, rest, error);
        error = "usage: input axis NAME VALUE | input key NAME down|up";
        return false;
    });
}

}  // namespace runner
