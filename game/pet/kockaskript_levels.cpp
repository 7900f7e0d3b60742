// The pet's scene flow: the next level of the chain, loading a scene from a level, and the way
// back to the menu.
#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/scene/scene_manager.h"
#include "game/pet/kockaskript.h"
#include "game/profile/level_catalogue.h"

namespace game {

void kockaskript::NextLevel() {
    const std::string_view next = levels::next_scene(services().scenes().active_scene());
    if (next.empty()) return;
    start_routine(PlayLoading(std::string(next)));
}

engine::Routine kockaskript::PlayLoading(std::string NameLevel) {
    auto load = services().scenes().load_async(NameLevel);
    // Built scenes replace this one at the end of the next frame, so the line still gets out.
    while (!load->ready && !load->done)
        co_await engine::next_frame();
    if (!load->failed) engine::Log::write("load done");
}

void kockaskript::tomenu() {
    services().scenes().load_async(levels::kMenu);
}

}  // namespace game
