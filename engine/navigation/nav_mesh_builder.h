// NavMeshBuilder: bakes one navigation mesh (a single tile) over a level's fixed geometry with
// Recast: voxelise, keep the floors an agent fits on, trace their outlines into polygons.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_settings.h"

namespace engine {

class NavMeshBuilder {
  public:
    // Grid cells a side at most: 4000 of 0.1 m is a 400 m level, far past any of ours, and
    // the heightfield of a bigger one would take gigabytes.
    static constexpr int kMaxCellsPerSide = 4000;

    // The mesh, or nullptr with `error` saying why (nothing to stand on, a level too big for
    // the grid, a step of the bake that failed).
    // The same triangles and settings as a recent bake give a copy of its mesh.
    static std::unique_ptr<NavMesh> build(const NavGeometry& geometry, const NavBakeParams& params,
                                          std::string& error);
    // Drops the kept bakes, so that the next build bakes afresh (what a fresh process pays).
    static void forget_bakes();

  private:
    // Recast's steps: Detour's runtime data of the one tile, its polygon count and bounds.
    static bool bake(const NavGeometry& geometry, const NavBakeParams& params,
                     std::vector<unsigned char>& data, int& polygons, glm::vec3& lo, glm::vec3& hi,
                     std::string& error);
    static std::unique_ptr<NavMesh> from_data(const std::vector<unsigned char>& data, int polygons,
                                              glm::vec3 lo, glm::vec3 hi, std::string& error);
};

}  // namespace engine
