// ControllerSweep: one move of an upright capsule by sweep-and-slide on Bullet's convex sweeps:
// rise, walk (sliding along walls, trying a step up at an edge), then fall and follow the
// ground, keeping a small skin from every surface. Internal to engine/physics.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

class btCollisionWorld;
class btConvexShape;

namespace engine::phys {

struct Body;

struct SweepSettings {
    float radius = 0.5f;         // m
    float half_cylinder = 0.5f;  // m, centre to each half-sphere's centre
    float skin = 0.02f;          // m kept between the capsule and any surface
    float step_offset = 0.3f;    // m
    float min_ground_y = 0.7f;   // cosine of the slope limit: the y of the flattest wall normal
    bool was_grounded = false;
};

// Something the move touched: the body, its compound child (-1 for none), where (world, m),
// its unit normal towards the capsule, and the motion asked of the pass that met it (m).
struct SweepTouch {
    Body* body;
    int index;
    glm::vec3 point, normal;
    glm::vec3 motion;
};

struct SweepResult {
    glm::vec3 centre{0.0f};  // the capsule's centre after the move (world, m)
    uint32_t flags = 0;      // CollisionFlags bits
    bool grounded = false;
    std::vector<SweepTouch> touches;
};

class ControllerSweep {
  public:
    // `self` is the controller's own body (never hit); `shape` its capsule.
    ControllerSweep(btCollisionWorld& world, const Body& self, const btConvexShape& shape,
                    const SweepSettings& settings);

    SweepResult move(glm::vec3 centre, glm::vec3 displacement);

  private:
    struct Hit {
        bool hit = false;
        float distance = 0.0f;  // m along the motion to first contact
        glm::vec3 point{0.0f}, normal{0.0f, 1.0f, 0.0f};
        Body* body = nullptr;
        int index = -1;
    };
    enum class Pass { Up, Side, Down };

    Hit cast(glm::vec3 from, glm::vec3 motion) const;
    glm::vec3 depenetrate(glm::vec3 centre, SweepResult& out) const;
    // Moves along `motion`, sliding along what it hits; `blocked` tells of a wall in the way.
    glm::vec3 slide(glm::vec3 centre, glm::vec3 motion, Pass pass, SweepResult& out,
                    bool& blocked) const;
    glm::vec3 walk(glm::vec3 centre, glm::vec3 motion, SweepResult& out) const;
    glm::vec3 fall(glm::vec3 centre, float drop, bool snap, SweepResult& out) const;
    bool walkable(glm::vec3 normal) const { return normal.y >= s_.min_ground_y; }
    // The normal of the face under a contact point (a contact on an edge leans, its top face
    // may not), found by a short ray straight down.
    glm::vec3 surface_normal(const Hit& h, glm::vec3 centre) const;
    bool ground(const Hit& h, glm::vec3 centre) const;
    // How far short of a hit to stop so that the skin stays free along the normal.
    float stop_before(const Hit& h, glm::vec3 dir) const;
    void touch(const Hit& h, glm::vec3 centre, glm::vec3 motion, SweepResult& out) const;

    btCollisionWorld& world_;
    const Body& self_;
    const btConvexShape& shape_;
    SweepSettings s_;
};

}  // namespace engine::phys
