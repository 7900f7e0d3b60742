// NavAgent: walks its object over the level's navigation mesh to a destination, turned to face
// where it goes, steered round the other agents by the level's crowd. Switched off (the
// component disabled) it leaves the object alone; switched on it starts from where it stands.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/navigation/nav_crowd.h"
#include "engine/navigation/nav_mover.h"

namespace engine {

class Navigation;

class NavAgent : public Component, public NavMover {
  public:
    // Nearer than this counts as there even with a stopping distance of 0: the crowd slows
    // down as it nears a point and would only creep up on it.
    static constexpr float kArriveTolerance = 0.02f;

    // ---- NavMover ---------------------------------------------------------------------------
    bool set_destination(const glm::vec3& world_point) override;
    void stop() override;
    // None before a destination; Invalid while the agent has no walkable ground under it (off
    // the mesh, or a level whose mesh could not be baked) or after a destination without one.
    PathStatus path_status() const override;
    float remaining_distance() const override;
    // Within the stopping distance of where the path ends (for a Partial path: the nearest
    // point it reaches).
    bool arrived() const override;
    void set_speed(float metres_per_second) override;
    float speed() const override { return params_.speed; }
    void set_stopping_distance(float metres) override;
    float stopping_distance() const override { return stopping_distance_; }
    // The component's own switch: off leaves the crowd and forgets the destination.
    void set_agent_enabled(bool on) override { set_enabled(on); }
    bool agent_enabled() const override { return enabled(); }

    // ---- Settings ---------------------------------------------------------------------------
    float acceleration() const { return params_.acceleration; }
    bool set_acceleration(float a, std::string& error);
    // Degrees per second the object turns towards where it walks.
    float angular_speed() const { return angular_speed_; }
    bool set_angular_speed(float degrees, std::string& error);
    float radius() const { return params_.radius; }
    bool set_radius(float m, std::string& error);
    float height() const { return params_.height; }
    bool set_height(float m, std::string& error);
    // How far above the mesh the object's origin stands (m).
    float base_offset() const { return base_offset_; }
    void set_base_offset(float m) { base_offset_ = m; }

    // The point last asked for (world, m) and the point the path ends at.
    glm::vec3 destination() const override { return destination_; }
    glm::vec3 path_end() const { return target_; }
    glm::vec3 velocity() const;
    // Standing on the level's mesh in its crowd.
    bool on_mesh() const { return slot_ >= 0; }

    void on_enable() override;
    void on_disable() override;

    static void bind(ClassBinder<NavAgent>& b);

  private:
    friend class Navigation;

    // Called by the navigation around each crowd step.
    void before_step(Navigation& nav);
    void after_step(Navigation& nav, float seconds);
    // The level's crowd went (a load or a new bake): the agent joins the next one.
    void lose_crowd();
    bool place(Navigation& nav);
    bool plan(Navigation& nav);
    Navigation* navigation() const;
    glm::vec3 feet() const;
    // Brings remaining_ up to the crowd's last step before the slot changes or it is read.
    void settle_remaining() const;

    bool checked_speed(float v, std::string& error);
    bool checked_stopping_distance(float v, std::string& error);
    void set_destination_field(glm::vec3 p) { set_destination(p); }
    std::string status_name() const;

    NavAgentParams params_;
    float angular_speed_ = 360.0f;
    float stopping_distance_ = 0.0f;
    float base_offset_ = 0.0f;

    int slot_ = -1;              // in the crowd; -1 not placed
    bool place_failed_ = false;  // told the log once; retried every step
    bool has_destination_ = false;
    bool pending_ = false;  // asked for before the agent could plan: planned at its first step
    bool arrived_ = false;
    PathStatus status_ = PathStatus::None;
    glm::vec3 destination_{0.0f};
    glm::vec3 target_{0.0f};
    // Along the corridor: measured when read (or when near enough to have arrived), since the
    // walk far from the end only needs to know it is not there yet.
    mutable float remaining_ = 0.0f;
    mutable bool remaining_due_ = false;  // remaining_ is behind the crowd's last step
    glm::vec3 written_{0.0f};  // where the agent last put its object
};

}  // namespace engine
