// The one-shot button: the animator waits switched off until the press.
#include "game/menu/play_anim_on_ui_button.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace game {

void play_anim_on_ui_button::bind(engine::ClassBinder<play_anim_on_ui_button>& b) {
    b.field("Text", &play_anim_on_ui_button::Text)
        .field("ani", &play_anim_on_ui_button::ani)
        .field("yourcanvas", &play_anim_on_ui_button::yourcanvas)
        .method("Press", &play_anim_on_ui_button::Press)
        // Only Press schedules it; bound so that a delayed call can name it.
        .method("play_anim_on_ui_button_drop", &play_anim_on_ui_button::drop_button);
}

void play_anim_on_ui_button::start() {
    if (engine::Animator* a = ani.get()) a->set_enabled(false);
    if (engine::Canvas* c = yourcanvas.get()) c->set_enabled(true);
}

void play_anim_on_ui_button::Press() {
    if (engine::Button* b = Text.get()) b->set_enabled(true);
    if (engine::Animator* a = ani.get()) a->set_enabled(true);
    // A delayed call, not a routine: hiding the panel meanwhile must not save the button.
    invoke("play_anim_on_ui_button_drop", kButtonLifeAfterPress);
    if (engine::Canvas* c = yourcanvas.get()) c->set_enabled(true);
}

void play_anim_on_ui_button::drop_button() {
    if (engine::Button* b = Text.get()) world().destroy(*b);
}

}  // namespace game
