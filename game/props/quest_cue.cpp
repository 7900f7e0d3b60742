// A cue hides its own object, so a counted thing draws nothing more of it and the check stops
// (an inactive object is not updated).
#include "game/props/quest_cue.h"

#include "engine/core/object.h"

namespace game {

void QuestCue::bind(engine::ClassBinder<QuestCue>&) {}

void QuestCue::start() {
    const engine::Object* thing = object().parent();
    if (!thing) return;
    name_ = thing->name();
    tag_ = thing->tag();
    watching_ = true;
}

void QuestCue::update() {
    if (!watching_) return;
    const engine::Object* thing = object().parent();
    if (thing && thing->name() == name_ && thing->tag() == tag_) return;
    watching_ = false;
    object().set_active(false);
}

}  // namespace game
