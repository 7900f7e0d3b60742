// The development aid's keys.
#include "game/menu/screenshots.h"

#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/input/input.h"

namespace game {

// Holding Space logs again on every frame, because key reports a held key; key_down reports only
// the press, so counter rises once.
void screenshots::update() {
    const engine::Input& in = services().input();
    if (in.key(engine::Key::Space)) engine::Log::write("space");
    if (in.key_down(engine::Key::G)) {
        engine::Log::write("aa");
        ++counter;
    }
}

}  // namespace game
