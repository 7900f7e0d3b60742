// NavMesh: paths and nearest points through Detour's query, in the engine's own types.
#include "engine/navigation/nav_mesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <type_traits>

#include <glm/geometric.hpp>

namespace engine {

// Wraps Detour's query so the rest of the engine handles glm points and NavPath. A path starts
// from a polygon found earlier with nearest(); find_path snaps the goal to the mesh, asks Detour
// for a corridor of polygons, then straight_length pulls that corridor into corners and measures
// it. NavMesh owns its three Detour objects, which NavMeshBuilder fills in, and the queries need
// all of them in place.
static_assert(std::is_same_v<dtPolyRef, NavPolyRef>, "Debian's Detour has 32-bit polygon refs");

namespace {

// A longer corridor is cut to its first 512 polygons, so find_path sees a last polygon other than
// the goal's and reports Partial.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 128;

float straight_length(const dtNavMeshQuery& q, glm::vec3 from, glm::vec3 to, const dtPolyRef* polys,
                      int count, std::vector<glm::vec3>* corners) {
    float pts[kMaxCorners * 3];
    int n = 0;
    // Without a usable corridor the direct distance stands in, and `corners` gets nothing.
    if (count <= 0 ||
        dtStatusFailed(q.findStraightPath(&from.x, &to.x, polys, count, pts, nullptr, nullptr, &n,
                                          kMaxCorners)) ||
        n == 0)
        return glm::length(to - from);
    float length = 0.0f;
    glm::vec3 prev = from;
    for (int i = 0; i < n; ++i) {
        const glm::vec3 p(pts[3 * i], pts[3 * i + 1], pts[3 * i + 2]);
        // Corners at (0,0,0), (3,0,0) and (3,0,4) from a start at the origin add 0, 3 and 4,
        // giving 7 m.
        length += glm::length(p - prev);
        prev = p;
        if (corners) corners->push_back(p);
    }
    // A corridor longer than the corners kept: the rest as the crow flies.
    return length + glm::length(to - prev);
}

}  // namespace

NavMesh::~NavMesh() {
    // The query points at the mesh, so it goes first. A mesh whose building stopped halfway
    // arrives here with null members, which each of these calls accepts.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    delete filter_;
}

bool NavMesh::nearest(glm::vec3 p, glm::vec3 half_extents, glm::vec3& on_mesh,
                      NavPolyRef& poly) const {
    dtPolyRef ref = 0;
    glm::vec3 pt(0.0f);
    // Detour reports success even when the box holds no polygon, so the reference has to be tested
    // too. Both outputs stay untouched on false.
    if (dtStatusFailed(query_->findNearestPoly(&p.x, &half_extents.x, filter_, &ref, &pt.x)) ||
        ref == 0)
        return false;
    on_mesh = pt;
    poly = ref;
    return true;
}

NavPath NavMesh::find_path(glm::vec3 from, NavPolyRef from_poly, glm::vec3 to,
                           glm::vec3 half_extents) const {
    NavPath out;
    NavPolyRef to_poly = 0;
    glm::vec3 goal;
    if (from_poly == 0 || !nearest(to, half_extents, goal, to_poly)) return out;
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    const dtStatus s = query_->findPath(from_poly, to_poly, &from.x, &goal.x, filter_, polys,
                                        &count, kMaxPathPolys);
    if (dtStatusFailed(s) || count == 0) return out;
    out.end_poly = polys[count - 1];
    // Detour also succeeds when it only got part of the way; the last polygon of the corridor is
    // what tells the two cases apart.
    if (out.end_poly == to_poly) {
        out.status = NavMover::PathStatus::Complete;
        out.end = goal;
    } else {
        // Cut off: the path stops at the polygon nearest the goal, so the agent walks to the
        // point of it nearest the goal.
        out.status = NavMover::PathStatus::Partial;
        query_->closestPointOnPoly(out.end_poly, &goal.x, &out.end.x, nullptr);
    }
    out.length = straight_length(*query_, from, out.end, polys, count, &out.corners);
    return out;
}

float NavMesh::corridor_length(glm::vec3 from, glm::vec3 to, const NavPolyRef* polys,
                               int count) const {
    return straight_length(*query_, from, to, polys, count, nullptr);
}

}  // namespace engine
