/*
 * Switches partikly on, applies the damaged look and schedules konec to switch partikly off again.
 * The object's name alone decides which of two courses funkce takes, and the printer's course
 * overwrites that name, so the test has to come before the rename.
 */
#include "game/props/voda_nadrz.h"

#include <string_view>

#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"

namespace game {

namespace {
constexpr float kPrinterSmokes = 20.0f, kCoolerSprays = 7.0f;  // s
}  // namespace

void vodaNadrz::bind(engine::ClassBinder<vodaNadrz>& b) {
    b.field("partikly", &vodaNadrz::partikly)
        .field("burnMat", &vodaNadrz::burnMat)
        .field("bottle", &vodaNadrz::bottle)
        .method("funkce", &vodaNadrz::funkce)
        .method("konec", &vodaNadrz::konec);
}

void vodaNadrz::funkce() {
    engine::Object& self = object();
    // The scratch renamed the printer "xx"; nothing else here starts with it.
    if (std::string_view(self.name()).starts_with("xx")) {
        // An assigned bottle takes the material first; without one it falls to the renderer on
        // this object.
        damaged_look(bottle ? bottle.get() : self.get_component<engine::MeshRenderer>());
        if (engine::Object* p = partikly.get()) p->set_active(true);
        self.set_name("tiskarnaKonec");
        invoke("konec", kPrinterSmokes);
        return;
    }
    if (engine::Object* p = partikly.get()) p->set_active(true);
    if (auto* box = self.get_component<engine::BoxCollider>()) box->set_enabled(false);
    // No fallback here: without a bottle, null is passed on and the look stays as it is.
    damaged_look(bottle.get());
    invoke("konec", kCoolerSprays);
}

void vodaNadrz::konec() {
    if (engine::Object* p = partikly.get()) p->set_active(false);
}

// Accepts a null renderer, and an empty burnMat means no change, so callers need not check either.
void vodaNadrz::damaged_look(engine::MeshRenderer* on) {
    if (on && !burnMat.empty()) on->set_material(burnMat);
}

}  // namespace game
