#include "game/props/balonek_bum.h"

#include <glm/vec3.hpp>

#include "engine/anim/legacy_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "game/props/props_common.h"

namespace game {

namespace {
constexpr float kFloatAwaySeconds = 10.0f;
constexpr float kRisePerSecond = 1.0f;  // m
// How long a balloon stays away. A popped one in a single-player level never returns: the
// level counts each pop once.
constexpr float kPoppedBackInRoom = 25.0f;
constexpr float kFlownBackSingle = 120.0f, kFlownBackInRoom = 35.0f;
constexpr const char* kTag = "Balonek";
}  // namespace

void balonekBum::bind(engine::ClassBinder<balonekBum>& b) {
    b.field("skryt", &balonekBum::skryt)
        .field("vybuch", &balonekBum::vybuch)
        .field("leti", &balonekBum::leti)
        .method("vybuchh", &balonekBum::vybuchh)
        .method("uleti", &balonekBum::uleti)
        .method("hide", &balonekBum::hide)
        .method("Unhide", &balonekBum::Unhide);
}

void balonekBum::vybuchh() {
    // Burst while floating off: it is gone, not coming back from the float.
    leti = false;
    cancel_invoke("hide");
    object().set_tag("Untagged");
    if (engine::Object* s = skryt.get()) s->set_active(false);
    if (engine::Object* v = vybuch.get()) v->set_active(true);
    if (auto* a = object().get_component<engine::AudioSource>()) a->play();
    if (props::game_type(services()) == 0) invoke("Unhide", kPoppedBackInRoom);
}

void balonekBum::uleti() {
    // Already burst (the string and the balloon met in one jump): nothing left to float off.
    if (object().compare_tag("Untagged")) return;
    leti = true;
    invoke("hide", kFloatAwaySeconds);
}

void balonekBum::update() {
    if (!leti) return;
    if (engine::Object* s = skryt.get())
        s->translate(glm::vec3(0.0f, kRisePerSecond * services().time().delta(), 0.0f));
    stop_swaying();
}

void balonekBum::hide() {
    object().set_tag("Untagged");
    leti = false;
    if (engine::Object* s = skryt.get()) {
        s->set_active(false);
        if (s->parent() != &object()) s->set_parent(&object(), false);
        s->set_local_position(glm::vec3(0.0f));
    }
    invoke("Unhide", props::game_type(services()) != 0 ? kFlownBackSingle : kFlownBackInRoom);
}

void balonekBum::Unhide() {
    stop_swaying();
    object().set_tag(kTag);
    if (engine::Object* s = skryt.get()) s->set_active(true);
}

void balonekBum::stop_swaying() {
    if (auto* a = object().get_component<engine::LegacyAnimation>()) a->set_enabled(false);
}

}  // namespace game
