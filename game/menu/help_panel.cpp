// The help window's drawing and its reset button.
#include "game/menu/help_panel.h"

#include "engine/core/services.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/gui.h"

namespace game {

void HelpPanel::bind(engine::ClassBinder<HelpPanel>& b) {
    b.field("show", &HelpPanel::show)
        .field("pet", &HelpPanel::pet)
        .field("resets", &HelpPanel::resets);
}

void HelpPanel::start() {
    // Read once, so the pet must be set by now; otherwise home_ stays at the origin.
    if (engine::Object* p = pet.get()) home_ = p->position();
}

void HelpPanel::update() {
    // The order matters: the key is taken only while the window is open, so a closed window leaves
    // it for others.
    if (show && services().input().take_back()) show = false;
}

void HelpPanel::on_gui() {
    namespace gui = engine::gui;
    if (!show) return;
    // Anchored to the right edge with a 20-unit margin: on a 1280-wide screen it spans 950 to
    // 1260.
    gui::window(
        7, {float(gui::screen_width()) - 330.0f, 90.0f, 310.0f, 190.0f},
        [this](int) {
            gui::label("Stick or WASD / arrows: run");
            gui::label("Hold JUMP or space: charge, let go: jump");
            gui::label("The II button or Escape: pause");
            gui::label("Escape closes this window");
            gui::space(8);
            if (gui::button("BACK TO START", gui::size(200, 34))) {
                // Counts presses, not moves: it goes up even when there is no pet to put back.
                ++resets;
                if (engine::Object* p = pet.get()) services().physics().teleport(*p, home_);
            }
        },
        "BARKHOLLOW");
}

}  // namespace game
