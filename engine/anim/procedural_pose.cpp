// Part poses per state: rest capture, the eased switch between states, and the scene check.
#include "engine/anim/procedural_pose.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/legacy_animation.h"
#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

void ProceduralPose::bind(ClassBinder<ProceduralPose>& b) {
    b.field("blend", &ProceduralPose::blend)
        .property("rules", &ProceduralPose::rules, &ProceduralPose::set_rules)
        .check(&ProceduralPose::check_fields);
}

void ProceduralPose::set_rules(const std::vector<PoseRule>& rules) {
    restore();
    rules_ = rules;
    parts_.clear();
    rule_part_.clear();
    for (const PoseRule& r : rules_) {
        auto it = std::find_if(parts_.begin(), parts_.end(),
                               [&](const Part& p) { return p.path == r.path; });
        if (it == parts_.end()) {
            parts_.push_back(Part{});
            parts_.back().path = r.path;
            it = parts_.end() - 1;
        }
        rule_part_.push_back(int(it - parts_.begin()));
    }
}

bool ProceduralPose::check_fields(std::string& field, std::string& error) const {
    if (!(blend >= 0.0f) || !std::isfinite(blend)) {
        field = "blend";
        error = "the blend is 0 or more seconds";
        return false;
    }
    const auto* animator = object().get_component<Animator>();
    const auto* legacy = object().get_component<LegacyAnimation>();
    for (std::size_t i = 0; i < rules_.size(); ++i) {
        const PoseRule& r = rules_[i];
        field = "rules[" + std::to_string(i) + "]";
        if (!object().find_child(r.path)) {
            error = "\"" + object().path() + "\" has no child \"" + r.path + "\"";
            return false;
        }
        bool known = false;
        if (animator)
            for (const AnimState& s : animator->states())
                known = known || (s.layer == 0 && s.name == r.state);
        if (!animator && legacy) known = legacy->has_clip(r.state);
        if (!animator && !legacy) {
            error = "a pose needs an Animator or a LegacyAnimation on its object";
            return false;
        }
        if (!known) {
            error = std::string(animator ? "the Animator has no state \"" : "no clip \"") +
                    r.state + (animator ? "\" on layer 0" : "\"");
            return false;
        }
    }
    field.clear();
    return true;
}

const std::string* ProceduralPose::source(float& t) {
    if (looked_clock_ == 0 || looked_clock_ != Object::structure_clock()) {
        animator_ = object().get_component<Animator>();
        legacy_ = animator_ ? nullptr : object().get_component<LegacyAnimation>();
        looked_clock_ = Object::structure_clock();
    }
    if (const auto* a = animator_) {
        const AnimState* s = a->active_and_enabled() ? a->current_state(0) : nullptr;
        if (!s) return nullptr;
        t = a->pose_time(0);
        return &s->name;
    }
    if (const auto* l = legacy_) {
        const AnimClip* c = l->active_and_enabled() ? l->pose_clip() : nullptr;
        if (!c) return nullptr;
        t = l->pose_time();
        return &c->name;
    }
    return nullptr;
}

void ProceduralPose::capture() {
    // At the first step rather than at load: whatever set the parts up has run by then.
    for (Part& p : parts_) {
        Object* o = object().find_child(p.path);
        p.object = o;
        if (o) {
            p.rest_position = o->local_position();
            p.rest_rotation = o->local_rotation();
        }
        p.turn = p.shift = p.from_turn = p.from_shift = glm::vec3(0.0f);
        p.turned = false;  // the rest may differ from the last capture's
    }
    captured_ = true;
    posed_.clear();
    playing_rules_.clear();
    fade_ = 1.0f;
}

void ProceduralPose::restore() {
    drop_owed();  // the rest replaces whatever the latest step owed
    if (!captured_) return;
    for (const Part& p : parts_)
        if (Object* o = p.object.get()) {
            o->set_local_position(p.rest_position);
            o->set_local_rotation(p.rest_rotation);
        }
    captured_ = false;
}

void ProceduralPose::advance(float seconds) {
    if (!captured_) capture();
    float t = 0.0f;
    static const std::string kNone;
    // The name is read in place: copying it each frame cost more than the pose.
    const std::string* playing = source(t);
    const std::string& state = playing ? *playing : kNone;
    if (state != posed_) {
        // Ease from wherever the parts are, even halfway through an earlier switch.
        settle_transforms();
        for (Part& p : parts_) {
            p.from_turn = p.turn;
            p.from_shift = p.shift;
        }
        posed_ = state;
        fade_ = 0.0f;
        // The state's own rules, found once per switch rather than by name every frame.
        playing_rules_.clear();
        for (std::size_t i = 0; i < rules_.size() && !state.empty(); ++i)
            if (rules_[i].state == state) playing_rules_.push_back(i);
    }
    const float dt = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    fade_ = blend > 0.0f ? std::min(1.0f, fade_ + dt / blend) : 1.0f;
    cycle_ = t;
    owed_ = true;
    for (Part& p : parts_)
        if (Object* o = p.object.get()) o->defer_transform(this);
}

void ProceduralPose::settle_transforms() {
    if (!owed_) return;
    owed_ = false;
    const float t = cycle_;
    std::vector<glm::vec3>& turn = target_turn_;
    std::vector<glm::vec3>& shift = target_shift_;
    turn.assign(parts_.size(), glm::vec3(0.0f));
    shift.assign(parts_.size(), glm::vec3(0.0f));
    for (const std::size_t i : playing_rules_) {
        const PoseRule& r = rules_[i];
        const auto k = std::size_t(rule_part_[i]);
        (r.channel == PoseRule::Channel::Rotate ? turn[k] : shift[k])[r.axis] += r.value(t);
    }
    for (std::size_t k = 0; k < parts_.size(); ++k) {
        Part& p = parts_[k];
        p.turn = glm::mix(p.from_turn, turn[k], fade_);
        p.shift = glm::mix(p.from_shift, shift[k], fade_);
        Object* o = p.object.get();
        // Gone, or since taken over by another pose that stepped later and so wins.
        if (!o || o->deferred_transform() != this) continue;
        o->defer_transform(nullptr);
        o->set_local_position(p.rest_position + p.shift);
        // A part held still (at rest, or a held pose) keeps the turn worked out last time.
        if (!p.turned || p.turn != p.turned_by) {
            p.turned_by = p.turn;
            p.turn_rotation = p.rest_rotation * quat_from_euler(p.turn);
            p.turned = true;
        }
        o->set_local_rotation(p.turn_rotation);
    }
}

void ProceduralPose::drop_owed() {
    owed_ = false;
    for (const Part& p : parts_)
        if (Object* o = p.object.get(); o && o->deferred_transform() == this)
            o->defer_transform(nullptr);
}

ProceduralPose::~ProceduralPose() {
    drop_owed();
}

void ProceduralPose::late_update() {
    advance(services().time().delta());
}

void ProceduralPose::on_disable() {
    // A switched-off pose leaves the model as it was built.
    restore();
}

}  // namespace engine
