// The seeking state.
#include "engine/behaviour/seek_state.h"

#include "engine/behaviour/behaviour_machine.h"
#include "engine/behaviour/behaviour_option.h"
#include "engine/core/object.h"
#include "engine/navigation/nav_mover.h"

namespace engine {

// Walks the figure to the nearest tagged object and follows it as it moves. enter() plans at once;
// update() adds up frame time and plans again every replan seconds, keeping the current path while
// it still leads to the target.
bool SeekState::set_option(std::string_view key, std::string_view value, std::string& error) {
    if (key == "tags" || key == "tag") return behaviour_option::names(key, value, tags_, error);
    if (key == "replan") {
        if (!behaviour_option::number(key, value, 0.0f, replan_, error)) return false;
        // Planning a path is the walker's dearest call: never more than a few times a second.
        if (replan_ < 0.05f) {
            error = "option replan wants at least 0.05 seconds";
            return false;
        }
        return true;
    }
    if (key == "speed") return behaviour_option::number(key, value, 0.0f, speed_, error);
    return BehaviourState::set_option(key, value, error);
}

// Tags are checked before the base's own rule, so their absence is reported first.
bool SeekState::check(std::string& error) const {
    if (tags_.empty()) {
        error = "a seek state needs tags (what it walks to)";
        return false;
    }
    return BehaviourState::check(error);
}

void SeekState::enter(BehaviourMachine& machine) {
    BehaviourState::enter(machine);
    if (NavMover* mover = machine.mover(); mover && speed_ > 0.0f) mover->set_speed(speed_);
    // A fresh plan sets the destination even if the walker already holds one to the same place.
    plan(machine, true);
}

void SeekState::update(BehaviourMachine& machine, float seconds) {
    since_plan_ += seconds;
    // With replan=0.5 and frames of 0.2 s the third frame plans, at 0.6; plan() resets to 0, so
    // the extra 0.1 is not carried over.
    if (since_plan_ >= replan_) plan(machine, false);
}

void SeekState::plan(BehaviourMachine& machine, bool fresh) {
    // Reset before the early returns, so a missing target is also searched for once per interval
    // and not every frame.
    since_plan_ = 0.0f;
    NavMover* mover = machine.mover();
    if (!mover) return;
    const Object* target = machine.nearest_tagged(tags_);
    if (!target) {
        mover->stop();
        return;
    }
    const glm::vec3 at = target->position();
    // The nearest object is picked anew each time, so a switch to another target shows up here as
    // a moved goal.
    if (!fresh && still_heading(*mover, at)) return;
    mover->set_destination(at);
}

}  // namespace engine
