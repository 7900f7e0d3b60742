// The interface commands of the runner.
#include "app/runner/ui_commands.h"

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace runner {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::string json_text(std::string_view s) {
    // Broken UTF-8 in a label must not stop the script: it prints replaced.
    return nlohmann::json(std::string(s))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void add_ui_commands(ScriptRunner& runner, engine::Engine& engine) {
    runner.add_command("click", [&runner](std::string_view args, std::string& error) {
        if (trim(args).empty()) return error = "click TARGET", false;
        engine::Object* o = runner.object_at(args, error);
        if (!o) return false;
        auto* button = o->get_component<engine::Button>();
        if (!button) return error = "\"" + o->path() + "\" has no button", false;
        return button->click(error);
    });

    runner.add_command("text", [&runner](std::string_view args, std::string& error) {
        if (trim(args).empty()) return error = "text TARGET", false;
        engine::Object* o = runner.object_at(args, error);
        if (!o) return false;
        if (auto* label = o->get_component<engine::Label>()) {
            runner.print(json_text(label->text()));
            return true;
        }
        if (auto* button = o->get_component<engine::Button>()) {  // a caption drawn by the button
            runner.print(json_text(button->text));
            return true;
        }
        return error = "\"" + o->path() + "\" has no label", false;
    });

    runner.add_command("gui-click", [&runner, &engine](std::string_view args, std::string& error) {
        const std::string label(trim(args));
        if (label.empty()) return error = "gui-click LABEL", false;
        engine.ui().request_gui_click(label);
        if (!engine.quit_requested()) engine.frame(runner.frame_seconds());
        switch (engine.ui().last_gui_click()) {
            case engine::UiSystem::GuiClick::Pressed:
                return true;
            case engine::UiSystem::GuiClick::Disabled:
                return error = "the interface button \"" + label + "\" is disabled", false;
            default:
                return error = "no interface button \"" + label + "\" in the pass", false;
        }
    });

    runner.add_command("gui-texts", [&runner, &engine](std::string_view args, std::string& error) {
        if (!trim(args).empty()) return error = "gui-texts takes nothing", false;
        nlohmann::json texts = engine.ui().gui_texts();
        runner.print(texts.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        return true;
    });
}

}  // namespace runner
