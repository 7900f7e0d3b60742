// The state base: its clip and its timed hand-over.
#include "engine/behaviour/behaviour_state.h"

#include <glm/geometric.hpp>

#include "engine/anim/legacy_animation.h"
#include "engine/behaviour/behaviour_machine.h"
#include "engine/behaviour/behaviour_option.h"
#include "engine/navigation/nav_mover.h"

namespace engine {

// Gives each state kind its shared base: starting a clip on entry, halting the walker, judging
// whether a walk is still valid and reading the common options. Derived kinds call enter() for the
// clip and forward keys they don't recognise to set_option(), which refuses what is left. With no
// clip set, or no animation on the figure, entry leaves the animation as it was.
void BehaviourState::enter(BehaviourMachine& machine) {
    if (clip_.empty()) return;
    if (LegacyAnimation* anim = machine.animation()) anim->cross_fade(clip_, fade_);
}

void BehaviourState::stand(BehaviourMachine& machine) {
    if (NavMover* mover = machine.mover()) mover->stop();
}

bool BehaviourState::still_heading(const NavMover& mover, const glm::vec3& goal) {
    // Closer than this the goal counts as where it was (m).
    constexpr float kGoalMoved = 0.01f;
    const NavMover::PathStatus s = mover.path_status();
    // Any other status means there is no path worth keeping, so the caller should plan again.
    if (s != NavMover::PathStatus::Complete && s != NavMover::PathStatus::Partial) return false;
    const glm::vec3 d = goal - mover.destination();
    // Compares squared lengths, which spares a root: a goal 0.005 m off gives 0.000025 <= 0.0001
    // and keeps the path, one 0.02 m off gives 0.0004 and does not.
    return glm::dot(d, d) <= kGoalMoved * kGoalMoved;
}

bool BehaviourState::set_option(std::string_view key, std::string_view value,
                                std::string& error) {
    if (key == "clip") {
        clip_ = std::string(value);
        return true;
    }
    if (key == "fade") return behaviour_option::number(key, value, 0.0f, fade_, error);
    if (key == "seconds") return behaviour_option::number(key, value, 0.0f, seconds_, error);
    if (key == "then") {
        if (value.empty()) {
            error = "option then wants a state name";
            return false;
        }
        then_ = std::string(value);
        return true;
    }
    return behaviour_option::unknown("a " + kind_ + " state", key, error);
}

bool BehaviourState::check(std::string& error) const {
    // Checked once the options are all in, since then and seconds may be written in either order.
    // seconds without then passes.
    if (!then_.empty() && seconds_ <= 0.0f) {
        error = "then \"" + then_ + "\" needs seconds above 0";
        return false;
    }
    return true;
}

}  // namespace engine
