// StraightMover: a walker for tests that goes straight at its destination over the ground at
// its speed, with no navigation mesh, so behaviours can be watched moving a figure.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/navigation/nav_mover.h"

namespace testkit {

class StraightMover : public engine::Component, public engine::NavMover {
  public:
    float walk_speed = 1.0f;  // m/s
    float stop_at = 0.1f;     // m
    bool on = true;
    int destinations_asked = 0;

    bool set_destination(const glm::vec3& world_point) override;
    void stop() override { has_destination_ = false; }
    PathStatus path_status() const override {
        return has_destination_ ? PathStatus::Complete : PathStatus::None;
    }
    float remaining_distance() const override;
    bool arrived() const override;
    void set_speed(float metres_per_second) override { walk_speed = metres_per_second; }
    float speed() const override { return walk_speed; }
    void set_stopping_distance(float metres) override { stop_at = metres; }
    float stopping_distance() const override { return stop_at; }
    void set_agent_enabled(bool enabled) override { on = enabled; }
    bool agent_enabled() const override { return on; }

    glm::vec3 destination() const override { return destination_; }
    bool has_destination() const { return has_destination_; }

    void update() override;

    static void bind(engine::ClassBinder<StraightMover>& b);

  private:
    glm::vec3 destination_{0.0f};
    bool has_destination_ = false;
};

// Adds StraightMover to the class database once.
void register_straight_mover();

}  // namespace testkit
