// BehaviourState: one authored state of a behaviour machine ("Idle idle clip=Idle1"). Every
// kind may play a clip as it is entered and may hand over to another state after a time
// (`seconds`, `then`); the kinds add how the figure stands or walks while in it.
#pragma once

#include <string>
#include <string_view>

#include <glm/vec3.hpp>

namespace engine {

class NavMover;

class BehaviourMachine;

class BehaviourState {
  public:
    virtual ~BehaviourState() = default;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    // The kind it was made as ("idle", "patrol"...).
    const std::string& kind() const { return kind_; }
    void set_kind(std::string kind) { kind_ = std::move(kind); }

    // Cross-fades the figure's legacy animation to `clip` (when set); kinds add their walking.
    virtual void enter(BehaviourMachine& machine);
    // Every frame while current, with the frame's game time.
    virtual void update(BehaviourMachine& /*machine*/, float /*seconds*/) {}
    virtual void exit(BehaviourMachine& /*machine*/) {}

    // One `key=value` of the authored text: the base takes `clip`, `fade`, `seconds` and
    // `then`; a kind adds its own and hands the rest on.
    virtual bool set_option(std::string_view key, std::string_view value, std::string& error);
    // Whether the options set make a whole state (`then` needs `seconds` and the other way).
    virtual bool check(std::string& error) const;

    const std::string& clip() const { return clip_; }
    // The state that follows once `seconds` have passed in this one ("" for none).
    const std::string& then() const { return then_; }
    float seconds() const { return seconds_; }

  protected:
    // Stops the figure's walker where it stands (when it has one).
    static void stand(BehaviourMachine& machine);
    // Whether the walker still holds a way to `goal`: false when it dropped its destination
    // (switched off, stopped), found no ground, was sent elsewhere or the goal moved on, and a
    // fresh plan is wanted; otherwise one would only repeat the old and reset its steering.
    static bool still_heading(const NavMover& mover, const glm::vec3& goal);

  private:
    std::string name_, kind_, clip_, then_;
    float fade_ = 0.3f;
    float seconds_ = 0.0f;
};

}  // namespace engine
