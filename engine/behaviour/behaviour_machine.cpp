// The behaviour machine: building states and transitions from their specs, stepping the
// current state, looking at the triggers, and what states and triggers reach through it.
#include "engine/behaviour/behaviour_machine.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/anim/legacy_animation.h"
#include "engine/behaviour/patrol_state.h"
#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mover.h"

namespace engine {

namespace {
// Authored times like 0.3 s are not exact in binary: three 0.1 s frames must still reach a
// 0.3 s hand-over.
constexpr float kTimeSlack = 1e-5f;
// state_name() returns a reference, so the stateless case needs a string that outlives the call.
const std::string kNoState;
}  // namespace

// The state and time_in_state properties get no setter; switching goes through change_state, so
// exit and enter are run.
void BehaviourMachine::bind(ClassBinder<BehaviourMachine>& b) {
    b.property("states", &BehaviourMachine::states, &BehaviourMachine::set_states)
        .property("transitions", &BehaviourMachine::transitions,
                  &BehaviourMachine::set_transitions)
        .field("initial", &BehaviourMachine::initial)
        .field("interval", &BehaviourMachine::interval)
        .field("patrol_points", &BehaviourMachine::patrol_points)
        .property("state", &BehaviourMachine::state)
        .property("time_in_state", &BehaviourMachine::time_in_state)
        .method("change_state", &BehaviourMachine::change_state_op)
        .check(&BehaviourMachine::check_fields);
}

// Both setters rebuild everything, because transitions are resolved against the states. Whichever
// list is set second, the last build sees both.
void BehaviourMachine::set_states(const std::vector<BehaviourStateSpec>& states) {
    state_specs_ = states;
    build();
}

void BehaviourMachine::set_transitions(const std::vector<BehaviourTransitionSpec>& transitions) {
    transition_specs_ = transitions;
    build();
}

// Slots whose spec failed are null and are skipped, so an index returned here can be dereferenced.
// build() also calls this while the list is still filling, to catch a repeated name.
int BehaviourMachine::index_of(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i] && states_[i]->name() == name) return int(i);
    return -1;
}

void BehaviourMachine::build() {
    // What a route was given at run time survives a rebuild only through the field.
    if (current_ >= 0 && current_ < int(states_.size()) && states_[std::size_t(current_)])
        states_[std::size_t(current_)]->exit(*this);
    // Cleared before the states are destroyed, so the enter() at the end does not exit a state
    // that is gone.
    current_ = -1;
    // Drops complaints from a half-filled machine, such as transitions set before the states they
    // name.
    problems_.clear();
    states_.clear();
    for (std::size_t i = 0; i < state_specs_.size(); ++i) {
        const std::string field = "states[" + std::to_string(i) + "]";
        std::string error;
        std::unique_ptr<BehaviourState> s = state_specs_[i].make(error);
        if (!s)
            problems_.push_back({field, error});
        else if (index_of(s->name()) >= 0)
            problems_.push_back({field, "state \"" + s->name() + "\" is listed twice"});
        else {
            states_.push_back(std::move(s));
            continue;
        }
        states_.push_back(nullptr);  // keeps indices in step with the specs
    }
    // Resolved only once every state is in place, so a state may hand over to one listed after it.
    // With "a" (then "b") followed by "b", then_ becomes {1, -1}.
    then_.assign(states_.size(), -1);
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (!states_[i] || states_[i]->then().empty()) continue;
        then_[i] = index_of(states_[i]->then());
        if (then_[i] < 0)
            problems_.push_back({"states[" + std::to_string(i) + "]",
                                 "state \"" + states_[i]->name() + "\": then \"" +
                                     states_[i]->then() + "\": no such state"});
    }
    transitions_.clear();
    candidates_.assign(states_.size(), {});
    for (std::size_t ti = 0; ti < transition_specs_.size(); ++ti) {
        const BehaviourTransitionSpec& spec = transition_specs_[ti];
        const std::string field = "transitions[" + std::to_string(ti) + "]";
        auto missing = [&](const std::string& name) {
            problems_.push_back(
                {field, "transition \"" + spec.to_text() + "\": no state \"" + name + "\""});
        };
        Transition t;
        // A failed lookup gives -1, which is also the mark for "any state". The transition must be
        // dropped here, or a misspelt source would let it fire from everywhere.
        if (!spec.from_any() && (t.from = index_of(spec.from)) < 0) {
            missing(spec.from);
            continue;
        }
        if ((t.to = index_of(spec.to)) < 0) {
            missing(spec.to);
            continue;
        }
        std::string error;
        t.trigger = spec.make_trigger(error);
        if (!t.trigger) {
            problems_.push_back({field, error});
            continue;
        }
        // Counted from the transitions kept, not from ti, since rejected specs leave no entry
        // behind.
        const int index = int(transitions_.size());
        // An any-state transition is not offered to its own target, so it cannot keep restarting
        // that state. With three states and to = 1 it joins lists 0 and 2. One that names the same
        // state as source and target is kept.
        for (std::size_t s = 0; s < states_.size(); ++s)
            if (t.from == int(s) || (t.from < 0 && t.to != int(s)))
                candidates_[s].push_back(index);
        transitions_.push_back(std::move(t));
    }
    // Before the start, problems wait for check_fields() or start(). Afterwards a rebuild reports
    // at once and restarts in the initial state, with the route handed over first so that a patrol
    // state enters with it.
    if (started_) {
        report_problems();
        if (Object* route = patrol_points.get()) set_patrol_points(route);
        enter(initial_index());
    }
}

// Emptying the list afterwards means a problem is logged once per build.
void BehaviourMachine::report_problems() {
    for (const Problem& p : problems_)
        world().log("BehaviourMachine on \"" + object().path() + "\": " + p.field + ": " +
                    p.text);
    problems_.clear();
}

bool BehaviourMachine::check_fields(std::string& field, std::string& error) const {
    // The finite test is needed for NaN, which compares false with 0 and would otherwise pass.
    if (!std::isfinite(interval) || interval < 0.0f) {
        field = "interval";
        error = "the interval must be a number of 0 or more seconds";
        return false;
    }
    if (!problems_.empty()) {
        field = problems_.front().field;
        error = problems_.front().text;
        return false;
    }
    if (!initial.empty() && index_of(initial) < 0) {
        field = "initial";
        error = "no state \"" + initial + "\"";
        return false;
    }
    return true;
}

// A named initial state that does not exist gives -1 rather than falling back to the first one;
// the fallback applies only to an empty name and skips failed slots.
int BehaviourMachine::initial_index() const {
    if (!initial.empty()) return index_of(initial);
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i]) return int(i);
    return -1;
}

void BehaviourMachine::start() {
    started_ = true;
    report_problems();
    // Looked at separately because build() does not check this field.
    if (!initial.empty() && index_of(initial) < 0)
        world().log("BehaviourMachine on \"" + object().path() + "\": no state \"" + initial +
                    "\" to start in");
    // A route the patrol state already has wins over the field. This comes before enter(), so the
    // state starts with its route.
    PatrolState* patrol = patrol_state();
    if (Object* route = patrol_points.get(); route && patrol && !patrol->route())
        patrol->set_route(route);
    // Something may have switched it before its first frame: that state stands.
    if (current_ < 0) enter(initial_index());
}

// The old state exits while it is still current. The index and the clock change before the new
// state's enter(), so a state asking the machine there finds itself current at time 0. Entering
// the current state exits and enters it again; -1 leaves the machine without a state.
void BehaviourMachine::enter(int index) {
    if (current_ >= 0 && states_[std::size_t(current_)]) states_[std::size_t(current_)]->exit(*this);
    current_ = index;
    time_in_state_ = 0.0f;
    if (current_ >= 0) states_[std::size_t(current_)]->enter(*this);
}

const std::string& BehaviourMachine::state_name() const {
    return current_ >= 0 ? states_[std::size_t(current_)]->name() : kNoState;
}

BehaviourState* BehaviourMachine::current() const {
    return current_ >= 0 ? states_[std::size_t(current_)].get() : nullptr;
}

BehaviourState* BehaviourMachine::find_state(std::string_view name) const {
    const int i = index_of(name);
    return i >= 0 ? states_[std::size_t(i)].get() : nullptr;
}

// An unknown name leaves the current state running untouched.
bool BehaviourMachine::change_state(std::string_view name) {
    const int i = index_of(name);
    if (i < 0) {
        world().log("BehaviourMachine on \"" + object().path() + "\": no state \"" +
                    std::string(name) + "\"");
        return false;
    }
    enter(i);
    return true;
}

PatrolState* BehaviourMachine::patrol_state() const {
    // The cast of a null slot is null, so failed states are passed over.
    for (const auto& s : states_)
        if (auto* p = dynamic_cast<PatrolState*>(s.get())) return p;
    return nullptr;
}

bool BehaviourMachine::set_patrol_points(const Object* route) {
    PatrolState* p = patrol_state();
    if (!p) {
        world().log("BehaviourMachine on \"" + object().path() + "\": no patrol state for a route");
        return false;
    }
    // Stored before the state is re-entered, so that its enter() finds the new route. That call
    // bypasses the machine's own enter(), so time_in_state_ keeps running.
    p->set_route(route);
    // Walking the old route: turn to the new one now rather than at the next point.
    if (current() == p) p->enter(*this);
    return true;
}

NavMover* BehaviourMachine::mover() const { return object().get_component<NavMover>(); }

LegacyAnimation* BehaviourMachine::animation() const {
    return object().get_component_in_children<LegacyAnimation>();
}

std::vector<Object*> BehaviourMachine::find_tagged(const std::vector<std::string>& tags) const {
    if (tags.size() == 1) return world().find_all_with_tag(tags.front());
    // Results are joined without removing duplicates: an object found under two tags is listed
    // twice.
    std::vector<Object*> out;
    for (const std::string& tag : tags)
        for (Object* o : world().find_all_with_tag(tag))
            out.push_back(o);
    return out;
}

Object* BehaviourMachine::nearest_tagged(const std::vector<std::string>& tags) const {
    const glm::vec3 here = object().position();
    Object* best = nullptr;
    float best_d2 = 0.0f;
    for (Object* o : find_tagged(tags)) {
        // The figure may carry the tag itself and would win at distance 0.
        if (o == &object()) continue;
        const glm::vec3 d = o->position() - here;
        // Squared distances order the same as real ones: offsets (3, 0, 4) and (0, 6, 0) give 25
        // and 36, so the first wins. On a tie the earlier one stays.
        const float d2 = glm::dot(d, d);
        if (!best || d2 < best_d2) {
            best = o;
            best_d2 = d2;
        }
    }
    return best;
}

void BehaviourMachine::update() { advance(services().time().delta()); }

void BehaviourMachine::advance(float seconds) {
    // Paused: the figure holds its pose and nothing it waits for happens.
    if (current_ < 0 || !(seconds > 0.0f)) return;
    // Added before the state's update, so the state sees a time that includes this frame.
    time_in_state_ += seconds;
    const int before = current_;
    states_[std::size_t(current_)]->update(*this, seconds);
    if (current_ != before) return;  // the state handed over itself
    const int then = then_[std::size_t(current_)];
    // The duration matters only for a state with a `then`. The hand-over is tested before the
    // triggers, so it wins when both are due in one frame.
    if (then >= 0 && time_in_state_ + kTimeSlack >= states_[std::size_t(current_)]->seconds()) {
        enter(then);
        // The new state gets a full interval before its first look at the triggers.
        since_evaluation_ = 0.0f;
        return;
    }
    since_evaluation_ += seconds;
    if (since_evaluation_ + kTimeSlack < interval) return;
    // Saved before the reset because triggers read it through evaluation_step(). With an interval
    // of 0.5 and frames of 0.2, the look comes on the third frame with a step of 0.6, and counting
    // restarts from 0, not 0.1.
    evaluation_step_ = since_evaluation_;
    since_evaluation_ = 0.0f;
    evaluate();
}

// The first trigger that holds wins and later ones are not asked. Returning right after enter()
// matters, since the list being walked belongs to the state just left.
void BehaviourMachine::evaluate() {
    for (int ti : candidates_[std::size_t(current_)]) {
        Transition& t = transitions_[std::size_t(ti)];
        if (t.trigger->evaluate(*this)) {
            enter(t.to);
            return;
        }
    }
}

}  // namespace engine
