// WalkPlanner: routes for the pet over a level's fixed geometry, found on a grid of quarter
// metres by sweeping a pet-sized sphere between cells and down onto the floor (ramps and
// stairs climb, walls, furniture and drops block). Cells are tested when a search reaches them
// and remembered, and so is each look down onto a floor, so one planner serves a whole run.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class PhysicsWorld;
}

namespace play {

class WalkPlanner {
  public:
    explicit WalkPlanner(engine::PhysicsWorld& physics) : physics_(physics) {}

    // Floor points from `from` to the first cell where `goal` holds (given the cell's floor
    // point), shortest first; empty when none is reachable within the search's bounds.
    std::vector<glm::vec3> route(glm::vec3 from, const std::function<bool(glm::vec3)>& goal,
                                 glm::vec3 aim);
    // Whether nothing fixed stands between `at` and `target` along a line just above the
    // target's height (furniture under a vase does not count).
    bool clear_line(glm::vec3 at, glm::vec3 target) const;
    // Whether the floor point `at` is on a ledge (the top of a piece of furniture): the floor
    // half a metre off lies well below it on two sides or more (a raised floor drops on one).
    bool ledge(glm::vec3 at) const;

    static constexpr float kCell = 0.25f;

  private:
    // The floor of cell (i, j) reached from the floor point `from` next to it, or false when
    // the pet cannot step there.
    bool step(glm::vec3 from, int i, int j, glm::vec3& to);

    // What a sweep down onto the floor of a cell met, from a given height above it.
    struct Drop {
        bool hit;
        float distance, normal_y;
    };
    struct DropKey {
        int i, j;
        uint32_t from_y;  // the bits of the height the sweep starts over: equal only when equal
        bool operator==(const DropKey&) const = default;
    };
    struct DropHash {
        size_t operator()(const DropKey& k) const;
    };
    struct Edge {
        bool passable;
        float floor_y;  // where it leads, when passable
    };

    engine::PhysicsWorld& physics_;
    std::unordered_map<uint64_t, Edge> edges_;  // by from-cell, floor level and way
    // The same look down comes again from each neighbour on the same floor: the geometry is
    // fixed, so its first answer stands.
    std::unordered_map<DropKey, Drop, DropHash> drops_;
};

}  // namespace play
