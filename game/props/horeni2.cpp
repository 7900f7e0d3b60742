/*
 * Runs a fire as a chain of timed calls. The first entry by the player sets done, reports to the
 * pet and starts the repeating zapal, which walks index through ohne. Once index passes the end,
 * zapal cancels itself and schedules vypni.
 */
#include "game/props/horeni2.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/pet/kockaskript.h"
#include "game/props/props_common.h"

namespace game {

namespace {
constexpr float kFirstFlame = 1.0f, kFlameEvery = 3.0f;
constexpr float kBurnsOnFor = 30.0f;  // s after the last flame
}  // namespace

void horeni2::bind(engine::ClassBinder<horeni2>& b) {
    b.field("ohne", &horeni2::ohne)
        .field("done", &horeni2::done)
        .field("index", &horeni2::index)
        .field("kocka", &horeni2::kocka)
        .method("zapal", &horeni2::zapal)
        .method("vypni", &horeni2::vypni);
}

void horeni2::start() {
    if (props::single_player(services()) && !kocka) kocka = props::find_pet_ref(world());
}

void horeni2::on_trigger_enter(engine::Object& other) {
    if (done || !other.compare_tag("Player")) return;
    // A missing pet costs only the credit; the fire starts all the same.
    if (kockaskript* k = kocka.get())
        k->call("zapalitSklad");
    else
        world().log("horeni2 on " + object().path() + ": no pet controller to credit the fire");
    done = true;
    invoke_repeating("zapal", kFirstFlame, kFlameEvery);
}

void horeni2::zapal() {
    if (index >= 0 && index < int(ohne.size()))
        if (engine::Object* flame = ohne[std::size_t(index)].get()) flame->set_active(true);
    ++index;
    // With three flames they light at 1, 4 and 7 s and vypni follows at 37 s. An empty list ends
    // on the first call.
    if (index >= int(ohne.size())) {
        cancel_invoke("zapal");
        invoke("vypni", kBurnsOnFor);
    }
}

void horeni2::vypni() {
    for (const engine::ObjectRef& f : ohne)
        if (engine::Object* flame = f.get()) flame->set_active(false);
}

}  // namespace game
