// Parsing and applying the runner's input commands.
#include "app/runner/input_commands.h"

#include <string>
#include <string_view>

#include "app/runner/command_text.h"

namespace runner {

namespace {

// Turns the text after `input` into calls on the engine's input: an axis is set directly, while
// keys, mouse motion and wheel turns are queued. The handler takes off the first word and gives
// the rest to the function for it. Each function parses its whole text before touching the engine,
// so a refused line changes nothing. Axis and key names may hold blanks, since the value or action
// is cut off at the end.
bool cmd_axis(engine::Engine& engine, std::string_view args, std::string& error) {
    std::string_view name, value;
    if (!split_last(args, name, value)) {
        error = "usage: input axis NAME VALUE";
        return false;
    }
    float v = 0;
    if (!parse_float(value, v)) {
        error = "input axis: \"" + std::string(value) + "\" is not a number";
        return false;
    }
    engine.input().set_axis(name, v);
    return true;
}

bool cmd_key(engine::Engine& engine, std::string_view args, std::string& error) {
    std::string_view name, action;
    // "left shift down" gives the name "left shift" and the action "down". The action is compared
    // only after the split succeeded, and exactly, so "Down" is refused.
    if (!split_last(args, name, action) || (action != "down" && action != "up")) {
        error = "usage: input key NAME down|up";
        return false;
    }
    engine::Key key = engine::key_from_name(name);
    // None is how key_from_name reports an unknown name, so it must not reach the queue.
    if (key == engine::Key::None) {
        error = "input key: unknown key \"" + std::string(name) +
                "\" (names like space, escape, up, w, 1, left shift, mouse 0)";
        return false;
    }
    engine.input().queue_key(key, action == "down");
    return true;
}

// The mouse moved by DX DY pixels (y down) before the next frame.
bool cmd_mouse(engine::Engine& engine, std::string_view args, std::string& error) {
    std::string_view dx_text, dy_text;
    float dx = 0, dy = 0;
    // "10 -4" moves 10 right and 4 up. For "1 2 3" the first part is "1 2", which is no number, so
    // the line is refused.
    if (!split_last(args, dx_text, dy_text) || !parse_float(dx_text, dx) ||
        !parse_float(dy_text, dy)) {
        error = "usage: input mouse DX DY (pixels)";
        return false;
    }
    engine.input().queue_mouse_motion(dx, dy);
    return true;
}

bool cmd_scroll(engine::Engine& engine, std::string_view args, std::string& error) {
    float notches = 0;
    // The whole text must be one number: "-0.5" and "+1" pass, "1 2" does not.
    if (!parse_float(args, notches)) {
        error = "usage: input scroll NOTCHES";
        return false;
    }
    engine.input().queue_scroll(notches);
    return true;
}

}  // namespace

void add_input_commands(CommandTable& table) {
    // No scope is given, so the row keeps the default Engine scope and acts on the engine the line
    // is on.
    table.add({"input",
               "input axis NAME VALUE, input key NAME down|up, input mouse DX DY, "
               "input scroll NOTCHES",
               "set an input axis; press or release a key; move the mouse (pixels, y down) or "
               "turn its wheel (all seen in the next frame)",
               [](const CommandCall& call, std::string_view args, std::string& error) {
                   std::string_view rest;
                   // A bare `input` leaves sub empty, matches no branch and ends in the usage
                   // below.
                   std::string_view sub = first_word(args, rest);
                   if (sub == "axis") return cmd_axis(call.engine(), rest, error);
                   if (sub == "key") return cmd_key(call.engine(), rest, error);
                   if (sub == "mouse") return cmd_mouse(call.engine(), rest, error);
                   if (sub == "scroll") return cmd_scroll(call.engine(), rest, error);
                   error =
                       "usage: input axis NAME VALUE | input key NAME down|up | "
                       "input mouse DX DY | input scroll NOTCHES";
                   return false;
               }});
}

}  // namespace runner
