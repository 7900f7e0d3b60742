/*
 * Turns the first contact faster than kLandingSpeed into a sound and a reward for the pet held in
 * kocka, then destroys the component. In single player, awake schedules nacteni, which looks the
 * pet up directly. In a room, nacteni starts najitHrace instead, which asks again and again until
 * the room's manager has a local object; a pet that touches this object also takes over kocka. The
 * collision handler uses whatever pet is known by then, and fired_ lets it pay out once.
 */
#include "game/props/spadnutinazem.h"

#include <algorithm>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/services.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/pet/kockaskript.h"
#include "game/profile/level_info.h"
#include "game/props/props_common.h"

namespace game {

namespace {
constexpr float kLandingSpeed = 2.0f;  // m/s; exactly this much is a soft landing
constexpr float kSearchMaxSeconds = 3.0f;
// A repeat interval of 0 would ask every frame forever; a frame or so is as eager as useful.
constexpr float kSearchMinInterval = 1.0f / 60.0f;
}  // namespace

void Spadnutinazem::bind(engine::ClassBinder<Spadnutinazem>& b) {
    b.field("kocka", &Spadnutinazem::kocka)
        .field("tv", &Spadnutinazem::tv)
        .field("done", &Spadnutinazem::done)
        .method("nacteni", &Spadnutinazem::nacteni)
        .method("najitHrace", &Spadnutinazem::najitHrace);
}

void Spadnutinazem::awake() {
    if (services().scenes().active_scene() == levels::kMenu) return;
    invoke("nacteni", float(services().random().range(0, 1)));
}

// A room gets a random first delay and a random interval, each drawn from 0 to 3 s, so objects do
// not all search on the same frame. An interval drawn as 0 becomes 1/60 s. In single player a
// kocka that already resolves is kept.
void Spadnutinazem::nacteni() {
    engine::Random& rnd = services().random();
    if (!props::single_player(services())) {
        const float delay = rnd.range(0.0f, kSearchMaxSeconds);
        const float every = std::max(rnd.range(0.0f, kSearchMaxSeconds), kSearchMinInterval);
        invoke_repeating("najitHrace", delay, every);
        return;
    }
    if (!kocka.get())
        if (kockaskript* pet = props::find_pet(world()))
            kocka = engine::CompRef<kockaskript>(pet->object().id());
}

// Reads the manager's "kocka" field by name through the class database, so this code needs no
// header for that class. Each early return leaves the repeating call running for another try.
void Spadnutinazem::najitHrace() {
    engine::Object* room = world().find_with_tag("Room");
    engine::Component* manager = room ? room->get_component("RoomMultiplayerMenu") : nullptr;
    if (!manager) return;
    const engine::FieldInfo* field = manager->class_info().field("kocka");
    if (!field) return;
    const engine::Value v = field->get(*manager);
    engine::Object* local =
        v.type() == engine::ValueType::Object ? engine::resolve_object(v.get_object()) : nullptr;
    if (!local) return;
    if (kockaskript* pet = local->get_component_in_children<kockaskript>())
        kocka = engine::CompRef<kockaskript>(pet->object().id());
    // The search ends once the local object exists, even if no pet was found among its children;
    // on_collision_enter can still set kocka.
    cancel_invoke("najitHrace");
}

void Spadnutinazem::on_collision_enter(const engine::Collision& c) {
    if (fired_) return;
    const bool single = props::single_player(services());
    // This stands before the speed test so that a gentle touch counts too: a pet brushing the
    // object at 0.5 m/s is remembered, and the later 5 m/s landing on the floor is credited to it.
    if (!single)
        if (kockaskript* pet = props::pet_of(c.other_object()))
            kocka = engine::CompRef<kockaskript>(pet->object().id());
    if (c.impact_speed() <= kLandingSpeed) return;
    fired_ = true;

    if (auto* s = object().get_component<engine::AudioSource>()) s->play();
    const std::string_view reward = tv ? "odmenaTV" : "odmena";
    if (single) {
        // Knocked over before the pet was looked up (the first second of the level): look
        // now rather than lose the landing.
        if (!kocka.get()) nacteni();
        if (kockaskript* pet = kocka.get()) {
            const bool monitor = object().name().rfind("mesh_office_monitor", 0) == 0;
            if (levels::level_info(services().scenes().active_scene()).kind ==
                    levels::SceneKind::Offices &&
                monitor && !done) {
                done = true;
                pet->rozbitMonitor();
            }
            props::credit_pet(*pet, reward);
        }
    } else if (kockaskript* pet = kocka.get()) {
        props::credit_networked_pet(*pet, reward);
    }
    if (tv) {
        // Messages go to this object's own components; SwichStateAi, for one, binds "a1" and
        // startles its figure.
        object().send_message("a1");
        object().send_message("rozbitaTVevent");
    }
    world().destroy(*this);
}

}  // namespace game
