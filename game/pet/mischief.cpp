// The pet's mischief: the contact rows' effects, the scratch and open sequences with their
// action buttons, and the operations props call.
#include "game/pet/mischief.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/services.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "game/pet/kockaskript.h"
#include "game/pet/quest_table.h"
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
    Puff::spawn(pet.world(), at, scratched ? Puff::fluff_of(*scratched) : Puff().color);
}

// A puff where something caught vanished.
void catch_puff(engine::World& world, const engine::Object& caught) {
    Puff::spawn(world, caught.position() + glm::vec3(0.0f, 0.05f, 0.0f), Puff::fluff_of(caught));
}

bool bool_field(const engine::Component& c, std::string_view name) {
    const engine::FieldInfo* f = c.class_info().field(name);
    if (!f) return false;
    const engine::Value v = f->get(c);
    return v.type() == engine::ValueType::Bool && v.get_bool();
}
}  // namespace

// ============================================================================================
// Contacts
// ============================================================================================

void Mischief::squeaky_toy(engine::Object&) {
    pet_.level_end().award(7, 19);
}

void Mischief::eat_meal(engine::Object& meal) {
    meal.set_tag("Untagged");
    pet_.quests().advance(Quest::Food);
    // Breaking it later must not count the same mess twice.
    if (Destructible* d = meal.get_component<Destructible>()) d->ukol = true;
    Leftovers::eat(meal);
}

void Mischief::catch_chicken(engine::Object& chicken) {
    pet_.play_clip(kClipChicken);
    catch_puff(pet_.world(), chicken);
    chicken.set_tag("Untagged");
    chicken.set_active(false);
    pet_.quests().advance(Quest::SecretFood);
}

void Mischief::catch_mouse(engine::Object& mouse) {
    catch_puff(pet_.world(), mouse);
    mouse.set_active(false);
    pet_.quests().advance(Quest::Mysi);
    pet_.play_clip(kClipCatch);
}

void Mischief::townsperson(engine::Object& person) {
    cooldownNaLidi = true;
    pet_.invoke("lidiZnova", kTownspeopleCoolDown);
    if (auto* s = person.get_component<engine::AudioSource>()) s->play();
}

void Mischief::floor_object_hit(engine::Object& thing) {
    if (auto* s = thing.get_component<engine::AudioSource>()) s->play();
    const levels::PointRange r = pet_.level().floor_hit;
    const int points = pet_.level_end().award(r.lo, r.hi);
    if (!pet_.single_player()) pet_.object().send_message("prenos", points);
    thing.set_tag("Untagged");
}

void Mischief::knock_trash_can(engine::Object& can) {
    can.set_tag("Untagged");
    pet_.quests().advance(Quest::Kose);
}

void Mischief::knock_pole(engine::Object& pole) {
    pole.set_tag("Untagged");
    pet_.quests().advance(Quest::Tyce);
}

void Mischief::touch_spider(engine::Object& spider) {
    if (engine::Component* life = component_with(spider, "Damage")) {
        life->call("Damage");
        if (bool_field(*life, "deadBool")) pet_.quests().advance(Quest::Pavouci);
    }
    pet_.play_clip(kClipCatch);
}

// The balloon's own component sits two levels above the part touched: the string or the
// balloon itself.
void Mischief::touch_balloon(engine::Object& part) {
    engine::Object* up = part.parent() ? part.parent()->parent() : nullptr;
    engine::Component* balloon = up ? component_with(*up, "vybuchh") : nullptr;
    if (part.name() == "Provazek") {
        if (balloon) balloon->call("uleti");
        return;
    }
    if (part.name() != "Balonek") return;
    pet_.quests().advance(Quest::Pop);
    if (balloon) balloon->call("vybuchh");
    pet_.level_end().award(10, 34);
    // In a room the networked pet beside this one hears it too.
    if (!pet_.single_player()) pet_.object().send_message("odmena");
}

// ============================================================================================
// Scratching: carpets, armchairs, printers
// ============================================================================================

void Mischief::skrabani() {
    // A press while a scratch or an opening runs would rename things that no count follows.
    if (acting_) return;
    acting_ = true;
    close_up(true);
    if (engine::Animator* a = pet_.animation()) a->play("A_eat");
    show_controls(false, kLastMoveControl);
    pet_.cancel_invoke("zrhaniZvuk");
    zrhaniZvuk();
    pet_.invoke_repeating("zrhaniZvuk", kScratchSoundEvery, kScratchSoundEvery);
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
    pet_.invoke("skrabani2", kActionSeconds);
}

// Each thing the scratch renamed counts once, in the order carpets, armchairs, printers; a
// printer's machinery runs (it burns). A press with nothing armed counts nothing.
void Mischief::skrabani2() {
    // A puff in front of the pet over the first thing scratched, when anything counts.
    const auto first = std::find_if(acted_on_.begin(), acted_on_.end(),
                                    [](const Armed& a) { return scratched(a.kind); });
    if (first != acted_on_.end()) scratch_puff(pet_.object(), first->object.get());
    for (Armable kind : {Armable::Carpet, Armable::Armchair, Armable::Printer})
        for (const Armed& a : acted_on_) {
            if (a.kind != kind) continue;
            pet_.quests().advance(kind == Armable::Carpet     ? Quest::Koberce
                                  : kind == Armable::Armchair ? Quest::Armchair
                                                              : Quest::Kopirka);
            if (kind != Armable::Printer) continue;
            if (engine::Object* o = a.object.get())
                if (engine::Component* prop = component_with(*o, "funkce")) prop->call("funkce");
        }
    pet_.cancel_invoke("zrhaniZvuk");
    finish_action();
}

void Mischief::zrhaniZvuk() {
    pet_.play_clip(kClipScratch);
}

// ============================================================================================
// Opening: cash registers, water coolers
// ============================================================================================

void Mischief::otevreniPokladny() {
    start_opening(Armable::Register, "zavreniPokladny");
}

// The controls come back even when the register was disarmed in the meantime: the opening
// hid them, and nothing else would ever show them again.
void Mischief::zavreniPokladny() {
    if (pokladna) pet_.quests().advance(Quest::Pokladny);
    finish_action();
}

void Mischief::otevreniVody() {
    if (pet_.level().kind != levels::SceneKind::Offices || acting_) return;
    pet_.motion().pohyb2();
    start_opening(Armable::Cooler, "zavreniVody");
}

void Mischief::zavreniVody() {
    if (CoolerTrigger) {
        engine::Object* o = acted_on(Armable::Cooler);
        if (!o) o = kolidujiciObjekt.get();
        if (o)
            if (engine::Component* prop = component_with_in_children(*o, "funkce"))
                prop->call("funkce");
        pet_.quests().advance(Quest::Cooler);
    }
    finish_action();
}

void Mischief::start_opening(Armable kind, const char* finish) {
    if (acting_) return;
    acting_ = true;
    close_up(true);
    if (engine::Animator* a = pet_.animation())
        a->play(pet_.services().prefs().get_int(profile::kTypKocky) != 0 ? "HRANI" : "D_chodai");
    show_controls(false, kOpenButton);
    pet_.play_clip(std::size_t(pet_.services().random().range(int(kClipOpenA), int(kClipOpenB))));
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
    pet_.invoke(finish, kActionSeconds);
}

engine::Object* Mischief::acted_on(Armable kind) const {
    for (const Armed& a : acted_on_)
        if (a.kind == kind) return a.object.get();
    return nullptr;
}

void Mischief::lidiZnova() {
    cooldownNaLidi = false;
}

// ============================================================================================
// Called by props
// ============================================================================================

void Mischief::Food() {
    if (!pet_.kancly) pet_.quests().advance(Quest::Food);
}

void Mischief::pridatVazy() {
    pet_.quests().advance(Quest::Vases);
}

void Mischief::cedulee() {
    pet_.quests().advance(Quest::Cedule);
}

void Mischief::rozbitMonitor() {
    pet_.quests().advance(Quest::Monitor);
}

void Mischief::zapalitSklad() {
    pet_.quests().advance(Quest::Sklad);
}

// ============================================================================================
// Helpers
// ============================================================================================

void Mischief::close_up(bool on) {
    pet_.set_shown(pet_.kamery, 0, !on);
    pet_.set_shown(pet_.kamery, 1, on);
}

void Mischief::show_controls(bool on, std::size_t last) {
    for (std::size_t i = on ? 1 : 0; i <= last; ++i)
        pet_.set_shown(pet_.ovladani, i, on);
}

bool Mischief::scratched(Armable kind) {
    return kind == Armable::Carpet || kind == Armable::Armchair || kind == Armable::Printer;
}

bool& Mischief::flag_of(Armable kind) {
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

void Mischief::arm(Armable kind, engine::Object& what) {
    const engine::ObjectRef ref(&what);
    std::erase_if(armed_, [&](const Armed& a) { return a.kind == kind && a.object == ref; });
    armed_.push_back({kind, ref});  // the last one armed is the one acted on
    refresh_armed();
}

// Leaving one thing leaves the others armed: the button stays up for them and the action
// acts on one of them, never on the thing left behind. A cooler left during its opening
// counts nothing.
void Mischief::disarm(Armable kind, engine::Object& what) {
    const engine::ObjectRef ref(&what);
    const auto same = [&](const Armed& a) { return a.kind == kind && a.object == ref; };
    std::erase_if(armed_, same);
    std::erase_if(acted_on_, same);
    refresh_armed();
}

void Mischief::refresh_armed() {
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
    pet_.set_shown(pet_.ovladani, kScratchButton, scratchable);
    pet_.set_shown(pet_.ovladani, kOpenButton, openable);
}

void Mischief::finish_action() {
    acted_on_.clear();
    acting_ = false;
    if (engine::Animator* a = pet_.animation()) a->play("A_idle");
    close_up(false);
    show_controls(true, kLastMoveControl);
    refresh_armed();
}

}  // namespace game
