// Navigation: one engine's walking over its level: the navigation mesh, baked from the level's
// fixed colliders the first time an agent needs it after a load (levels without agents pay
// nothing), and the crowd that steers every agent, stepped with the physics.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class NavAgent;
class NavCrowd;
class NavMesh;
struct NavBakeParams;

class Navigation {
  public:
    static constexpr int kMaxAgents = 256;  // one crowd's room; more stand still, logged

    explicit Navigation(Engine& engine);
    ~Navigation();
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // Agents join while enabled on an active object.
    void add(NavAgent& agent);
    void remove(NavAgent& agent);
    const std::vector<NavAgent*>& agents() const { return agents_; }

    // A new scene replaces the old: its mesh and crowd go, the next need bakes the new one's.
    void level_changed();
    // Bakes the mesh now from the world's fixed colliders (again, when it had one): what a
    // level that builds its walls by code calls once they stand. False (and one log line
    // naming the scene) when nothing can be walked; the agents then report Invalid.
    bool bake();
    // The mesh and crowd, baked at the first call after a load; nullptr when baking failed.
    NavMesh* mesh();
    NavCrowd* crowd();
    // The crowd as it is, never baking one.
    NavCrowd* live_crowd() const { return crowd_.get(); }
    // Whether a bake was tried since the last load, and why it failed ("" when it did not).
    bool tried() const { return tried_; }
    const std::string& error() const { return error_; }

    // One fixed step: agents placed where they stand, steered, and their objects moved.
    void step(float seconds);

  private:
    NavBakeParams settings() const;
    void log(const std::string& line) const;

    Engine& engine_;
    std::vector<NavAgent*> agents_;
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    bool tried_ = false;
    std::string error_;
};

}  // namespace engine
