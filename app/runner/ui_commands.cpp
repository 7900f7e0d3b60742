// The interface commands of the runner.
#include "app/runner/ui_commands.h"

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/runner/command_text.h"
#include "app/runner/script_runner.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"

namespace runner {

namespace {

// Each failing return sets the error and then yields false through the comma, so a false result
// comes with its reason. When object_at finds nothing, the reason it wrote is passed on unchanged.
bool cmd_click(const CommandCall& call, std::string_view args, std::string& error) {
    if (trim(args).empty()) return error = "click TARGET", false;
    engine::Object* o = call.targets().object_at(args, error);
    if (!o) return false;
    auto* button = o->get_component<engine::Button>();
    if (!button) return error = "\"" + o->path() + "\" has no button", false;
    // The button itself decides whether the tap counts, and a refusal comes back through the same
    // error string.
    return button->click(error);
}

bool cmd_text(const CommandCall& call, std::string_view args, std::string& error) {
    if (trim(args).empty()) return error = "text TARGET", false;
    engine::Object* o = call.targets().object_at(args, error);
    if (!o) return false;
    // The label is looked for first, so for an object with both a Label and a Button the caption
    // is not reached.
    if (auto* label = o->get_component<engine::Label>()) {
        call.print(json_text(label->text()));
        return true;
    }
    if (auto* button = o->get_component<engine::Button>()) {  // a caption drawn by the button
        call.print(json_text(button->text));
        return true;
    }
    return error = "\"" + o->path() + "\" has no label", false;
}

// The order matters here: the request is placed, one frame runs the interface pass that answers
// it, and only then is the outcome read. If a quit was already requested no frame runs, so no new
// pass answers the request.
bool cmd_gui_click(const CommandCall& call, std::string_view args, std::string& error) {
    const std::string label(trim(args));
    if (label.empty()) return error = "gui-click LABEL", false;
    engine::Engine& engine = call.engine();
    engine.ui().request_gui_click(label);
    // The press needs an interface pass: this engine's frame alone.
    if (!engine.quit_requested()) engine.frame(call.runner.frame_seconds());
    switch (engine.ui().last_gui_click()) {
        case engine::UiSystem::GuiClick::Pressed:
            return true;
        case engine::UiSystem::GuiClick::Disabled:
            return error = "the interface button \"" + label + "\" is disabled", false;
        // Any outcome other than Pressed or Disabled is reported as a missing button.
        default:
            return error = "no interface button \"" + label + "\" in the pass", false;
    }
}

}  // namespace

void add_ui_commands(CommandTable& table) {
    table.add({"click", "click TARGET",
               "tap a widget button as a player would (refused when hidden or disabled)",
               cmd_click});
    table.add({"text", "text TARGET", "a label's text (or a button's caption)", cmd_text});
    table.add({"gui-click", "gui-click LABEL",
               "press the interface button of that label in one more frame of this engine",
               cmd_gui_click});
    table.add({"gui-texts", "gui-texts", "the texts the last interface pass drew",
               [](const CommandCall& call, std::string_view args, std::string& error) {
                   if (!trim(args).empty()) return error = "gui-texts takes nothing", false;
                   nlohmann::json texts = call.engine().ui().gui_texts();
                   // An indent of -1 keeps the array on one line, and ensure_ascii false leaves
                   // accented letters as they are. The replace handler puts U+FFFD where a text is
                   // not valid UTF-8; the default strict handler would throw.
                   call.print(texts.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
                   return true;
               }});
}

}  // namespace runner
