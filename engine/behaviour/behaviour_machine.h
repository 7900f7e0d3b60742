// BehaviourMachine: a figure's behaviour as a state machine authored in its scene: named
// states of registered kinds (standing, seeking, ducking, cheering, patrolling...) and
// transitions taken when their trigger holds. The states walk the figure through the object's
// NavMover and play clips on its LegacyAnimation; others read and switch the state by name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour/behaviour_state.h"
#include "engine/behaviour/behaviour_state_spec.h"
#include "engine/behaviour/behaviour_transition_spec.h"
#include "engine/behaviour/behaviour_trigger.h"
#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {

class LegacyAnimation;
class NavMover;
class Object;
class PatrolState;

class BehaviourMachine : public Component {
  public:
    // ---- Configuration (scene fields) -------------------------------------------------------
    std::string initial;  // the state entered at start; "" the first listed
    // Seconds of game time between looks at the triggers; 0 every frame. States still move
    // every frame, and their timed hand-overs are not held back by it.
    float interval = 0.0f;
    // The patrol state's route (its children in order), unless something sets one itself.
    ObjectRef patrol_points;

    const std::vector<BehaviourStateSpec>& states() const { return state_specs_; }
    void set_states(const std::vector<BehaviourStateSpec>& states);
    const std::vector<BehaviourTransitionSpec>& transitions() const { return transition_specs_; }
    void set_transitions(const std::vector<BehaviourTransitionSpec>& transitions);

    // ---- The running machine ----------------------------------------------------------------
    // The current state's name as authored; "" before the machine starts.
    const std::string& state_name() const;
    std::string state() const { return state_name(); }
    // Switches at once (the old state exits, the new one enters, its time starts at 0), also
    // to the current state. False and a log line when no state has that name.
    bool change_state(std::string_view name);
    BehaviourState* current() const;
    BehaviourState* find_state(std::string_view name) const;
    // The first state of kind patrol; nullptr when there is none.
    PatrolState* patrol_state() const;
    // Gives the patrol state its route; false (and a log line) without a patrol state.
    bool set_patrol_points(const Object* route);

    float time_in_state() const { return time_in_state_; }
    // Game time the triggers are being looked at over (the frame's, or the interval's).
    float evaluation_step() const { return evaluation_step_; }

    // What states and triggers act through, found on the object when asked for (the walker
    // on the object itself, the animation there or below it); nullptr when there is none.
    NavMover* mover() const;
    LegacyAnimation* animation() const;
    // Active objects carrying any of `tags`, tag by tag; the nearest of them to the figure.
    std::vector<Object*> find_tagged(const std::vector<std::string>& tags) const;
    Object* nearest_tagged(const std::vector<std::string>& tags) const;

    // One step of `seconds` game time: what update does with the frame's delta.
    void advance(float seconds);

    // Scene check: state names unique, every transition and `then` names a state, `initial`
    // is one of them, a finite interval of 0 or more.
    bool check_fields(std::string& field, std::string& error) const;

    void start() override;
    void update() override;

    bool change_state_op(std::string name) { return change_state(name); }
    static void bind(ClassBinder<BehaviourMachine>& b);

  private:
    struct Transition {
        int from = -1;  // -1: any state
        int to = -1;
        std::unique_ptr<BehaviourTrigger> trigger;
    };
    struct Problem {
        std::string field;
        std::string text;
    };

    // Makes the states and transitions from their specs; problems are kept until a scene
    // load's check or the machine's start reports them (fields come one at a time).
    void build();
    void report_problems();
    int index_of(std::string_view name) const;
    int initial_index() const;
    void enter(int index);
    void evaluate();

    std::vector<BehaviourStateSpec> state_specs_;
    std::vector<BehaviourTransitionSpec> transition_specs_;
    std::vector<std::unique_ptr<BehaviourState>> states_;
    std::vector<int> then_;  // per state: the index its `then` names, -1 none
    std::vector<Transition> transitions_;
    // Per state: the transitions that may leave it (its own and the any-state ones), in the
    // order the scene lists them.
    std::vector<std::vector<int>> candidates_;
    std::vector<Problem> problems_;
    int current_ = -1;
    float time_in_state_ = 0.0f;
    float since_evaluation_ = 0.0f;
    float evaluation_step_ = 0.0f;
    bool started_ = false;
};

}  // namespace engine
