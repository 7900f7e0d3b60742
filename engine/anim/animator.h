// Animator: a state machine per layer over authored states, driven by bool and float
// parameters and by states reaching their end; moves its object by the playing state's root
// motion and sends the states' timed events. Renderers read current_state() and pose_time().
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_parameter.h"
#include "engine/anim/anim_state.h"
#include "engine/anim/anim_transition.h"
#include "engine/core/class_db.h"
#include "engine/core/component.h"

namespace engine {

class Animator final : public Component {
  public:
    // play()'s normalised time meaning "from the start, unless the state is already playing".
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    // ---- Configuration (scene fields) -------------------------------------------------------
    // Multiplies every state's playback; below 0 (or not a number) counts as 0.
    float speed = 1.0f;
    // Layer 0's state motion moves the object while on (switchable at any time); an object
    // with a character controller is moved through it, so it collides on the way.
    bool apply_root_motion = false;
    // false: being disabled (or the object deactivated) resets states and parameters.
    bool keep_state_on_disable = false;

    const std::vector<AnimState>& states() const { return states_; }
    void set_states(const std::vector<AnimState>& states);
    const std::vector<AnimTransition>& transitions() const { return transitions_; }
    void set_transitions(const std::vector<AnimTransition>& transitions);
    const std::vector<AnimParameter>& parameters() const { return parameters_; }
    // Replaces the parameters; all take their defaults.
    void set_parameters(const std::vector<AnimParameter>& parameters);

    // ---- Parameters -------------------------------------------------------------------------
    // False (and one log line per name) when no parameter of that name and kind exists.
    bool set_bool(std::string_view name, bool value);
    bool set_float(std::string_view name, float value);
    // false / 0 for unknown names.
    bool get_bool(std::string_view name) const;
    float get_float(std::string_view name) const;
    // A parameter's value as a bool or float Value; nullopt when there is none of that name.
    std::optional<Value> parameter(std::string_view name) const;

    // ---- Playback ---------------------------------------------------------------------------
    // Switches a layer to the named state at once. layer -1: the first layer holding the
    // state. normalized_time: 0 = start, 1 = end of one cycle (values past 1 are kept);
    // kKeepTime restarts the state only when it is not the current one. False (and a log
    // line) when the state is not on the layer.
    bool play(std::string_view state, int layer = -1, float normalized_time = kKeepTime);
    // The current state of a layer (nullptr when the layer holds no states).
    const AnimState* current_state(int layer = 0) const;
    std::string state_name(int layer = 0) const;  // "" when none
    bool is_state(std::string_view name, int layer = 0) const;
    // Normalised time of the current state: grows by 1 per cycle, loops included.
    float normalized_time(int layer = 0) const;
    // Where in its cycle the pose is, 0 to 1: the fraction of the cycle for a looping state,
    // held at 1 once a non-looping state has ended. What a renderer poses by.
    float pose_time(int layer = 0) const;
    int layer_count() const { return int(layers_.size()); }

    // One step of `seconds` game time: what late_update does with the frame's delta. Paused
    // (0 seconds), parameters still switch states; no time passes in them.
    void advance(float seconds);

    // Scene check: no state or parameter listed twice, every transition names existing
    // states and parameters of the right kind, a finite speed.
    bool check_fields(std::string& field, std::string& error) const;

    // Lifecycle.
    void on_enable() override;
    void start() override;
    void late_update() override;

    // Read-only views of layer 0 for scene fields and the runner.
    std::string state() const { return state_name(0); }
    float state_time() const { return normalized_time(0); }
    void play_state(std::string name) { play(name); }

    static void bind(ClassBinder<Animator>& b);

  private:
    struct Layer {
        int state = -1;  // index into states_
        int default_state = -1;
        double normalized = 0.0;  // normalised time of `state`
    };
    struct Condition {
        int parameter = -1;
        AnimCondition::Op op = AnimCondition::Op::IsTrue;
        float threshold = 0.0f;
    };
    struct Compiled {
        int from = -1;  // -1: any state of the layer
        int to = -1;
        float exit_time = -1.0f;
        std::vector<Condition> conditions;
    };
    struct Param {
        bool value_bool = false;
        float value_float = 0.0f;
    };

    struct Problem {
        std::string field;  // "transitions[2]"
        std::string text;
    };

    // Recompiles transitions against the states and parameters. Fields arrive one at a time
    // in any order, so problems are only kept: a scene load refuses them through
    // check_fields(), code that builds an animator sees them logged from start() on.
    void build();
    void report_problems();
    void reset_states();
    void reset_parameters();
    void enter(Layer& layer, int state, double normalized);
    int find_param(std::string_view name) const;
    int find_state(std::string_view name, int layer) const;
    bool holds(const Compiled& t, const Layer& layer) const;
    void warn_once(const std::string& what) const;
    void apply_motion(const AnimState& s, double state_seconds);
    void collect_events(const AnimState& s, double before, double after,
                        std::vector<std::string>& out) const;

    std::vector<AnimState> states_;
    std::vector<AnimTransition> transitions_;
    std::vector<AnimParameter> parameters_;
    std::vector<Param> values_;  // parallel to parameters_
    std::vector<Layer> layers_;
    std::vector<Compiled> compiled_;
    std::vector<std::vector<int>> from_state_;  // per state: its transitions
    std::vector<std::vector<int>> from_any_;    // per layer: its any-state transitions
    std::vector<Problem> problems_;
    bool started_ = false;
    bool enabled_once_ = false;
    mutable std::vector<std::string> warned_;
};

}  // namespace engine
