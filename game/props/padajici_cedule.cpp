#include "game/props/padajici_cedule.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/pet/kockaskript.h"
#include "game/props/props_common.h"

namespace game {

void padajiciCedule::bind(engine::ClassBinder<padajiciCedule>& b) {
    b.field("kocka", &padajiciCedule::kocka);
}

void padajiciCedule::on_trigger_enter(engine::Object& other) {
    if (!other.compare_tag("cedule")) return;
    other.set_tag("Untagged");
    // A zone left unwired in the scene still counts for the level's own pet.
    kockaskript* k = kocka.get();
    if (!k) k = props::find_pet(world());
    if (k)
        k->call("cedulee");
    else
        world().log("padajiciCedule on " + object().path() + ": no pet controller to credit");
}

}  // namespace game
