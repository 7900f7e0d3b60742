// NavCrowd: the agents of one level steered together over its navigation mesh (Detour's crowd):
// each follows its path while they keep out of each other's way. Slots are the crowd's own.
#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/navigation/nav_mesh.h"

class dtCrowd;

namespace engine {

struct NavAgentParams {
    float radius = 0.25f;       // m
    float height = 1.7f;        // m
    float speed = 1.5f;         // m/s at most
    float acceleration = 8.0f;  // m/s² at most
};

class NavCrowd {
  public:
    // Room for `max_agents`; `max_radius` bounds how far agents look for each other.
    NavCrowd(const NavMesh& mesh, int max_agents, float max_radius);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // A new agent at the walkable point nearest `position` within `half_extents`; -1 when the
    // crowd is full or no ground is there.
    int add(glm::vec3 position, glm::vec3 half_extents, const NavAgentParams& params);
    void remove(int slot);
    void set_params(int slot, const NavAgentParams& params);
    // Walk to a point on the mesh (on polygon `poly`); false when the crowd refuses it.
    bool move_to(int slot, NavPolyRef poly, glm::vec3 point);
    // Drop the target: the agent slows to a stop where it is.
    void stop(int slot);

    // One step of `seconds`: paths, steering, avoidance, moves.
    void update(float seconds);

    glm::vec3 position(int slot) const;  // on the mesh
    glm::vec3 velocity(int slot) const;
    NavPolyRef poly(int slot) const;  // 0 when the agent is lost off the mesh
    // Whether the crowd has planned the way to the last target (it plans a few per step).
    bool path_ready(int slot) const;
    // Along its corridor to `target` (m), as the agent would walk it.
    float remaining(int slot, glm::vec3 target) const;
    int active_count() const;

  private:
    const NavMesh& mesh_;
    dtCrowd* crowd_;
};

}  // namespace engine
