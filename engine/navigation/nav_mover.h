// NavMover: what behaviours and game components ask of whatever walks an object over the
// level's walkable ground (the navigation agent). They find it on the object through this
// interface, so they need not know how paths are planned or steered.
#pragma once

#include <glm/vec3.hpp>

namespace engine {

class NavMover {
  public:
    enum class PathStatus {
        None,      // no destination asked for
        Complete,  // a path reaches the destination
        Partial,   // the destination is cut off: the path ends at the nearest reachable point
        Invalid,   // no walkable ground near the agent or the destination
    };

    virtual ~NavMover() = default;

    // Plans a way to a world point; false (status Invalid) when there is no walkable ground
    // near it. Replaces any earlier destination.
    virtual bool set_destination(const glm::vec3& world_point) = 0;
    // The point last asked for (world, m), whether or not a way there was found.
    virtual glm::vec3 destination() const = 0;
    // Drops the destination; the agent slows to a stop where it is.
    virtual void stop() = 0;
    virtual PathStatus path_status() const = 0;
    // Along the path to the destination, metres; 0 once arrived or when there is none.
    virtual float remaining_distance() const = 0;
    // Within the stopping distance of a destination (false when there is none).
    virtual bool arrived() const = 0;

    // Top walking speed, metres per second, 0 or more.
    virtual void set_speed(float metres_per_second) = 0;
    virtual float speed() const = 0;
    // How near the destination counts as there, metres, 0 or more.
    virtual void set_stopping_distance(float metres) = 0;
    virtual float stopping_distance() const = 0;

    // Off: the agent neither plans nor moves its object, which others may then place freely;
    // switched on again it starts from wherever the object stands then.
    virtual void set_agent_enabled(bool on) = 0;
    virtual bool agent_enabled() const = 0;
};

}  // namespace engine
