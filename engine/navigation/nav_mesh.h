// NavMesh: a baked navigation mesh of one level and the queries on it (nearest walkable point,
// paths); made by NavMeshBuilder. Detour's types are only named here, never included.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/navigation/nav_mover.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

using NavPolyRef = uint32_t;  // a polygon of the mesh; 0 none

struct NavPath {
    NavMover::PathStatus status = NavMover::PathStatus::Invalid;
    std::vector<glm::vec3> corners;  // from the start to `end`, straight legs between
    glm::vec3 end{0.0f};             // the destination, or the nearest point reached of it
    NavPolyRef end_poly = 0;
    float length = 0.0f;  // m along the corners
};

class NavMesh {
  public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The walkable point nearest `p` within `half_extents` of it (a box, m); false when there
    // is none.
    bool nearest(glm::vec3 p, glm::vec3 half_extents, glm::vec3& on_mesh, NavPolyRef& poly) const;
    // The way from a point on the mesh to `to`: Complete when it gets there, Partial when it
    // ends at the nearest point it can reach, Invalid when `to` has no ground within
    // `half_extents` (or `from_poly` is none).
    NavPath find_path(glm::vec3 from, NavPolyRef from_poly, glm::vec3 to,
                      glm::vec3 half_extents) const;
    // The length of the straight way along a corridor of polygons from `from` to `to`.
    float corridor_length(glm::vec3 from, glm::vec3 to, const NavPolyRef* polys, int count) const;

    int polygon_count() const { return polygons_; }
    glm::vec3 lo() const { return lo_; }
    glm::vec3 hi() const { return hi_; }

    // For the crowd.
    dtNavMesh* detour() const { return mesh_; }
    dtNavMeshQuery* query() const { return query_; }
    const dtQueryFilter& filter() const { return *filter_; }

  private:
    friend class NavMeshBuilder;
    NavMesh() = default;

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter* filter_ = nullptr;
    int polygons_ = 0;
    glm::vec3 lo_{0.0f}, hi_{0.0f};
};

}  // namespace engine
