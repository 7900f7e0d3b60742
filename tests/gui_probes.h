// Components for the interface tests: the pet-side operations the HUD buttons call, a
// component that draws whatever a test hands it each interface pass, and a small lobby
// window for the runner's immediate-mode commands.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/class_db.h"
#include "engine/core/component.h"

namespace probe {

// What the pet's buttons reach: the jump charges while held and jumps on release.
class PetControls : public engine::Component {
  public:
    int charges = 0, jumps = 0, pauses = 0, scratches = 0, last_amount = 0;
    std::string last_word;

    void zacatekSkok() { ++charges; }
    void skok() { ++jumps; }
    void pause() { ++pauses; }
    void scratch(int amount) {
        ++scratches;
        last_amount = amount;
    }
    void say(std::string w) { last_word = std::move(w); }
    int sound_changes = 0;
    bool sound_on = false;
    void sound(bool on) {
        ++sound_changes;
        sound_on = on;
    }

    static void bind(engine::ClassBinder<PetControls>& b);
};

// Runs `draw` in every interface pass (tests set it in code).
class GuiScript : public engine::Component {
  public:
    std::function<void()> draw;
    int passes = 0;
    void on_gui() override {
        ++passes;
        if (draw) draw();
    }
};

// A lobby window: name fields, a create button, a join-random button that is disabled while
// `full`, and a scrolled list of rooms each with a join button.
class LobbyProbe : public engine::Component {
  public:
    std::string player_name = "DOG 7";
    std::string room_name = "myRoom";
    int max_chars = 15;  // of the room name
    bool full = true;
    bool show = true;
    std::vector<std::string> rooms;
    int creates = 0, joins = 0;
    std::string joined;
    glm::vec2 scroll{0.0f};

    void on_gui() override;
    static void bind(engine::ClassBinder<LobbyProbe>& b);
};

void register_gui_probes();

}  // namespace probe
