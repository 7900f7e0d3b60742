/*
 * Swaps two models by hiding the first entry of Objekty and showing the second. Each slot is
 * checked on its own, so a short list or an empty reference skips just that half.
 */
#include "game/props/rozbita_tv.h"

#include "engine/core/class_db.h"
#include "engine/core/object.h"

namespace game {

void rozbitaTV::bind(engine::ClassBinder<rozbitaTV>& b) {
    b.field("Objekty", &rozbitaTV::Objekty).method("rozbitaTVevent", &rozbitaTV::rozbitaTVevent);
}

void rozbitaTV::rozbitaTVevent() {
    if (Objekty.size() > 0)
        if (engine::Object* o = Objekty[0].get()) o->set_active(false);
    if (Objekty.size() > 1)
        if (engine::Object* o = Objekty[1].get()) o->set_active(true);
}

}  // namespace game
