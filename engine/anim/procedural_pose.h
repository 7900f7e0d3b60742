// ProceduralPose: poses a model built from primitives by moving its child parts while the
// object's Animator (layer 0) or LegacyAnimation plays a state, following authored rules; the
// pose eases from one state to the next. Parts not moved by the current state rest. The parts
// are posed when first read after a step: a figure nobody looks at costs only its bookkeeping.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/pose_rule.h"
#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/lazy_transform.h"
#include "engine/core/refs.h"

namespace engine {

class Animator;
class LegacyAnimation;

class ProceduralPose final : public Component, public LazyTransform {
  public:
    ProceduralPose() = default;
    ~ProceduralPose() override;

    // ---- Configuration (scene fields) -------------------------------------------------------
    // Seconds to ease from one state's pose into the next, 0 or more (0 snaps).
    float blend = 0.15f;

    const std::vector<PoseRule>& rules() const { return rules_; }
    // Replaces the rules; parts already posed go back to rest first.
    void set_rules(const std::vector<PoseRule>& rules);

    // ---- Reading ----------------------------------------------------------------------------
    // The state (or clip) whose pose the parts are moving to; "" while at rest (no state,
    // or the animation component disabled).
    const std::string& posed_state() const { return posed_; }

    // One step of `seconds` game time: what late_update does with the frame's delta.
    void advance(float seconds);

    // Scene check: every part is a child of the object, every state exists on the object's
    // Animator (layer 0) or LegacyAnimation, and the blend is 0 or more.
    bool check_fields(std::string& field, std::string& error) const;

    void late_update() override;
    void on_disable() override;
    void settle_transforms() override;

    static void bind(ClassBinder<ProceduralPose>& b);

  private:
    struct Part {
        std::string path;
        ObjectRef object;
        glm::vec3 rest_position{0.0f};
        glm::quat rest_rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 turn{0.0f}, shift{0.0f};            // offsets now: degrees, metres
        glm::vec3 from_turn{0.0f}, from_shift{0.0f};  // offsets when the state changed
        // The local rotation last set and the turn it was made from.
        bool turned = false;
        glm::vec3 turned_by{0.0f};
        glm::quat turn_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    // The name of what plays now and where in its cycle (0 to 1); nullptr when nothing does.
    const std::string* source(float& t);
    void capture();
    void restore();
    // Unmarks the parts still waiting for the latest step's pose.
    void drop_owed();

    std::vector<PoseRule> rules_;
    std::vector<int> rule_part_;  // per rule: index into parts_
    std::vector<Part> parts_;
    std::vector<glm::vec3> target_turn_, target_shift_;  // per part, kept to spare allocations
    bool captured_ = false;
    std::string posed_;
    std::vector<std::size_t> playing_rules_;  // indices of posed_'s rules
    float fade_ = 1.0f;   // weight of the current state's pose against the one it left
    float cycle_ = 0.0f;  // where the state was in its cycle at the latest step
    bool owed_ = false;   // the latest step's pose is not yet on the parts
    // The object's animation components as last looked up, kept while no component of any
    // object comes or goes (Object::structure_clock).
    const Animator* animator_ = nullptr;
    const LegacyAnimation* legacy_ = nullptr;
    uint64_t looked_clock_ = 0;
};

}  // namespace engine
