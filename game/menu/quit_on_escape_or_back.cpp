// Quitting goes through the engine, which ends the window loop or the runner's script.
#include "game/menu/quit_on_escape_or_back.h"

#include "engine/core/services.h"
#include "engine/input/input.h"

namespace game {

void QuitOnEscapeOrBack::update() {
    // The key itself, not the back event: a window that answered the back key this frame
    // does not keep the game from quitting.
    if (services().input().key_down(engine::Key::Escape)) services().request_quit();
}

}  // namespace game
