// The sit-down reaction and its rest.
#include "game/props/change_animation.h"

#include "engine/anim/legacy_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/services.h"

namespace game {

namespace {
// Seconds from a reaction until Pauza lifts the block.
constexpr float kRest = 3.0f;
}  // namespace

void ChangeAnimation::bind(engine::ClassBinder<ChangeAnimation>& b) {
    b.field("Animace", &ChangeAnimation::Animace)
        .field("klip", &ChangeAnimation::klip)
        .field("pauza", &ChangeAnimation::pauza)
        .method("Pauza", &ChangeAnimation::Pauza);
}

// An entry during the rest is dropped, not remembered, so nothing plays for it once the rest is
// over.
void ChangeAnimation::on_trigger_enter(engine::Object& other) {
    if (!other.compare_tag("Player") || pauza) return;
    if (engine::Object* figure = Animace.get()) {
        if (auto* anim = figure->get_component<engine::LegacyAnimation>())
            anim->cross_fade("Sitidle");
        // The empty check matters because the upper bound is size - 1: three clips give bounds 0
        // and 2, no clips would give -1.
        auto* source = figure->get_component<engine::AudioSource>();
        if (source && !klip.empty())
            source->play_one_shot(
                klip[std::size_t(services().random().range(0, int(klip.size()) - 1))]);
    }
    // The rest begins even when Animace resolves to nothing.
    pauza = true;
    invoke("Pauza", kRest);
}

void ChangeAnimation::Pauza() { pauza = false; }

}  // namespace game
