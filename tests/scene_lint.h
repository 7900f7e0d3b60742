// SceneLint: loads scenes of the catalogue and checks what play relies on but no load refuses:
// every object the quests recognise can be reached (a carpet is a trigger, a vase a falling
// body), every template a prop names exists, and every real level has enough of each kind for
// every quest of its set. Levels whose interface is not wired yet are listed as placeholders.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace testkit {

struct LintReport {
    std::vector<std::string> faults;        // "scene: what is wrong"
    std::vector<std::string> placeholders;  // levels still being built
    std::vector<std::string> levels;        // levels whose quests were counted
};

// Checks one scene of the engine's catalogue, adding to `report`.
void lint_scene(engine::Engine& engine, std::string_view scene, LintReport& report);
// Every scene of the catalogue.
LintReport lint_catalogue(engine::Engine& engine);

}  // namespace testkit
