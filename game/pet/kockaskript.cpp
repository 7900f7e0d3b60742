// The pet's set-up when created and at level start, its dressing from the profile, the
// every-frame order of its parts, the contact tables' entry points and what the parts share.
#include "game/pet/kockaskript.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "engine/prefs/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/joystick.h"
#include "game/profile/profile_keys.h"

namespace game {

namespace {
// Delay that awake() gives invoke() before RPCSkate is called.
constexpr float kSkateStartWindow = 0.5f;
constexpr float kStickSpeed = 1.2f;  // the joystick's forward speed on foot
}  // namespace

// The parts get a reference to a pet still being built, in the order the header declares them. A
// part's constructor may keep that reference but must not use the parts or fields declared after
// it.
kockaskript::kockaskript() = default;

// ============================================================================================
// Creation
// ============================================================================================

void kockaskript::awake() {
    engine::Services& e = services();
    // Read before anything else because the garden set-up below and the scene checks in start()
    // depend on level_.kind.
    level_ = levels::level_info(e.scenes().active_scene());
    motion_.awake();
    const bool room = e.prefs().get_int(profile::kSingle) == profile::kGameRoom;
    if (room) rootKocka = engine::ObjectRef(object().root());

    rides_.SkateRPCStart = true;
    // RPCSkate lives in rides_, so this string relies on the method bound under the same name in
    // bind(); change both together.
    invoke("RPCSkate", kSkateStartWindow);

    if (level_.kind == levels::SceneKind::Garden) {
        if (engine::CharacterController* c = controller()) {
            // Only the garden replaces the slope limit and body shape; in other scenes the
            // controller keeps the values it already has.
            c->set_slope_limit(65.0f);
            c->set_center({0.0f, 0.2f, 0.02f});
            c->set_height(0.45f);
        }
        if (room)
            rides_.skluzavkaObjekt = engine::ObjectRef(world().find_with_tag("SkluzavkaObjekt"));
    }
}

// ============================================================================================
// Level start
// ============================================================================================

void kockaskript::start() {
    engine::Services& e = services();
    engine::Prefs& prefs = e.prefs();

    motion_.start_level();

    // Drops whatever the list held and fixes it at three slots, so the indexed writes below stay
    // in range.
    reklamy.assign(3, engine::ObjectRef());
    const char* ad_tags[] = {"vexelads", "applovin", "chartboost"};
    for (std::size_t i = 0; i < 3; ++i)
        reklamy[i] = engine::ObjectRef(world().find_with_tag(ad_tags[i]));

    dress_clothes();

    if (level_.kind == levels::SceneKind::Market) {
        // Its many shelves cast more shadow than small devices afford.
        engine::QualitySettings& q = e.quality();
        // Kept before the settings change. Level 5 or more gets shadows up to 20 and a detail bias
        // of 1.2; level 3, for example, gets a shadow distance of 0 and keeps its detail bias.
        qualityLevel = q.level();
        if (qualityLevel >= 5) {
            q.set_shadow_distance(20.0f);
            q.set_lod_bias(1.2f);
        } else {
            q.set_shadow_distance(0.0f);
        }
    }
    if (level_.kind == levels::SceneKind::Christmas) VanoceBool = true;

    // Index 0 is an ordinary entry for show_at(), so a stored 0 switches on the first object in
    // the list if that slot is filled.
    show_at(Vlajky, prefs.get_int(profile::kFlags), "flags");
    show_at(brejle, prefs.get_int(profile::kBrejle), "brejle");

    if (engine::Joystick* j = motion_.joystick.get())
        j->vertical_speed = kStickSpeed;
    else
        missing_once("the joystick");

    typhry = prefs.get_int(profile::kSingle);
    lang = prefs.get_int(profile::kLanguage);
    // Taken from the value just stored in typhry, so the mode used through the rest of start()
    // agrees with the field.
    const bool single = typhry == profile::kGameSingle;
    find_scene_kind(single);

    // Starts the level at normal speed whatever time scale was in force before.
    e.time().set_time_scale(1.0f);

    show_at(Cepice, prefs.get_int(profile::kCepice), "cepice");
    show_at(obojky, prefs.get_int(profile::kCollar), "collar");
    show_at(privesky, prefs.get_int(profile::kPendant), "pendant");

    dress_coat();

    // A room skips all three calls. They come after lang and the scene flags are set, so the parts
    // find those values settled.
    if (single) {
        level_end_.reklama();
        quests_.setup();
        labels_.nastavitJazyky();
    }

    // Without a parent the interface no longer follows the pet's movement and turning.
    if (engine::Object* ui = UIRoot.get()) ui->set_parent(nullptr, true);
    motion_.remember_start();
}

// The supermarket and the offices keep their own rules only in single-player; a room clears
// the garden's flag everywhere but in the garden.
void kockaskript::find_scene_kind(bool single) {
    using enum levels::SceneKind;
    // The flags are bound fields and may arrive already set, so a branch also clears those that do
    // not apply. The garden sets its flag in both modes; a single-player scene of another kind
    // leaves all three flags as they were.
    if (level_.kind == Garden) {
        zahrada = true;
        if (!single) {
            std::vector<engine::ObjectRef>& boards = rides_.skateObjekty;
            // Slot 1 must exist before it is written; a longer list keeps its size and its other
            // entries.
            if (boards.size() < 2) boards.resize(2);
            boards[1] = engine::ObjectRef(world().find_with_tag("skate1"));
        }
    } else if (level_.kind == Market && single) {
        market = true;
        zahrada = kancly = false;
    } else if (level_.kind == Offices && single) {
        kancly = true;
        zahrada = market = false;
    } else if (!single) {
        zahrada = false;
    }
    // Tests the flag rather than the scene kind, so a market value that was already true and not
    // cleared above also selects the level's launch numbers.
    if (market) motion_.set_launch(level_.jump_per_charge, level_.jump_bonus);
}

// ============================================================================================
// Every frame and contacts
// ============================================================================================

void kockaskript::update() {
    // The order is fixed: quests see the steering of this frame, and landing and launching come
    // after both.
    motion_.steer();
    quests_.every_frame();
    motion_.land_and_launch();
}

void kockaskript::late_update() {
    if (services().input().back()) motion_.back_key();
}

void kockaskript::on_trigger_enter(engine::Object& other) {
    run_contact_rules(trigger_enter_rules(), *this, other);
}

void kockaskript::on_trigger_exit(engine::Object& other) {
    run_contact_rules(trigger_exit_rules(), *this, other);
}

// A collision may carry no object, and the handlers take a reference, so the pointer is checked
// first.
void kockaskript::on_collision_enter(const engine::Collision& c) {
    if (engine::Object* other = c.other_object())
        run_contact_rules(collision_rules(), *this, *other);
}

// Lasting contact skips the tables and goes straight to the rides, for each call the engine makes.
void kockaskript::on_collision_stay(const engine::Collision& c) {
    if (engine::Object* other = c.other_object()) rides_.body_staying(*other);
}

// ============================================================================================
// Dressing
// ============================================================================================

void kockaskript::dress_clothes() {
    engine::Prefs& prefs = services().prefs();
    engine::MeshRenderer* renderer = object().get_component<engine::MeshRenderer>();
    // The first pet model (type 0) leaves here with its blend textures untouched; only the second
    // has clothes.
    if (prefs.get_int(profile::kTypKocky) == 0 || !renderer) return;
    const int clothes = prefs.get_int(profile::kClothes);
    // Here 0 means no clothes, so entry 0 of both lists is never used but must still hold a place:
    // clothes 2 takes TexturyOblecky[2] and TexturyPonozky[2].
    if (clothes != 0) {
        renderer->set_texture("_BlendTex1", texture_at(TexturyOblecky, clothes, "clothes"));
        renderer->set_texture("_BlendTex2", texture_at(TexturyPonozky, clothes, "socks"));
    } else {
        renderer->set_texture("_BlendTex1", "");
        renderer->set_texture("_BlendTex2", "");
    }
}

void kockaskript::dress_coat() {
    engine::Prefs& prefs = services().prefs();
    engine::MeshRenderer* renderer = object().get_component<engine::MeshRenderer>();
    if (!renderer) {
        missing_once("a MeshRenderer on the pet");
        return;
    }
    // Unlike clothes, skin 0 is a real coat. One stored index serves both models, each with its
    // own list.
    const int skin = prefs.get_int(profile::kSkin);
    renderer->main_texture = prefs.get_int(profile::kTypKocky) != 0
                                 ? texture_at(noveTextury, skin, "skin")
                                 : texture_at(textury, skin, "skin");
}

// With three entries, 0 to 2 are accepted, while -1 and 3 are logged. An empty slot inside the
// range shows nothing and logs nothing. Nothing is switched off here, so an accessory shown
// earlier stays shown.
void kockaskript::show_at(const std::vector<engine::ObjectRef>& list, int index, const char* kind) {
    if (index >= 0 && std::size_t(index) < list.size()) {
        if (engine::Object* o = list[std::size_t(index)].get()) o->set_active(true);
        return;
    }
    out_of_range_once(kind, index, list.size());
}

std::string kockaskript::texture_at(const std::vector<std::string>& list, int index,
                                    const char* kind) {
    if (index >= 0 && std::size_t(index) < list.size()) return list[std::size_t(index)];
    out_of_range_once(kind, index, list.size());
    return {};
}

void kockaskript::out_of_range_once(const char* kind, int index, std::size_t size) {
    // The index is not part of the key, so a second bad value of the same kind stays silent, while
    // "clothes" and "socks" get a line each. The "index:" start keeps these keys apart from the
    // "missing:" ones in the shared list.
    const std::string key = std::string("index:") + kind;
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    engine::Log::write(object().path() + ": kockaskript: stored \"" + kind + "\" " +
                       std::to_string(index) + " is outside the " + std::to_string(size) +
                       " the pet has; none shown");
}

// ============================================================================================
// Shared by the parts
// ============================================================================================

engine::CharacterController* kockaskript::controller() const {
    return motion_.controller.get();
}

engine::Animator* kockaskript::animation() const {
    return motion_.animation.get();
}

// Any stored value other than kGameSingle counts as not single-player, whereas awake() treats only
// kGameRoom as a room.
bool kockaskript::single_player() const {
    return services().prefs().get_int(profile::kSingle) == profile::kGameSingle;
}

// Can hide as well as show, and ignores an index past the end without logging, unlike show_at().
void kockaskript::set_shown(const std::vector<engine::ObjectRef>& list, std::size_t i, bool on) {
    if (i < list.size())
        if (engine::Object* o = list[i].get()) o->set_active(on);
}

void kockaskript::play_clip(std::size_t index) {
    engine::AudioSource* source = object().get_component<engine::AudioSource>();
    // One message covers both causes, a missing AudioSource and an index past the end of klipy,
    // and it is logged once for each index.
    if (!source || index >= klipy.size()) {
        missing_once("clip " + std::to_string(index) + " (klipy) or the pet's AudioSource");
        return;
    }
    source->play_one_shot(klipy[index]);
}

void kockaskript::missing_once(const std::string& what) {
    const std::string key = "missing:" + what;
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    engine::Log::write(object().path() + ": kockaskript: missing " + what);
}

// The text itself is the key, so it should stay the same between calls: a changing number inside
// it would log a new line and lengthen warned_ each time.
void kockaskript::scene_mistake_once(const std::string& what) {
    if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
    warned_.push_back(what);
    engine::Log::write(object().path() + ": kockaskript: " + what);
}

}  // namespace game
