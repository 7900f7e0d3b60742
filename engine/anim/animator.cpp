// The animator's state machines: compiling authored transitions, stepping layers, root
// motion and timed events.
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/character_controller.h"

namespace engine {

namespace {
// More cycles than this in one step fire each event only for the last ones: a long stall
// should not flood the object with messages.
constexpr int kMaxEventCycles = 8;
// Authored lengths like 0.3 s are not exact in binary: three 0.1 s frames must still reach
// the end of a 0.3 s state.
constexpr double kTimeSlack = 1e-5;
}  // namespace

// Runs one state machine per layer from authored states, transitions and parameters. The setters
// store the authored lists and have build() turn names into indices; playback then works on those
// indices, so whatever replaces a list must rebuild before the next step. Each frame late_update()
// passes the delta to advance(), which moves every layer's normalised time, applies layer 0's root
// motion, gathers timed events and takes at most one transition per layer. Problems found while
// compiling are held back until check_fields() reads them or start() logs them.
void Animator::bind(ClassBinder<Animator>& b) {
    b.property("states", &Animator::states, &Animator::set_states)
        .property("transitions", &Animator::transitions, &Animator::set_transitions)
        .property("parameters", &Animator::parameters, &Animator::set_parameters)
        .field("speed", &Animator::speed)
        .field("apply_root_motion", &Animator::apply_root_motion)
        .field("keep_state_on_disable", &Animator::keep_state_on_disable)
        .property("state", &Animator::state)
        .property("state_time", &Animator::state_time)
        .method("play_state", &Animator::play_state)  // "play" is the pet's audio source
        .check(&Animator::check_fields);
}

// Layers hold indices into states_, so they are reset along with the list: every layer goes back
// to its first state at time 0. Parameter values are kept.
void Animator::set_states(const std::vector<AnimState>& states) {
    states_ = states;
    build();
    reset_states();
}

// Layers refer to states and not to transitions, so playback carries on where it was.
void Animator::set_transitions(const std::vector<AnimTransition>& transitions) {
    transitions_ = transitions;
    build();
}

// values_ runs parallel to parameters_ and compiled conditions index into both, so all three are
// renewed together.
void Animator::set_parameters(const std::vector<AnimParameter>& parameters) {
    parameters_ = parameters;
    build();
    reset_parameters();
}

// The first match in authored order wins, and a negative layer searches all layers. build() relies
// on this first-match rule to spot duplicates.
int Animator::find_state(std::string_view name, int layer) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name && (layer < 0 || states_[i].layer == layer)) return int(i);
    return -1;
}

int Animator::find_param(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return int(i);
    return -1;
}

void Animator::build() {
    problems_.clear();
    int layer_count = 0;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        layer_count = std::max(layer_count, states_[i].layer + 1);
        // A lookup by name that lands on an earlier entry means this one is a duplicate: with the
        // same name and layer at 1 and 3, the search from 3 returns 1. Only the later entry is
        // reported.
        if (find_state(states_[i].name, states_[i].layer) != int(i))
            problems_.push_back({"states[" + std::to_string(i) + "]",
                                 "state \"" + states_[i].name + "\" is listed twice on layer " +
                                     std::to_string(states_[i].layer)});
    }
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (find_param(parameters_[i].name) != int(i))
            problems_.push_back({"parameters[" + std::to_string(i) + "]",
                                 "parameter \"" + parameters_[i].name + "\" is listed twice"});

    compiled_.clear();
    from_state_.assign(states_.size(), {});
    // Sized by the highest layer number plus one, as layers_ is in reset_states(), because
    // advance() uses the same layer index for both.
    from_any_.assign(std::size_t(layer_count), {});
    for (std::size_t ti = 0; ti < transitions_.size(); ++ti) {
        const AnimTransition& t = transitions_[ti];
        const std::string field = "transitions[" + std::to_string(ti) + "]";
        Compiled c;
        c.exit_time = t.exit_time;
        if (!t.from_any()) {
            // The source is looked up across all layers, so a name used on several layers means
            // the state listed first.
            c.from = find_state(t.from, -1);
            if (c.from < 0) {
                problems_.push_back(
                    {field, "transition \"" + t.to_text() + "\": no state \"" + t.from + "\""});
                // A transition that does not resolve is left out and the others still compile.
                continue;
            }
        }
        // With a named source the target must be on the same layer. For an any-state transition
        // the first state of that name is taken, and its layer becomes the one the transition acts
        // on.
        c.to = find_state(t.to, c.from < 0 ? -1 : states_[std::size_t(c.from)].layer);
        if (c.to < 0) {
            problems_.push_back(
                {field, "transition \"" + t.to_text() + "\": no state \"" + t.to + "\"" +
                            (c.from < 0 ? std::string() : " on the layer of \"" + t.from + "\"")});
            continue;
        }
        bool ok = true;
        for (const AnimCondition& cond : t.conditions) {
            int p = find_param(cond.parameter);
            bool want_bool =
                cond.op == AnimCondition::Op::IsTrue || cond.op == AnimCondition::Op::IsFalse;
            // The index test comes first so that a missing parameter is never used to read
            // parameters_. The kind must fit the operator too: "when speed" on a float parameter
            // wants a bool, so it is reported like a missing one.
            if (p < 0 ||
                (parameters_[std::size_t(p)].kind == AnimParameter::Kind::Bool) != want_bool) {
                problems_.push_back({field, "transition \"" + t.to_text() + "\": no " +
                                                (want_bool ? "bool" : "float") + " parameter \"" +
                                                cond.parameter + "\""});
                ok = false;
                break;
            }
            c.conditions.push_back({p, cond.op, cond.threshold});
        }
        if (!ok) continue;
        // Indices are handed out and filed in authored order, and advance() takes the first that
        // holds, so the order in the scene is the priority.
        int index = int(compiled_.size());
        compiled_.push_back(std::move(c));
        const Compiled& added = compiled_.back();
        if (added.from < 0)
            from_any_[std::size_t(states_[std::size_t(added.to)].layer)].push_back(index);
        else
            from_state_[std::size_t(added.from)].push_back(index);
    }
    // Before start() the problems are only stored, since lists set later may still resolve them.
    // After it, each rebuild logs its own at once.
    if (started_) report_problems();
}

void Animator::report_problems() {
    if (problems_.empty()) return;
    for (const Problem& p : problems_)
        world().log("Animator on \"" + object().path() + "\": " + p.text);
    problems_.clear();
}

bool Animator::check_fields(std::string& field, std::string& error) const {
    if (!std::isfinite(speed)) {
        field = "speed";
        error = "the speed must be a finite number";
        return false;
    }
    // Only the first problem is passed on; duplicates of states come before those of parameters,
    // and both before transitions.
    if (problems_.empty()) return true;
    field = problems_.front().field;
    error = problems_.front().text;
    return false;
}

void Animator::reset_states() {
    int layer_count = 0;
    for (const AnimState& s : states_)
        layer_count = std::max(layer_count, s.layer + 1);
    layers_.assign(std::size_t(layer_count), Layer{});
    // Walking backwards lets the first authored state of each layer be written last and win: with
    // A at 0 and B at 1 on one layer, 1 is stored and then replaced by 0. A layer number that no
    // state uses keeps state -1.
    for (std::size_t i = states_.size(); i-- > 0;) {
        Layer& l = layers_[std::size_t(states_[i].layer)];
        l.default_state = l.state = int(i);
    }
}

void Animator::reset_parameters() {
    values_.assign(parameters_.size(), Param{});
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        values_[i].value_bool = parameters_[i].bool_default;
        values_[i].value_float = parameters_[i].float_default;
    }
}

// The whole message is the key, so the same missing name asked for as a bool and as a float is
// logged once for each. The list outlives disabling and rebuilding.
void Animator::warn_once(const std::string& what) const {
    if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
    warned_.push_back(what);
    world().log("Animator on \"" + object().path() + "\": " + what);
}

bool Animator::set_bool(std::string_view name, bool value) {
    int p = find_param(name);
    // A parameter of the other kind is treated as missing; its value is not converted.
    if (p < 0 || parameters_[std::size_t(p)].kind != AnimParameter::Kind::Bool) {
        warn_once("no bool parameter \"" + std::string(name) + "\"");
        return false;
    }
    values_[std::size_t(p)].value_bool = value;
    return true;
}

bool Animator::set_float(std::string_view name, float value) {
    int p = find_param(name);
    if (p < 0 || parameters_[std::size_t(p)].kind != AnimParameter::Kind::Float) {
        warn_once("no float parameter \"" + std::string(name) + "\"");
        return false;
    }
    values_[std::size_t(p)].value_float = value;
    return true;
}

bool Animator::get_bool(std::string_view name) const {
    int p = find_param(name);
    return p >= 0 && parameters_[std::size_t(p)].kind == AnimParameter::Kind::Bool &&
           values_[std::size_t(p)].value_bool;
}

float Animator::get_float(std::string_view name) const {
    int p = find_param(name);
    if (p < 0 || parameters_[std::size_t(p)].kind != AnimParameter::Kind::Float) return 0.0f;
    return values_[std::size_t(p)].value_float;
}

std::optional<Value> Animator::parameter(std::string_view name) const {
    int p = find_param(name);
    if (p < 0) return std::nullopt;
    if (parameters_[std::size_t(p)].kind == AnimParameter::Kind::Bool)
        return Value(values_[std::size_t(p)].value_bool);
    return Value(values_[std::size_t(p)].value_float);
}

bool Animator::play(std::string_view state, int layer, float normalized_time) {
    int s = find_state(state, layer);
    if (s < 0) {
        warn_once("no state \"" + std::string(state) + "\"" +
                  (layer >= 0 ? " on layer " + std::to_string(layer) : std::string()));
        return false;
    }
    Layer& l = layers_[std::size_t(states_[std::size_t(s)].layer)];
    // This is kKeepTime: when the state is already playing its time is left alone and the call
    // still succeeds, so play() can be repeated every frame without restarting it. Otherwise the
    // state starts at 0.
    if (std::isinf(normalized_time) && normalized_time < 0) {
        if (l.state == s) return true;
        normalized_time = 0;
    }
    // Other negative times become 0. With 0 as the first argument, std::max also yields 0 for NaN.
    enter(l, s, std::max(0.0f, normalized_time));
    return true;
}

// Only the layer's position changes here: no motion is applied and no event sent for the jump.
void Animator::enter(Layer& layer, int state, double normalized) {
    layer.state = state;
    layer.normalized = normalized;
}

// The pointer leads into states_, so it must not be held across set_states().
const AnimState* Animator::current_state(int layer) const {
    if (layer < 0 || layer >= int(layers_.size()) || layers_[std::size_t(layer)].state < 0)
        return nullptr;
    return &states_[std::size_t(layers_[std::size_t(layer)].state)];
}

std::string Animator::state_name(int layer) const {
    const AnimState* s = current_state(layer);
    return s ? s->name : std::string();
}

bool Animator::is_state(std::string_view name, int layer) const {
    const AnimState* s = current_state(layer);
    return s && s->name == name;
}

float Animator::normalized_time(int layer) const {
    return current_state(layer) ? float(layers_[std::size_t(layer)].normalized) : 0.0f;
}

float Animator::pose_time(int layer) const {
    const AnimState* s = current_state(layer);
    if (!s) return 0.0f;
    // A loop at 2.25 gives 0.25 and at exactly 2 gives 0; a state that does not loop gives 1 for
    // both.
    double n = layers_[std::size_t(layer)].normalized;
    if (s->loop) return float(n - std::floor(n));
    return float(std::clamp(n, 0.0, 1.0));
}

bool Animator::holds(const Compiled& t, const Layer& layer) const {
    // Normalised time is not wrapped for loops, so an exit time of 1 stays met in later cycles
    // while the other conditions are awaited.
    if (t.exit_time >= 0 && layer.normalized + kTimeSlack < double(t.exit_time)) return false;
    for (const Condition& c : t.conditions) {
        const Param& v = values_[std::size_t(c.parameter)];
        switch (c.op) {
            case AnimCondition::Op::IsTrue:
                if (!v.value_bool) return false;
                break;
            case AnimCondition::Op::IsFalse:
                if (v.value_bool) return false;
                break;
            case AnimCondition::Op::Greater:
                // Written as a negated comparison so that a NaN value fails the condition, here
                // and for Less.
                if (!(v.value_float > c.threshold)) return false;
                break;
            case AnimCondition::Op::Less:
                if (!(v.value_float < c.threshold)) return false;
                break;
        }
    }
    return true;
}

void Animator::apply_motion(const AnimState& s, double state_seconds) {
    if (state_seconds <= 0) return;
    Object& o = object();
    // Seconds of state time, with both speed factors already included by advance().
    const float dt = float(state_seconds);
    // Half the turn before the step and half after keeps a turning slide on its arc.
    if (s.turn != 0.0f) o.rotate_around_axis({0, 1, 0}, 0.5f * s.turn * dt);
    if (s.velocity != glm::vec3(0.0f)) {
        // The velocity is in the object's own space and is turned by the rotation as it stands
        // halfway through the step. With a turn of 90 per second over 0.1 s, 4.5 is applied before
        // the move and 4.5 after.
        const glm::vec3 step = o.rotation() * (s.velocity * dt);
        // A character carried by its animation (a slide) still collides: through its
        // controller it follows the ground and stops at walls instead of passing through.
        CharacterController* cc = o.get_component<CharacterController>();
        if (cc && cc->active_and_enabled())
            cc->move(step);
        else
            o.translate(step);
    }
    if (s.turn != 0.0f) o.rotate_around_axis({0, 1, 0}, 0.5f * s.turn * dt);
}

void Animator::collect_events(const AnimState& s, double before, double after,
                              std::vector<std::string>& out) const {
    // An event fires when its point lies after `before` and no later than `after`. Successive
    // steps meet at one shared value, so an event exactly on the border goes out once, in the step
    // that reaches it.
    if (s.events.empty() || !(after > before)) return;
    if (!s.loop) {
        for (const AnimEvent& e : s.events)
            if (before < e.at && double(e.at) <= after) out.push_back(e.operation);
        return;
    }
    // Cycles are counted with an int: at huge normalised times adding 1 to a double no longer
    // changes it, and a loop stepping a double would never end.
    const double last = std::floor(after);
    const double cycles = last - std::floor(before);
    // The cap is compared as a double before the cast, because a huge cycle count would not fit an
    // int.
    const int count = cycles < kMaxEventCycles ? int(cycles) : kMaxEventCycles;
    // Going from 0.9 to 2.2 gives last 2 and count 2, so cycles 0, 1 and 2 are tried. An event at
    // 0.1 has points 0.1, 1.1 and 2.1; the first is already past, so it is sent twice.
    for (int k = count; k >= 0; --k) {  // oldest cycle first
        const double cycle = last - double(k);
        for (const AnimEvent& e : s.events) {
            const double point = cycle + double(e.at);
            if (before < point && point <= after) out.push_back(e.operation);
        }
    }
}

void Animator::advance(float seconds) {
    double scaled = double(seconds) * double(speed);
    // A zero step still runs the loop below, so transitions are tested even while no time passes.
    if (!(scaled > 0) || !std::isfinite(scaled)) scaled = 0;  // also NaN and a negative speed
    // Events go out after every layer has stepped: a receiver may replay or rebuild us.
    std::vector<std::string> events;
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        Layer& l = layers_[li];
        if (l.state < 0) continue;
        const AnimState& s = states_[std::size_t(l.state)];
        const double step = scaled * double(s.speed);
        const double before = l.normalized;
        // Steps are in seconds but the layer counts cycles: 0.1 s at state speed 2 is a step of
        // 0.2, which in a state of length 0.8 adds 0.25.
        const double after = before + step / double(s.length);
        // For a state that does not loop, the part of the step beyond its end is cut off: going
        // from 0.9 to 1.2 with length 0.5 moves for 0.1 * 0.5 = 0.05 s.
        if (li == 0 && apply_root_motion && s.has_motion()) {
            // A state that does not loop moves only until its end.
            const double moving =
                s.loop ? step
                       : std::max(0.0, std::min(after, 1.0) - std::min(before, 1.0)) *
                             double(s.length);
            apply_motion(s, moving);
        }
        // The new time is stored before transitions are tested, so an exit time reached in this
        // step counts now. Events are gathered from the old state first, so those near its end
        // still go out when the layer leaves it.
        l.normalized = after;
        collect_events(s, before, after, events);
        const int current = l.state;
        int next = -1;
        // Any-state transitions take precedence over the state's own. Those leading to the current
        // state are skipped, or a condition that stays true would restart it on every step.
        for (int t : from_any_[li])
            if (compiled_[std::size_t(t)].to != current && holds(compiled_[std::size_t(t)], l)) {
                next = compiled_[std::size_t(t)].to;
                break;
            }
        if (next < 0)
            for (int t : from_state_[std::size_t(current)])
                if (holds(compiled_[std::size_t(t)], l)) {
                    next = compiled_[std::size_t(t)].to;
                    break;
                }
        // The new state begins at 0 and time left over past the exit is dropped. Its own
        // transitions wait for the next step.
        if (next >= 0) enter(l, next, 0.0);
    }
    // The names were copied into a local list, so a receiver that replaces states_ does not
    // disturb this loop.
    for (const std::string& op : events)
        object().send_message(op);
}

void Animator::on_enable() {
    // The first enable resets even when state is to be kept, so playback and parameter values set
    // before it return to their defaults.
    if (!keep_state_on_disable || !enabled_once_) {
        reset_states();
        reset_parameters();
    }
    enabled_once_ = true;
}

void Animator::start() {
    started_ = true;
    report_problems();
}

void Animator::late_update() {
    advance(services().time().delta());
}

}  // namespace engine
