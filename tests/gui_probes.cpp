// The interface test components.
#include "gui_probes.h"

#include "engine/core/class_db.h"
#include "engine/ui/gui.h"

namespace probe {

// Ties each name string to a member, so code that knows only the names can read the counters and
// call the operations; a renamed string breaks those callers even though this still compiles.
void PetControls::bind(engine::ClassBinder<PetControls>& b) {
    b.field("charges", &PetControls::charges)
        .field("jumps", &PetControls::jumps)
        .field("pauses", &PetControls::pauses)
        .field("scratches", &PetControls::scratches)
        .field("last_amount", &PetControls::last_amount)
        .field("last_word", &PetControls::last_word)
        .method("zacatekSkok", &PetControls::zacatekSkok)
        .method("skok", &PetControls::skok)
        .method("pause", &PetControls::pause)
        .method("scratch", &PetControls::scratch)
        .field("sound_changes", &PetControls::sound_changes)
        .field("sound_on", &PetControls::sound_on)
        .method("say", &PetControls::say)
        .method("sound", &PetControls::sound);
}

// The scroll position is left out of the binding, so it cannot be reached by name; only the
// drawing code here updates it.
void LobbyProbe::bind(engine::ClassBinder<LobbyProbe>& b) {
    b.field("player_name", &LobbyProbe::player_name)
        .field("room_name", &LobbyProbe::room_name)
        .field("max_chars", &LobbyProbe::max_chars)
        .field("full", &LobbyProbe::full)
        .field("show", &LobbyProbe::show)
        .field("rooms", &LobbyProbe::rooms)
        .field("creates", &LobbyProbe::creates)
        .field("joins", &LobbyProbe::joins)
        .field("joined", &LobbyProbe::joined);
}

void LobbyProbe::on_gui() {
    namespace gui = engine::gui;
    if (!show) return;
    const float w = float(gui::screen_width()), h = float(gui::screen_height());
    // Centred by taking half the window's size from the middle of the screen: at 1280 by 720 its
    // corner is at 340, 110.
    gui::window(
        0, {w / 2 - 300, h / 2 - 250, 600, 500},
        [this](int) {
            gui::begin_horizontal();
            gui::label("PLAYER NAME", gui::width(150));
            gui::text_field(player_name);
            gui::end_horizontal();
            gui::begin_horizontal();
            gui::label("HOUSE NAME", gui::width(150));
            gui::text_field(room_name, {}, max_chars);
            gui::end_horizontal();
            if (gui::button("CREATE HOUSE", gui::size(150, 30))) ++creates;
            // Greys out only the random join: enabling is switched back on right after it,
            // otherwise the room list's buttons would be disabled too while full is set.
            gui::set_enabled(!full);
            if (gui::button("JOIN RANDOM", gui::size(150, 30))) ++joins;
            gui::set_enabled(true);
            // The returned position is kept in the component and passed in again on the next pass;
            // without that the list would not stay scrolled.
            scroll = gui::begin_scroll_view(scroll, gui::height(200));
            if (rooms.empty()) gui::label("NO ROOMS CREATED...");
            for (const std::string& room : rooms) {
                gui::begin_horizontal("box");
                gui::label(room, gui::width(150));
                gui::flexible_space();
                // Every row's button has the same label, so joined records which room was picked.
                // A random join raises the same counter but leaves joined as it was.
                if (gui::button("JOIN", gui::width(150))) {
                    ++joins;
                    joined = room;
                }
                gui::end_horizontal();
            }
            gui::end_scroll_view();
        },
        "LOBBY");
}

void register_gui_probes() {
    // Lasts for the whole process, so each test can call this and the classes are added just once.
    static bool done = false;
    if (done) return;
    done = true;
    auto& db = engine::ClassDb::global();
    db.add<PetControls>("PetControls");
    db.add<GuiScript>("GuiScript");
    db.add<LobbyProbe>("LobbyProbe");
}

}  // namespace probe
