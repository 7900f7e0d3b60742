// NavCrowd: Detour's crowd with the steering our people use: turns anticipated, obstacle
// avoidance, separation, paths straightened as they go.
#include "engine/navigation/nav_crowd.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>

namespace engine {

namespace {

// Wraps one Detour crowd so that callers deal in slots, glm vectors and NavAgentParams. add()
// snaps an agent to the mesh and returns its slot, move_to() or stop() sets what it aims for,
// update() moves all agents together, and the getters then read the result of that step. The calls
// that change an agent ignore a negative slot, but the getters need one that add() returned.
constexpr unsigned char kAvoidance = 0;  // the one avoidance setting every agent uses

dtCrowdAgentParams detour_params(const NavAgentParams& p) {
    dtCrowdAgentParams d{};
    d.radius = p.radius;
    d.height = p.height;
    d.maxAcceleration = p.acceleration;
    d.maxSpeed = p.speed;
    // Both ranges grow with the agent: a radius of 0.25 looks 3 m around for neighbours and walls,
    // and straightens its path over up to 7.5 m.
    d.collisionQueryRange = p.radius * 12.0f;
    d.pathOptimizationRange = p.radius * 30.0f;
    d.separationWeight = 2.0f;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    d.obstacleAvoidanceType = kAvoidance;
    // The filter the constructor fills from the mesh, so agents walk by the same rules as the
    // mesh's own queries.
    d.queryFilterType = 0;
    return d;
}

glm::vec3 vec(const float* v) {
    return {v[0], v[1], v[2]};
}

}  // namespace

// The mesh is held by reference and has to outlive the crowd.
NavCrowd::NavCrowd(const NavMesh& mesh, int max_agents, float max_radius)
    : mesh_(mesh), crowd_(dtAllocCrowd()) {
    crowd_->init(max_agents, max_radius, mesh.detour());
    // Detour's adaptive sampling at its "high" quality: smooth passing for a few dozen people.
    dtObstacleAvoidanceParams a = *crowd_->getObstacleAvoidanceParams(kAvoidance);
    // Changes four fields of a copy of the current setting; the others keep Detour's defaults.
    a.velBias = 0.5f;
    a.adaptiveDivs = 7;
    a.adaptiveRings = 2;
    a.adaptiveDepth = 3;
    crowd_->setObstacleAvoidanceParams(kAvoidance, &a);
    *crowd_->getEditableFilter(0) = mesh.filter();
}

NavCrowd::~NavCrowd() {
    dtFreeCrowd(crowd_);
}

// The agent starts at the point found on the mesh, which may differ from `position` by up to
// `half_extents` on each axis.
int NavCrowd::add(glm::vec3 position, glm::vec3 half_extents, const NavAgentParams& params) {
    glm::vec3 on;
    NavPolyRef poly = 0;
    if (!mesh_.nearest(position, half_extents, on, poly)) return -1;
    const dtCrowdAgentParams d = detour_params(params);
    return crowd_->addAgent(&on.x, &d);
}

void NavCrowd::remove(int slot) {
    if (slot >= 0) crowd_->removeAgent(slot);
}

// Detour replaces the agent's whole set of parameters, so `params` must be complete, not just the
// changed value.
void NavCrowd::set_params(int slot, const NavAgentParams& params) {
    if (slot < 0) return;
    const dtCrowdAgentParams d = detour_params(params);
    crowd_->updateAgentParameters(slot, &d);
}

// True means the request was taken, not that a way is known: the search runs in later updates, and
// path_ready() tells when it is done. A `poly` of 0 is refused.
bool NavCrowd::move_to(int slot, NavPolyRef poly, glm::vec3 point) {
    return slot >= 0 && crowd_->requestMoveTarget(slot, poly, &point.x);
}

void NavCrowd::stop(int slot) {
    if (slot >= 0) crowd_->resetMoveTarget(slot);
}

void NavCrowd::update(float seconds) {
    crowd_->update(seconds, nullptr);
}

glm::vec3 NavCrowd::position(int slot) const {
    return vec(crowd_->getAgent(slot)->npos);
}

glm::vec3 NavCrowd::velocity(int slot) const {
    return vec(crowd_->getAgent(slot)->vel);
}

NavPolyRef NavCrowd::poly(int slot) const {
    const dtCrowdAgent* a = crowd_->getAgent(slot);
    return a->state == DT_CROWDAGENT_STATE_INVALID ? 0 : a->corridor.getFirstPoly();
}

bool NavCrowd::path_ready(int slot) const {
    // Also false when no target is set, as after stop().
    return crowd_->getAgent(slot)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

float NavCrowd::remaining(int slot, glm::vec3 target) const {
    // Measured from where the agent stands now, through the polygons left in its corridor, so it
    // shrinks as the agent walks.
    const dtCrowdAgent* a = crowd_->getAgent(slot);
    return mesh_.corridor_length(vec(a->npos), target, a->corridor.getPath(),
                                 a->corridor.getPathCount());
}

int NavCrowd::active_count() const {
    int n = 0;
    // getAgentCount() is the crowd's capacity, not the number in use, hence the test of each slot:
    // room for 100 with three agents gives 3.
    for (int i = 0; i < crowd_->getAgentCount(); ++i)
        if (crowd_->getAgent(i)->active) ++n;
    return n;
}

}  // namespace engine
