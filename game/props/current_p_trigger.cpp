// The send-home zone.
#include "game/props/current_p_trigger.h"

#include "engine/core/object.h"

namespace game {

void CurrentPTrigger::bind(engine::ClassBinder<CurrentPTrigger>& b) {
    b.field("Currpos", &CurrentPTrigger::Currpos);
}

void CurrentPTrigger::on_trigger_enter(engine::Object& other) {
    if (!other.compare_tag("male")) return;
    // The name has to match the method CurrentPosition binds; that handler does nothing unless its
    // machine is in "Seek".
    if (engine::Object* figure = Currpos.get()) figure->send_message("CurrentPos");
}

}  // namespace game
