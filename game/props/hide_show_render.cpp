/*
 * Switches a listed set of renderers on at the first stay report from an object tagged "Player"
 * and off when one leaves, with Enter holding back the repeated stay reports in between.
 */
#include "game/props/hide_show_render.h"

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"

namespace game {

void HideShowRender::bind(engine::ClassBinder<HideShowRender>& b) {
    b.field("renderers", &HideShowRender::renderers).field("Enter", &HideShowRender::Enter);
}

void HideShowRender::on_trigger_stay(engine::Object& other) {
    if (Enter || !other.compare_tag("Player")) return;
    Enter = true;
    show(true);
}

void HideShowRender::on_trigger_exit(engine::Object& other) {
    if (!other.compare_tag("Player")) return;
    Enter = false;
    show(false);
}

// Entries that no longer resolve to a renderer are skipped.
void HideShowRender::show(bool on) {
    for (const auto& r : renderers)
        if (engine::MeshRenderer* m = r.get()) m->set_enabled(on);
}

}  // namespace game
