// A* over quarter-metre cells; an edge between cells is a sphere sweep at the pet's height over
// the floor plus a sweep down onto the next floor, remembered by cell, floor level and way; the
// sweep down by cell and exact starting height.
#include "walk_planner.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <queue>
#include <unordered_map>

#include "engine/physics/physics_world.h"

namespace play {

namespace {
constexpr float kBodyRadius = 0.21f;  // the pet's capsule (0.18 m) and a little room
constexpr float kSweepHeight = 0.45f;  // over the rise of a ramp ahead
constexpr float kMaxRise = 0.16f;     // per cell: ramps, not tables
constexpr float kMaxDrop = 1.3f;      // down off what a jump landed on
constexpr int kMaxExpanded = 60000;
constexpr int kDirs[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

int cell(float v) { return int(std::floor(v / WalkPlanner::kCell)); }
float centre(int c) { return (float(c) + 0.5f) * WalkPlanner::kCell; }
int level_of(float y) { return int(std::floor(y / 0.5f + 0.5f)); }
uint64_t edge_key(int i, int j, int level, int dir) {
    return (uint64_t(uint32_t(i) & 0xfffff) << 44) | (uint64_t(uint32_t(j) & 0xfffff) << 24) |
           (uint64_t(uint32_t(level) & 0xffff) << 8) | uint64_t(dir);
}
// A cell on a floor level, as the search tells places apart.
uint64_t place_key(int i, int j, int level) { return edge_key(i, j, level, 0); }
}  // namespace

size_t WalkPlanner::DropHash::operator()(const DropKey& k) const {
    const uint64_t ij = (uint64_t(uint32_t(k.i)) << 32) | uint32_t(k.j);
    return std::hash<uint64_t>()(ij * 0x9e3779b97f4a7c15ull ^ k.from_y);
}

bool WalkPlanner::step(glm::vec3 from, int i, int j, glm::vec3& to) {
    const glm::vec3 a(from.x, from.y + kSweepHeight, from.z);
    const glm::vec3 b(centre(i), from.y + kSweepHeight, centre(j));
    engine::RaycastHit hit;
    if (physics_.sphere_cast(a, b, kBodyRadius, hit, engine::kAllLayers, true)) return false;
    auto [known, fresh] = drops_.try_emplace({i, j, std::bit_cast<uint32_t>(from.y)});
    Drop& drop = known->second;
    if (fresh) {
        const glm::vec3 low(b.x, from.y - 1.0f, b.z);
        drop.hit = physics_.sphere_cast(b, low, 0.1f, hit, engine::kAllLayers, true);
        drop.distance = drop.hit ? hit.distance : 0.0f;
        drop.normal_y = drop.hit ? hit.normal.y : 0.0f;
    }
    if (!drop.hit) return false;
    const float floor_y = b.y - drop.distance - 0.1f;
    if (floor_y > from.y + kMaxRise || floor_y < from.y - kMaxDrop) return false;
    if (drop.normal_y < 0.7f) return false;  // steeper than the pet walks
    to = glm::vec3(b.x, floor_y, b.z);
    return true;
}

bool WalkPlanner::clear_line(glm::vec3 at, glm::vec3 target) const {
    engine::RaycastHit hit;
    const glm::vec3 eye(at.x, target.y + 0.1f, at.z);
    const glm::vec3 to(target.x, target.y + 0.1f, target.z);
    return !physics_.line_cast(eye, to, hit, engine::kAllLayers, false, true);
}

bool WalkPlanner::ledge(glm::vec3 at) const {
    // The top of a piece drops away on two sides or more (a wall behind it counts, as the
    // cast starts inside it); the edge of a raised floor, a gallery or a landing, on one.
    constexpr float kOff = 0.5f, kBelow = 0.3f;
    int drops = 0;
    for (int d = 0; d < 4; ++d) {
        const glm::vec3 top(at.x + kDirs[d][0] * kOff, at.y + 0.2f, at.z + kDirs[d][1] * kOff);
        engine::RaycastHit hit;
        const glm::vec3 low(top.x, at.y - kBelow - 0.2f, top.z);
        if (!physics_.line_cast(top, low, hit, engine::kAllLayers, false, true)) ++drops;
    }
    return drops >= 2;
}

std::vector<glm::vec3> WalkPlanner::route(glm::vec3 from,
                                          const std::function<bool(glm::vec3)>& goal,
                                          glm::vec3 aim) {
    struct Node {
        glm::vec3 p;
        int parent;
        float g;
    };
    std::vector<Node> nodes{{from, -1, 0.0f}};
    std::unordered_map<uint64_t, int> seen;  // the best node at each place
    nodes.reserve(1024);
    seen.reserve(1024);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    auto h = [&](glm::vec3 p) { return std::hypot(p.x - aim.x, p.z - aim.z) * 0.9f; };
    open.push({h(from), 0});
    seen[place_key(cell(from.x), cell(from.z), level_of(from.y))] = 0;
    int found = -1;
    for (int expanded = 0; !open.empty() && expanded < kMaxExpanded; ++expanded) {
        const auto [f, n] = open.top();
        open.pop();
        const Node cur = nodes[n];
        if (goal(cur.p)) {
            found = n;
            break;
        }
        const int ci = cell(cur.p.x), cj = cell(cur.p.z), cl = level_of(cur.p.y);
        for (int d = 0; d < 8; ++d) {
            const int ni = ci + kDirs[d][0], nj = cj + kDirs[d][1];
            glm::vec3 to(0.0f);
            auto [edge, fresh] = edges_.try_emplace(edge_key(ci, cj, cl, d));
            if (fresh) {
                edge->second.passable = step(cur.p, ni, nj, to);
                edge->second.floor_y = to.y;
            }
            if (!edge->second.passable) continue;
            to = glm::vec3(centre(ni), edge->second.floor_y, centre(nj));
            const uint64_t key = place_key(ni, nj, level_of(to.y));
            const float g = cur.g + (d < 4 ? 1.0f : 1.4142f) * kCell;
            auto [s, first] = seen.try_emplace(key, 0);
            if (!first && nodes[s->second].g <= g) continue;
            nodes.push_back({to, n, g});
            s->second = int(nodes.size()) - 1;
            open.push({g + h(to), int(nodes.size()) - 1});
        }
    }
    std::vector<glm::vec3> path;
    for (int n = found; n >= 0; n = nodes[n].parent)
        path.push_back(nodes[n].p);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace play
