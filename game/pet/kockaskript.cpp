// The pet's bindings, its set-up when created and at level start, and its dressing from the
// profile. The every-frame step, the jump and the pause are in kockaskript_move.cpp.
#include "game/pet/kockaskript.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/joystick.h"
#include "engine/ui/slider.h"
#include "game/profile/profile_keys.h"

namespace game {

namespace {
constexpr float kSkateStartWindow = 0.5f;
}  // namespace

kockaskript::kockaskript() = default;

void kockaskript::bind(engine::ClassBinder<kockaskript>& b) {
    b.field("joystick", &kockaskript::joystick)
        .field("skokSlider", &kockaskript::skokSlider)
        .field("SliderSkok", &kockaskript::SliderSkok)
        .field("controls", &kockaskript::controls)
        .field("ovladani", &kockaskript::ovladani)
        .field("kamery", &kockaskript::kamery)
        .field("pauseObj", &kockaskript::pauseObj)
        .field("reklamy", &kockaskript::reklamy)
        .field("textury", &kockaskript::textury)
        .field("noveTextury", &kockaskript::noveTextury)
        .field("TexturyOblecky", &kockaskript::TexturyOblecky)
        .field("TexturyPonozky", &kockaskript::TexturyPonozky)
        .field("Cepice", &kockaskript::Cepice)
        .field("brejle", &kockaskript::brejle)
        .field("Vlajky", &kockaskript::Vlajky)
        .field("obojky", &kockaskript::obojky)
        .field("privesky", &kockaskript::privesky)
        .field("parentObj", &kockaskript::parentObj)
        .field("kocka", &kockaskript::kocka)
        .field("UIRoot", &kockaskript::UIRoot)
        .field("rootKocka", &kockaskript::rootKocka)
        .field("skateObjekty", &kockaskript::skateObjekty)
        .field("skluzavkaObjekt", &kockaskript::skluzavkaObjekt)
        .field("predniKollider", &kockaskript::predniKollider)
        .field("gravity", &kockaskript::gravity)
        .field("jumpSpeedNew", &kockaskript::jumpSpeedNew)
        .field("moveDirection", &kockaskript::moveDirection)
        .field("speedCoefficient", &kockaskript::speedCoefficient)
        .field("accelerationSpeed", &kockaskript::accelerationSpeed)
        .field("silaSkoku", &kockaskript::silaSkoku)
        .field("skokk", &kockaskript::skokk)
        .field("skokkk", &kockaskript::skokkk)
        .field("skakani", &kockaskript::skakani)
        .field("skakani2", &kockaskript::skakani2)
        .field("movement", &kockaskript::movement)
        .field("typhry", &kockaskript::typhry)
        .field("lang", &kockaskript::lang)
        .field("zahrada", &kockaskript::zahrada)
        .field("market", &kockaskript::market)
        .field("kancly", &kockaskript::kancly)
        .field("VanoceBool", &kockaskript::VanoceBool)
        .field("naSkatu", &kockaskript::naSkatu)
        .field("trampoline", &kockaskript::trampoline)
        .field("kolotoc", &kockaskript::kolotoc)
        .field("skluzavka", &kockaskript::skluzavka)
        .field("SkateRPCStart", &kockaskript::SkateRPCStart)
        .field("Reklama", &kockaskript::Reklama)
        .field("reklama2", &kockaskript::reklama2)
        .field("pauzaBool", &kockaskript::pauzaBool)
        .field("qualityLevel", &kockaskript::qualityLevel)
        .method("zacatekSkok", &kockaskript::zacatekSkok)
        .method("skok", &kockaskript::skok)
        .method("skok3", &kockaskript::skok3)
        .method("pohyb", &kockaskript::pohyb)
        .method("pohyb2", &kockaskript::pohyb2)
        .method("pauza", &kockaskript::pauza)
        .method("RPCSkate", &kockaskript::RPCSkate)
        .method("predniCollider", &kockaskript::predniCollider)
        .method("reklama", &kockaskript::reklama)
        .method("ReklamaFalse", &kockaskript::ReklamaFalse)
        .method("NextLevel", &kockaskript::NextLevel)
        .method("PlayLoading", &kockaskript::PlayLoading)
        .method("tomenu", &kockaskript::tomenu);
    bind_quests(b);
    bind_mischief(b);
    bind_level_end(b);
    bind_labels(b);
}

// ============================================================================================
// Creation
// ============================================================================================

void kockaskript::awake() {
    engine::Engine& e = engine();
    Jumptimer = DurationTimer(e.time());
    jumpSpeedNew = kBaseJumpSpeed;
    const bool room = e.prefs().get_int(profile::kSingle) == profile::kGameRoom;
    if (room) rootKocka = engine::ObjectRef(object().root());

    SkateRPCStart = true;
    invoke("RPCSkate", kSkateStartWindow);

    if (engine::Object* p = object().parent())
        controller_ = p->get_component<engine::CharacterController>();
    if (!controller_) missing_once("a CharacterController on the parent object");

    if (e.scenes().active_scene() == "dum1MPZahrada") {
        if (controller_) {
            controller_->set_slope_limit(65.0f);
            controller_->set_center({0.0f, 0.2f, 0.02f});
            controller_->set_height(0.45f);
        }
        if (room) skluzavkaObjekt = engine::ObjectRef(e.world().find_with_tag("SkluzavkaObjekt"));
    }
}

// ============================================================================================
// Level start
// ============================================================================================

void kockaskript::start() {
    engine::Engine& e = engine();
    engine::Prefs& prefs = e.prefs();
    const std::string& scene = e.scenes().active_scene();

    animation_ = object().get_component<engine::Animator>();
    if (!animation_) missing_once("an Animator on the pet");
    if (engine::Slider* s = SliderSkok.get()) s->set_value(silaSkoku);

    reklamy.assign(3, engine::ObjectRef());
    const char* ad_tags[] = {"vexelads", "applovin", "chartboost"};
    for (std::size_t i = 0; i < 3; ++i)
        reklamy[i] = engine::ObjectRef(e.world().find_with_tag(ad_tags[i]));

    engine::MeshRenderer* renderer = object().get_component<engine::MeshRenderer>();
    const int typ_kocky = prefs.get_int(profile::kTypKocky);
    if (typ_kocky != 0 && renderer) {
        const int clothes = prefs.get_int(profile::kClothes);
        if (clothes != 0) {
            renderer->set_texture("_BlendTex1", texture_at(TexturyOblecky, clothes, "clothes"));
            renderer->set_texture("_BlendTex2", texture_at(TexturyPonozky, clothes, "socks"));
        } else {
            renderer->set_texture("_BlendTex1", "");
            renderer->set_texture("_BlendTex2", "");
        }
    }

    if (scene == "market") {
        engine::QualitySettings& q = e.quality();
        qualityLevel = q.level();
        if (qualityLevel >= 5) {
            q.set_shadow_distance(20.0f);
            q.set_lod_bias(1.2f);
        } else {
            q.set_shadow_distance(0.0f);
        }
    }
    if (scene == "Vanoce_level") VanoceBool = true;

    show_at(Vlajky, prefs.get_int(profile::kFlags), "flags");
    show_at(brejle, prefs.get_int(profile::kBrejle), "brejle");

    if (engine::Joystick* j = joystick.get())
        j->vertical_speed = 1.2f;
    else
        missing_once("the joystick");

    typhry = prefs.get_int(profile::kSingle);
    lang = prefs.get_int(profile::kLanguage);

    const bool single = typhry == profile::kGameSingle;
    if (scene == "dum1MPZahrada") {
        zahrada = true;
        if (!single) {
            if (skateObjekty.size() < 2) skateObjekty.resize(2);
            skateObjekty[1] = engine::ObjectRef(e.world().find_with_tag("skate1"));
        }
    } else if (scene == "market" && single) {
        market = true;
        zahrada = kancly = false;
    } else if (scene == "kancelare" && single) {
        kancly = true;
        zahrada = market = false;
    } else if (!single) {
        zahrada = false;
    }

    e.time().set_time_scale(1.0f);

    show_at(Cepice, prefs.get_int(profile::kCepice), "cepice");
    show_at(obojky, prefs.get_int(profile::kCollar), "collar");
    show_at(privesky, prefs.get_int(profile::kPendant), "pendant");

    if (renderer) {
        const int skin = prefs.get_int(profile::kSkin);
        renderer->main_texture = typ_kocky != 0 ? texture_at(noveTextury, skin, "skin")
                                                : texture_at(textury, skin, "skin");
    } else {
        missing_once("a MeshRenderer on the pet");
    }

    if (single) {
        reklama();
        setup_quests();
        apply_language();
    }

    if (engine::Object* ui = UIRoot.get()) ui->set_parent(nullptr, true);
    remember_start();
}

// ============================================================================================
// Dressing
// ============================================================================================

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
    const std::string key = std::string("index:") + kind;
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    engine::Log::write(object().path() + ": kockaskript: stored \"" + kind + "\" " +
                       std::to_string(index) + " is outside the " + std::to_string(size) +
                       " the pet has; none shown");
}

void kockaskript::set_shown(const std::vector<engine::ObjectRef>& list, std::size_t i, bool on) {
    if (i < list.size())
        if (engine::Object* o = list[i].get()) o->set_active(on);
}

void kockaskript::missing_once(const char* what) {
    const std::string key = std::string("missing:") + what;
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    engine::Log::write(object().path() + ": kockaskript: missing " + what);
}

}  // namespace game
