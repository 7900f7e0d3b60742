// The pet's mischief: what touching objects does (trigger and collision contacts), the scratch
// and open sequences, and the operations props call.
//
// The quest counters, their done flags and the level score belong to the quests and the level
// end. This file reaches them by name only, so either side builds alone:
//   - a counter advances through the message "advanceQuest" with the counter's field name
//     ("koberce", "mysi", "food", ...), which runs the common rule of the quests;
//   - points go through the message "addScore" with the points drawn here, which plays the
//     score label's highlight, adds them to `skore` and shows it;
//   - a done flag ("koseDone", "tyceDone") is read as the pet's own field by name; a flag that
//     is not there reads as not done.
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "game/pet/kockaskript.h"
#include "game/profile/profile_keys.h"
#include "game/props/destructible.h"
#include "game/props/leftovers.h"
#include "game/props/puff.h"

namespace game {

namespace {
constexpr std::size_t kScratchButton = 0;
constexpr std::size_t kLastMoveControl = 2;  // ovladani 1 and 2 move the pet
constexpr std::size_t kOpenButton = 3;
constexpr float kActionSeconds = 5.0f;        // a scratch or an opening lasts this long
constexpr float kScratchSoundEvery = 2.0f;    // s between scratching sounds
constexpr float kTownspeopleCoolDown = 5.0f;  // s before another person reacts

constexpr std::size_t kClipCatch = 0, kClipScratch = 1, kClipOpenA = 3, kClipOpenB = 4,
                      kClipChicken = 5;

bool starts_with(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

bool is_armchair(std::string_view name) {
    return starts_with(name, "arm") || starts_with(name, "couch") || starts_with(name, "chair") ||
           starts_with(name, "PREF_chair_03");
}

// Props are reached by the operation they offer, whatever their class.
engine::Component* component_with(const engine::Object& o, std::string_view op) {
    for (engine::Component* c : o.components())
        if (c->class_info().method(op)) return c;
    return nullptr;
}

engine::Component* component_with_in_children(const engine::Object& o, std::string_view op) {
    if (engine::Component* c = component_with(o, op)) return c;
    for (const engine::Object* child : o.children())
        if (engine::Component* c = component_with_in_children(*child, op)) return c;
    return nullptr;
}

// A puff of what was scratched, just in front of the pet's nose.
void scratch_puff(const engine::Object& pet, const engine::Object* scratched) {
    const glm::vec3 at = pet.position() + 0.3f * pet.forward() + glm::vec3(0.0f, 0.1f, 0.0f);
    engine::Engine& e = pet.world().engine();
    Puff::spawn(e, at, scratched ? Puff::fluff_of(*scratched) : Puff().color);
}

// A puff where something caught vanished.
void catch_puff(engine::Engine& e, const engine::Object& caught) {
    Puff::spawn(e, caught.position() + glm::vec3(0.0f, 0.05f, 0.0f), Puff::fluff_of(caught));
}

bool bool_field(const engine::Component& c, std::string_view name) {
    const engine::FieldInfo* f = c.class_info().field(name);
    if (!f) return false;
    const engine::Value v = f->get(c);
    return v.type() == engine::ValueType::Bool && v.get_bool();
}
}  // namespace

void kockaskript::bind_mischief(engine::ClassBinder<kockaskript>& b) {
    b.field("kolidujiciObjekt", &kockaskript::kolidujiciObjekt)
        .field("koberec", &kockaskript::koberec)
        .field("kreslo", &kockaskript::kreslo)
        .field("kopirkaTrigger", &kockaskript::kopirkaTrigger)
        .field("pokladna", &kockaskript::pokladna)
        .field("CoolerTrigger", &kockaskript::CoolerTrigger)
        .field("cooldownNaLidi", &kockaskript::cooldownNaLidi)
        .field("klipy", &kockaskript::klipy)
        .method("skrabani", &kockaskript::skrabani)
        .method("skrabani2", &kockaskript::skrabani2)
        .method("zrhaniZvuk", &kockaskript::zrhaniZvuk)
        .method("otevreniPokladny", &kockaskript::otevreniPokladny)
        .method("zavreniPokladny", &kockaskript::zavreniPokladny)
        .method("otevreniVody", &kockaskript::otevreniVody)
        .method("zavreniVody", &kockaskript::zavreniVody)
        .method("lidiZnova", &kockaskript::lidiZnova)
        .method("Food", &kockaskript::Food)
        .method("pridatVazy", &kockaskript::pridatVazy)
        .method("cedulee", &kockaskript::cedulee)
        .method("rozbitMonitor", &kockaskript::rozbitMonitor)
        .method("zapalitSklad", &kockaskript::zapalitSklad);
}

// ============================================================================================
// Contacts
// ============================================================================================

// Every row whose test holds applies, top to bottom, each on the other object as the rows
// before left it (a retagged or renamed object no longer matches later rows).
void kockaskript::on_trigger_enter(engine::Object& other) {
    const bool single = single_player();
    engine::Random& rnd = engine().random();

    // tag "podlaha": the trampoline's landing (rides).
    // name "kolotoc_karusol": the carousel's score; may stop here (rides).
    if (other.name() == "Pisk1" || other.name() == "Pisk2") add_score(rnd.range(7, 19));
    if (single && other.name() == "mesh_cooler_01") arm(Armable::Cooler, other);
    // tag "Skluzavka": the slides; may stop here (rides).
    if (single && starts_with(other.name(), "PREF_office_printer_02"))
        arm(Armable::Printer, other);
    if (single && other.name() == "araneae_tenebrae") touch_spider(other);
    // tag "karusel": boarding the carousel; may stop here (rides).
    if (other.compare_tag("meal") && !kancly) {
        other.set_tag("Untagged");
        count_quest("food");
        // Breaking it later must not count the same mess twice.
        if (Destructible* d = other.get_component<Destructible>()) d->ukol = true;
        Leftovers::eat(other);
    }
    if (other.compare_tag("chicken")) {
        play_clip(kClipChicken);
        catch_puff(engine(), other);
        other.set_tag("Untagged");
        other.set_active(false);
        count_quest("secretFood");
    }
    if (single && starts_with(other.name(), "carpet")) arm(Armable::Carpet, other);
    if (single && other.compare_tag("Pokladna")) arm(Armable::Register, other);
    if (starts_with(other.name(), "GIANT")) {
        catch_puff(engine(), other);
        other.set_active(false);
        count_quest("mysi");
        play_clip(kClipCatch);
    }
    if (is_armchair(other.name())) arm(Armable::Armchair, other);
    if (starts_with(other.name(), "M_") && !cooldownNaLidi) {
        cooldownNaLidi = true;
        invoke("lidiZnova", kTownspeopleCoolDown);
        if (auto* s = other.get_component<engine::AudioSource>()) s->play();
    }
    if (other.compare_tag("Balonek")) touch_balloon(other);
    // tag "Kolotoc": a carousel ride (rides).
    // tag "Trampolina": a trampoline bounce (rides).
    // tag "skate1" or "skate2", or "skate3" while not riding: a skateboard offered (rides).
}

void kockaskript::on_trigger_exit(engine::Object& other) {
    const bool single = single_player();
    // tag "karusel": leaving the carousel (rides).
    // tag "skate1", "skate2" or "skate3": both skateboard buttons hidden (rides).
    // tag "Trampolina": the jump speed back to its base (rides).
    if (starts_with(other.name(), "carpet")) disarm(Armable::Carpet, other);
    if (single && other.compare_tag("Pokladna")) disarm(Armable::Register, other);
    if (starts_with(other.name(), "PREF_office_printer_02")) disarm(Armable::Printer, other);
    if (single && other.name() == "mesh_cooler_01") disarm(Armable::Cooler, other);
    if (is_armchair(other.name())) disarm(Armable::Armchair, other);
}

void kockaskript::on_collision_enter(const engine::Collision& c) {
    engine::Object* other = c.other_object();
    if (!other) return;
    if (other->compare_tag("ObjectZem")) {
        if (auto* s = other->get_component<engine::AudioSource>()) s->play();
        engine::Random& rnd = engine().random();
        const bool in_market = engine().scenes().active_scene() == "market";
        const int points = in_market ? rnd.range(7, 19) : rnd.range(10, 34);
        add_score(points);
        if (!single_player()) object().send_message("prenos", points);
        other->set_tag("Untagged");
    }
    if (other->compare_tag("trashCan") && !quest_done("koseDone")) {
        other->set_tag("Untagged");
        count_quest("kose");
    }
    if (other->compare_tag("tyce") && !quest_done("tyceDone")) {
        other->set_tag("Untagged");
        count_quest("tyce");
    }
}

void kockaskript::touch_spider(engine::Object& spider) {
    if (engine::Component* life = component_with(spider, "Damage")) {
        life->call("Damage");
        if (bool_field(*life, "deadBool")) count_quest("pavouci");
    }
    play_clip(kClipCatch);
}

// The balloon's own component sits two levels above the part touched: the string or the
// balloon itself.
void kockaskript::touch_balloon(engine::Object& part) {
    engine::Object* up = part.parent() ? part.parent()->parent() : nullptr;
    engine::Component* balloon = up ? component_with(*up, "vybuchh") : nullptr;
    if (part.name() == "Provazek") {
        if (balloon) balloon->call("uleti");
        return;
    }
    if (part.name() != "Balonek") return;
    count_quest("popActual");
    if (balloon) balloon->call("vybuchh");
    add_score(engine().random().range(10, 34));
    // In a room the networked pet beside this one hears it too.
    if (!single_player()) object().send_message("odmena");
}

// ============================================================================================
// Scratching: carpets, armchairs, printers
// ============================================================================================

void kockaskript::skrabani() {
    // A press while a scratch or an opening runs would rename things that no count follows.
    if (acting_) return;
    acting_ = true;
    close_up(true);
    if (animation_) animation_->play("A_eat");
    show_controls(false, kLastMoveControl);
    cancel_invoke("zrhaniZvuk");
    zrhaniZvuk();
    invoke_repeating("zrhaniZvuk", kScratchSoundEvery, kScratchSoundEvery);
    // Everything armed for scratching is scratched: a carpet and the armchair on it both
    // count. Renamed, each matches no name test and cannot be armed again.
    for (auto it = armed_.begin(); it != armed_.end();) {
        if (!scratched(it->kind)) {
            ++it;
            continue;
        }
        if (engine::Object* o = it->object.get()) o->set_name("xx");
        acted_on_.push_back(*it);
        it = armed_.erase(it);
    }
    refresh_armed();
    invoke("skrabani2", kActionSeconds);
}

// Each thing the scratch renamed counts once, in the order carpets, armchairs, printers; a
// printer's machinery runs (it burns). A press with nothing armed counts nothing.
void kockaskript::skrabani2() {
    // A puff in front of the pet over the first thing scratched, when anything counts.
    const auto first = std::find_if(acted_on_.begin(), acted_on_.end(),
                                    [](const Armed& a) { return scratched(a.kind); });
    if (first != acted_on_.end()) scratch_puff(object(), first->object.get());
    for (Armable kind : {Armable::Carpet, Armable::Armchair, Armable::Printer})
        for (const Armed& a : acted_on_) {
            if (a.kind != kind) continue;
            count_quest(kind == Armable::Carpet     ? "koberce"
                        : kind == Armable::Armchair ? "armchair"
                                                    : "kopirka");
            if (kind != Armable::Printer) continue;
            if (engine::Object* o = a.object.get())
                if (engine::Component* prop = component_with(*o, "funkce")) prop->call("funkce");
        }
    cancel_invoke("zrhaniZvuk");
    finish_action();
}

void kockaskript::zrhaniZvuk() {
    play_clip(kClipScratch);
}

// ============================================================================================
// Opening: cash registers, water coolers
// ============================================================================================

void kockaskript::otevreniPokladny() {
    start_opening(Armable::Register, "zavreniPokladny");
}

// The controls come back even when the register was disarmed in the meantime: the opening
// hid them, and nothing else would ever show them again.
void kockaskript::zavreniPokladny() {
    if (pokladna) count_quest("pokladnyCount");
    finish_action();
}

void kockaskript::otevreniVody() {
    if (engine().scenes().active_scene() != "kancelare" || acting_) return;
    pohyb2();
    start_opening(Armable::Cooler, "zavreniVody");
}

void kockaskript::zavreniVody() {
    if (CoolerTrigger) {
        engine::Object* o = acted_on(Armable::Cooler);
        if (!o) o = kolidujiciObjekt.get();
        if (o)
            if (engine::Component* prop = component_with_in_children(*o, "funkce"))
                prop->call("funkce");
        count_quest("Cooler");
    }
    finish_action();
}

void kockaskript::start_opening(Armable kind, const char* finish) {
    if (acting_) return;
    acting_ = true;
    close_up(true);
    if (animation_)
        animation_->play(engine().prefs().get_int(profile::kTypKocky) != 0 ? "HRANI" : "D_chodai");
    show_controls(false, kOpenButton);
    play_clip(std::size_t(engine().random().range(int(kClipOpenA), int(kClipOpenB))));
    // It opens the register (or cooler) touched last, whatever else the pet touches.
    const auto last = std::find_if(armed_.rbegin(), armed_.rend(),
                                   [kind](const Armed& a) { return a.kind == kind; });
    if (last != armed_.rend()) {
        acted_on_.push_back(*last);
        armed_.erase(std::next(last).base());
    }
    engine::Object* target = acted_on(kind);
    if (!target) target = kolidujiciObjekt.get();
    if (target) target->set_tag("Untagged");
    refresh_armed();
    invoke(finish, kActionSeconds);
}

engine::Object* kockaskript::acted_on(Armable kind) const {
    for (const Armed& a : acted_on_)
        if (a.kind == kind) return a.object.get();
    return nullptr;
}

void kockaskript::lidiZnova() {
    cooldownNaLidi = false;
}

// ============================================================================================
// Called by props
// ============================================================================================

void kockaskript::Food() {
    if (!kancly) count_quest("food");
}

void kockaskript::pridatVazy() {
    count_quest("vases");
}

void kockaskript::cedulee() {
    count_quest("cedule");
}

void kockaskript::rozbitMonitor() {
    count_quest("monitor");
}

void kockaskript::zapalitSklad() {
    count_quest("sklad");
}

// ============================================================================================
// Helpers
// ============================================================================================

void kockaskript::count_quest(const char* counter) {
    if (object().send_message("advanceQuest", std::string(counter)) == 0)
        missing_once("the quest counters (advanceQuest)");
}

bool kockaskript::quest_done(const char* flag) const {
    return bool_field(*this, flag);
}

void kockaskript::add_score(int points) {
    if (object().send_message("addScore", points) == 0) missing_once("the level score (addScore)");
}

bool kockaskript::single_player() const {
    return engine().prefs().get_int(profile::kSingle) == profile::kGameSingle;
}

void kockaskript::close_up(bool on) {
    set_shown(kamery, 0, !on);
    set_shown(kamery, 1, on);
}

void kockaskript::show_controls(bool on, std::size_t last) {
    for (std::size_t i = on ? 1 : 0; i <= last; ++i)
        set_shown(ovladani, i, on);
}

bool kockaskript::scratched(Armable kind) {
    return kind == Armable::Carpet || kind == Armable::Armchair || kind == Armable::Printer;
}

bool& kockaskript::flag_of(Armable kind) {
    switch (kind) {
        case Armable::Carpet:
            return koberec;
        case Armable::Armchair:
            return kreslo;
        case Armable::Printer:
            return kopirkaTrigger;
        case Armable::Register:
            return pokladna;
        case Armable::Cooler:
            break;
    }
    return CoolerTrigger;
}

void kockaskript::arm(Armable kind, engine::Object& what) {
    const engine::ObjectRef ref(&what);
    std::erase_if(armed_, [&](const Armed& a) { return a.kind == kind && a.object == ref; });
    armed_.push_back({kind, ref});  // the last one armed is the one acted on
    refresh_armed();
}

// Leaving one thing leaves the others armed: the button stays up for them and the action
// acts on one of them, never on the thing left behind. A cooler left during its opening
// counts nothing.
void kockaskript::disarm(Armable kind, engine::Object& what) {
    const engine::ObjectRef ref(&what);
    const auto same = [&](const Armed& a) { return a.kind == kind && a.object == ref; };
    std::erase_if(armed_, same);
    std::erase_if(acted_on_, same);
    refresh_armed();
}

void kockaskript::refresh_armed() {
    std::erase_if(armed_, [](const Armed& a) { return !a.object; });
    using enum Armable;
    bool scratchable = false, openable = false;
    for (Armable kind : {Carpet, Armchair, Printer, Register, Cooler}) {
        const auto of_kind = [kind](const Armed& a) { return a.kind == kind; };
        const bool armed = std::any_of(armed_.begin(), armed_.end(), of_kind);
        flag_of(kind) = armed || std::any_of(acted_on_.begin(), acted_on_.end(), of_kind);
        (scratched(kind) ? scratchable : openable) |= armed;
    }
    if (!armed_.empty())
        kolidujiciObjekt = armed_.back().object;
    else if (!acted_on_.empty())
        kolidujiciObjekt = acted_on_.back().object;
    else
        kolidujiciObjekt = engine::ObjectRef();
    // The running action hid the buttons; its end shows what is still armed.
    if (acting_) return;
    set_shown(ovladani, kScratchButton, scratchable);
    set_shown(ovladani, kOpenButton, openable);
}

void kockaskript::finish_action() {
    acted_on_.clear();
    acting_ = false;
    if (animation_) animation_->play("A_idle");
    close_up(false);
    show_controls(true, kLastMoveControl);
    refresh_armed();
}

}  // namespace game
