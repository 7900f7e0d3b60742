// The start scene's background load of the menu behind its fill bar.
#include "game/menu/loading.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/sprite.h"
#include "game/profile/level_catalogue.h"

namespace game {

void Loading::bind(engine::ClassBinder<Loading>& b) {
    b.field("loadingUI", &Loading::loadingUI).property("progress", &Loading::progress);
}

float Loading::progress() const {
    return async ? async->progress : 0.0f;
}

void Loading::start() {
    start_routine(load_menu());
}

void Loading::update() {
    if (!async) return;
    // Built is full: the frame before the menu takes over must not fall back.
    if (engine::Sprite* s = loadingUI.get())
        s->set_fill_amount(async->ready ? 1.0f : async->progress);
}

engine::Routine Loading::load_menu() {
    async = services().scenes().load_async(levels::kMenu);
    // The menu replaces this scene at the end of the frame after it is built: the line and
    // the full bar still get out.
    while (!async->ready && !async->done)
        co_await engine::next_frame();
    if (engine::Sprite* s = loadingUI.get())
        s->set_fill_amount(async->ready ? 1.0f : async->progress);
    if (!async->failed) engine::Log::write("Loading complete");
}

}  // namespace game
