// Navigation: when the level's mesh is baked, what it is baked from and for, and the order of a
// crowd step (placements and re-plans, the crowd, then the objects follow).
#include "engine/navigation/navigation.h"

#include <algorithm>

#include "engine/core/log_buffer.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_crowd.h"
#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_settings.h"
#include "engine/scene/scene_manager.h"

namespace engine {

// Owns the level's mesh and crowd and bakes them on first demand: mesh(), crowd() or a step with
// agents triggers one attempt, and `tried_` remembers it even if it failed. level_changed() clears
// that memory, while bake() can be called directly to start over. Agents are held as plain
// pointers, so one must be removed before it is destroyed.
Navigation::Navigation(Engine& engine) : engine_(engine) {}

Navigation::~Navigation() = default;

void Navigation::add(NavAgent& agent) {
    // Adding an agent twice has no effect; a second entry would step it twice.
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end())
        agents_.push_back(&agent);
}

void Navigation::remove(NavAgent& agent) {
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

void Navigation::level_changed() {
    // Agents let go while the crowd still exists. The crowd was built on the mesh, so it is
    // dropped before the mesh.
    for (NavAgent* a : agents_)
        a->lose_crowd();
    crowd_.reset();
    mesh_.reset();
    tried_ = false;
    error_.clear();
}

void Navigation::log(const std::string& line) const {
    const std::string& scene = engine_.scenes().active_scene();
    engine_.log().write("navigation: scene \"" + (scene.empty() ? std::string("(none)") : scene) +
                        "\": " + line);
}

NavBakeParams Navigation::settings() const {
    const NavSettings* first = nullptr;
    for (Object* o : engine_.world().all_objects(true)) {
        for (NavSettings* s : o->get_components<NavSettings>()) {
            // Switched-off settings don't count. The first active one in the world's object order
            // wins, and each further one is only logged.
            if (!s->active_and_enabled()) continue;
            if (!first) {
                first = s;
            } else {
                log("NavSettings on \"" + o->path() + "\" ignored: \"" + first->object().path() +
                    "\" has the level's");
            }
        }
    }
    return first ? first->params() : NavBakeParams{};
}

bool Navigation::bake() {
    for (NavAgent* a : agents_)
        a->lose_crowd();
    crowd_.reset();
    mesh_.reset();
    // Set before the outcome is known, so a level that can't be baked isn't tried again at every
    // step.
    tried_ = true;
    error_.clear();
    const NavBakeParams params = settings();
    const NavGeometry geometry = NavGeometry::gather(engine_.world());
    mesh_ = NavMeshBuilder::build(geometry, params, error_);
    if (!mesh_) {
        if (error_.empty()) error_ = "the bake failed";
        log("no navigation mesh: " + error_ + "; its " + std::to_string(agents_.size()) +
            " agents stand still");
        return false;
    }
    crowd_ =
        std::make_unique<NavCrowd>(*mesh_, kMaxAgents, std::max(1.0f, 2.0f * params.agent_radius));
    return true;
}

NavMesh* Navigation::mesh() {
    if (!tried_) bake();
    return mesh_.get();
}

NavCrowd* Navigation::crowd() {
    if (!tried_) bake();
    return crowd_.get();
}

void Navigation::step(float seconds) {
    // The order matters: a level without agents never bakes from here, because crowd() isn't
    // reached.
    if (agents_.empty() || !crowd()) return;
    // Every agent hands in its changes before the crowd moves, and results are read only
    // afterwards, so all agents see the same step. Adding or removing agents inside these loops
    // would upset the iteration.
    for (NavAgent* a : agents_)
        a->before_step(*this);
    crowd_->update(seconds);
    for (NavAgent* a : agents_)
        a->after_step(*this, seconds);
}

}  // namespace engine
