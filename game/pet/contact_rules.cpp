// The pet's three contact tables, in the order their rows apply.
#include "game/pet/contact_rules.h"

#include "engine/core/object.h"
#include "game/pet/kockaskript.h"

namespace game {

namespace {

using A = Mischief::Armable;
using F = ContactFlow;
using K = kockaskript;
using O = engine::Object;

// Words left out stay empty, and matches() skips them, so a row can list one, two or three tags;
// the fourth slot is unused here.
constexpr ContactMatch tag(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
    return {MatchBy::Tag, {a, b, c, {}}};
}
constexpr ContactMatch name(std::string_view a, std::string_view b = {}) {
    return {MatchBy::Name, {a, b, {}, {}}};
}
constexpr ContactMatch prefix(std::string_view a, std::string_view b = {}, std::string_view c = {},
                              std::string_view d = {}) {
    return {MatchBy::Prefix, {a, b, c, d}};
}
// Shared by kEnter and kExit, so the same objects arm and disarm the armchair. A prefix counts
// from the first character, so "chair" does not cover "PREF_chair_03", which needs its own word.
constexpr ContactMatch kArmchair = prefix("arm", "couch", "chair", "PREF_chair_03");

bool single(const K& pet, const O&) {
    return pet.single_player();
}
bool not_in_offices(const K& pet, const O&) {
    return !pet.kancly;
}
bool not_riding(const K& pet, const O&) {
    return !pet.rides().naSkatu;
}
bool townspeople_may_react(const K& pet, const O&) {
    return !pet.mischief().cooldownNaLidi;
}
bool trash_cans_open(const K& pet, const O&) {
    return !pet.quests().koseDone;
}
bool poles_open(const K& pet, const O&) {
    return !pet.quests().tyceDone;
}

// The kind is a template argument, so each instance is a plain function whose address fits
// ContactRule::apply.
template <A kind>
F arm(K& pet, O& other) {
    pet.mischief().arm(kind, other);
    return F::Continue;
}
template <A kind>
F disarm(K& pet, O& other) {
    pet.mischief().disarm(kind, other);
    return F::Continue;
}
// A mischief handler that always lets the handling go on.
template <void (Mischief::*fn)(O&)>
F mischief(K& pet, O& other) {
    (pet.mischief().*fn)(other);
    return F::Continue;
}
// Unlike arm, disarm and mischief, this passes on the handler's own answer, so a ride can return
// Stop and end the table for that contact.
template <F (Rides::*fn)(O&)>
F ride(K& pet, O& other) {
    return (pet.rides().*fn)(other);
}

// One object can match several rows: something tagged "meal" and named "carpet_1" reaches eat_meal
// first, then arms the carpet if its name still matches. Moving a row therefore changes what later
// rows see.
constexpr ContactRule kEnter[] = {
    {tag("podlaha"), nullptr, ride<&Rides::floor_touched>},
    {name("kolotoc_karusol"), nullptr, ride<&Rides::carousel_score>},
    {name("Pisk1", "Pisk2"), nullptr, mischief<&Mischief::squeaky_toy>},
    {name("mesh_cooler_01"), single, arm<A::Cooler>},
    {tag("Skluzavka"), nullptr, ride<&Rides::slide>},
    {prefix("PREF_office_printer_02"), single, arm<A::Printer>},
    {name("araneae_tenebrae"), single, mischief<&Mischief::touch_spider>},
    {tag("karusel"), nullptr, ride<&Rides::board_carousel>},
    {tag("meal"), not_in_offices, mischief<&Mischief::eat_meal>},
    {tag("chicken"), nullptr, mischief<&Mischief::catch_chicken>},
    {prefix("carpet"), single, arm<A::Carpet>},
    {tag("Pokladna"), single, arm<A::Register>},
    {prefix("GIANT"), nullptr, mischief<&Mischief::catch_mouse>},
    {kArmchair, nullptr, arm<A::Armchair>},
    {prefix("M_"), townspeople_may_react, mischief<&Mischief::townsperson>},
    {tag("Balonek"), nullptr, mischief<&Mischief::touch_balloon>},
    {tag("Kolotoc"), nullptr, ride<&Rides::carousel_ride>},
    {tag("Trampolina"), nullptr, ride<&Rides::trampoline_bounce>},
    {tag("skate1", "skate2"), nullptr, ride<&Rides::skate_offered>},
    {tag("skate3"), not_riding, ride<&Rides::skate_offered>},
};

// Undoes what lasts while the pet is inside a trigger; one-time contacts such as "meal" or
// "chicken" have no row here.
constexpr ContactRule kExit[] = {
    {tag("karusel"), nullptr, ride<&Rides::carousel_left>},
    {tag("skate1", "skate2", "skate3"), nullptr, ride<&Rides::skate_left>},
    {tag("Trampolina"), nullptr, ride<&Rides::trampoline_left>},
    {prefix("carpet"), nullptr, disarm<A::Carpet>},
    {tag("Pokladna"), single, disarm<A::Register>},
    {prefix("PREF_office_printer_02"), nullptr, disarm<A::Printer>},
    {name("mesh_cooler_01"), single, disarm<A::Cooler>},
    {kArmchair, nullptr, disarm<A::Armchair>},
};

// The two conditions read quest flags at each hit, so trash cans and poles stop reacting once
// koseDone or tyceDone is set.
constexpr ContactRule kCollision[] = {
    {tag("ObjectZem"), nullptr, mischief<&Mischief::floor_object_hit>},
    {tag("trashCan"), trash_cans_open, mischief<&Mischief::knock_trash_can>},
    {tag("tyce"), poles_open, mischief<&Mischief::knock_pole>},
};

}  // namespace

bool ContactMatch::matches(const engine::Object& other) const {
    for (std::string_view word : any_of) {
        // An empty prefix equals the empty start of every name, so without this skip a row with
        // one prefix would match all objects.
        if (word.empty()) continue;
        switch (by) {
            case MatchBy::Tag:
                if (other.compare_tag(word)) return true;
                break;
            case MatchBy::Name:
                if (other.name() == word) return true;
                break;
            case MatchBy::Prefix:
                // substr() stops at the end of a short name: "car" against "carpet" compares "car"
                // with "carpet" and fails, while "carpet_2" is cut to "carpet" and matches.
                if (std::string_view(other.name()).substr(0, word.size()) == word) return true;
                break;
        }
    }
    return false;
}

void run_contact_rules(std::span<const ContactRule> rules, kockaskript& pet,
                       engine::Object& other) {
    // The object must stay valid through the loop, since later rows test it again after a handler
    // returns Continue.
    for (const ContactRule& r : rules) {
        if (!r.match.matches(other)) continue;
        // Asked just before the handler, so the condition sees what earlier rows changed in the
        // pet.
        if (r.when && !r.when(pet, other)) continue;
        if (r.apply(pet, other) == ContactFlow::Stop) return;
    }
}

std::span<const ContactRule> trigger_enter_rules() {
    return kEnter;
}
std::span<const ContactRule> trigger_exit_rules() {
    return kExit;
}
std::span<const ContactRule> collision_rules() {
    return kCollision;
}

}  // namespace game
