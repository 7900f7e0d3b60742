#include "game/props/burn_effect.h"

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"

namespace game {

namespace {
constexpr float kScorchAfter = 3.0f;  // s after the candle touches
}  // namespace

void BurnEffect::bind(engine::ClassBinder<BurnEffect>& b) {
    b.field("burnMat", &BurnEffect::burnMat).method("BurnEffectevent", &BurnEffect::BurnEffectevent);
}

// Every entry schedules its own scorch: a candle nudged in and out twice scorches twice.
void BurnEffect::on_trigger_enter(engine::Object& other) {
    if (other.compare_tag("svicka")) invoke("BurnEffectevent", kScorchAfter);
}

void BurnEffect::BurnEffectevent() {
    if (burnMat.empty()) return;
    if (auto* own = object().get_component<engine::MeshRenderer>()) own->set_material(burnMat);
}

}  // namespace game
