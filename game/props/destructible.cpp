/*
 * Turns collisions into breakage. One second after awake, nacteni looks up the body and, in
 * single-player, the pet; in a room each touch by a pet replaces the one to credit. A hit faster
 * than kBreakSpeed stores dir and calls Fracture, which credits the pet and swaps the item for a
 * copy, while a gnome touched by the player can also go through shatter_gnome. Both paths share
 * frac as their once-only latch, and dir must be set before spawn_copy because it drives the
 * shards.
 */
#include "game/props/destructible.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/services.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_manager.h"
#include "game/pet/kockaskript.h"
#include "game/profile/level_info.h"
#include "game/props/props_common.h"
#include "game/props/shard_life.h"

namespace game {

namespace {
constexpr float kSettleSeconds = 1.0f;  // the level's objects have landed by then
constexpr float kBreakSpeed = 3.0f;     // m/s; exactly this much does not break anything
constexpr float kShardPhysicsSeconds = 3.0f;

void collect_bodies(engine::Object& o, std::vector<engine::Rigidbody*>& out) {
    engine::for_each_in_tree(o, [&](engine::Object& n) {
        for (engine::Rigidbody* b : n.get_components<engine::Rigidbody>())
            out.push_back(b);
    });
}
}  // namespace

void Destructible::bind(engine::ClassBinder<Destructible>& b) {
    b.field("fracturedPrefab", &Destructible::fracturedPrefab)
        .field("kocka", &Destructible::kocka)
        .field("removeShards", &Destructible::removeShards)
        .field("breakSound", &Destructible::breakSound)
        .field("frac", &Destructible::frac)
        .field("Vaza", &Destructible::Vaza)
        .field("ukol", &Destructible::ukol)
        .field("rb", &Destructible::rb)
        .field("dir", &Destructible::dir)
        .field("trpaslik", &Destructible::trpaslik)
        .method("nacteni", &Destructible::nacteni)
        .method("Fracture", &Destructible::Fracture);
}

void Destructible::awake() {
    invoke("nacteni", kSettleSeconds);
}

void Destructible::nacteni() {
    // A pet that is already set is kept.
    if (props::single_player(services()) && !kocka.get())
        if (kockaskript* pet = props::find_pet(world()))
            kocka = engine::CompRef<kockaskript>(pet->object().id());
    if (object().get_component<engine::Rigidbody>())
        rb = engine::CompRef<engine::Rigidbody>(object().id());
}

// In a room the last pet that touched the item gets the points.
void Destructible::take_pet_in_room(engine::Object& other) {
    if (props::single_player(services())) return;
    if (kockaskript* pet = props::pet_of(&other))
        kocka = engine::CompRef<kockaskript>(pet->object().id());
}

void Destructible::on_trigger_enter(engine::Object& other) {
    take_pet_in_room(other);
}

void Destructible::on_collision_enter(const engine::Collision& c) {
    engine::Object* other = c.other_object();
    if (other) take_pet_in_room(*other);
    if (c.impact_speed() > kBreakSpeed) {
        dir = c.relative_velocity;
        Fracture();
    }
    // Fracture may have just set frac, which keeps a gnome from being copied twice. If it returned
    // early for want of a pet, frac is still false and the gnome shatters here.
    if (other && other->compare_tag("Player") && !frac && trpaslik) shatter_gnome();
}

// The shards are pushed by whatever dir the last hard hit left; with its initial zero they get no
// push.
void Destructible::shatter_gnome() {
    frac = true;
    glm::vec3 position;
    glm::quat rotation;
    pose(position, rotation);
    spawn_copy(position, rotation);
    if (props::single_player(services()))
        if (kockaskript* pet = kocka.get()) props::credit_pet(*pet, "odmena");
    object().destroy();
}

void Destructible::Fracture() {
    kockaskript* pet = kocka.get();
    // Without a pet this returns before setting frac, so a later hit can still break the item.
    if (frac || !pet) return;
    frac = true;

    if (props::single_player(services())) {
        // Food is skipped for vases, for items marked by ukol and in the market, but the credit
        // below is given in each of these cases.
        if (!ukol && !Vaza &&
            levels::level_info(services().scenes().active_scene()).kind !=
                levels::SceneKind::Market)
            pet->Food();
        props::credit_pet(*pet, "odmena");
        if (Vaza) pet->pridatVazy();
    } else {
        props::credit_networked_pet(*pet, "odmena");
    }

    // The pose is read first, and the colliders go off before the copy appears in the same place,
    // where they could push the shards about.
    glm::vec3 position;
    glm::quat rotation;
    pose(position, rotation);
    // Nothing in the game picks items up yet, so there is no pick-up behaviour to switch off.
    for (engine::Collider* col : object().get_components<engine::Collider>())
        col->set_enabled(false);
    for (engine::MeshRenderer* r : object().get_components<engine::MeshRenderer>()) {
        r->set_enabled(false);  // gone from the picture now, removed at the frame's end
        world().destroy(*r);
    }

    engine::Object* copy = spawn_copy(position, rotation);
    // The sound plays from the copy, because this object is destroyed below and its own source
    // would go with it.
    if (copy && !breakSound.empty()) {
        const int pick = services().random().range(0, int(breakSound.size()) - 1);
        auto* voice = copy->get_component<engine::AudioSource>();
        if (!voice) voice = copy->add_component<engine::AudioSource>();
        voice->play_one_shot(breakSound[std::size_t(pick)]);
    }
    object().destroy();
}

// The body's pose when it has one (it is what moved), else the object's own.
void Destructible::pose(glm::vec3& position, glm::quat& rotation) const {
    const engine::Object& o = rb.get() ? rb.get()->object() : object();
    position = o.position();
    rotation = o.rotation();
}

engine::Object* Destructible::spawn_copy(glm::vec3 position, glm::quat rotation) {
    if (fracturedPrefab.empty()) return nullptr;
    engine::Object* copy = services().scenes().instantiate(fracturedPrefab, position, rotation);
    if (!copy) return nullptr;
    std::vector<engine::Rigidbody*> bodies;
    collect_bodies(*copy, bodies);
    // The push is opposite to dir: with dir (0, -4, 0) each body gets an impulse of (0, 4, 0). It
    // acts at the item's position, so a shard whose centre lies off that line also starts to spin.
    for (engine::Rigidbody* b : bodies)
        b->add_force_at_position(-dir, position, engine::ForceMode::Impulse);
    auto* life = copy->add_component<ShardLife>();
    life->lifetime = removeShards;
    life->physicsSeconds = kShardPhysicsSeconds;
    life->run();
    return copy;
}

}  // namespace game
