// NavSettings: a level's walking rules for its navigation mesh (agent size, step and slope, the
// bake's grid), on any one object of the scene. Without one the defaults below hold: a
// person's size in a pet-sized house.
#pragma once

#include <string>

#include "engine/core/class_db.h"
#include "engine/core/component.h"

namespace engine {

// What the mesh is baked for; every length in metres, the slope in degrees.
struct NavBakeParams {
    float agent_radius = 0.25f;     // the mesh keeps this far from walls
    float agent_height = 1.7f;      // the headroom a walkable floor needs
    float agent_max_climb = 0.3f;   // the highest step walked up or down
    float agent_max_slope = 40.0f;  // the steepest ground walked
    float cell_size = 0.1f;         // the bake's grid across the ground
    float cell_height = 0.05f;      // and upwards
};

class NavSettings : public Component {
  public:
    const NavBakeParams& params() const { return params_; }

    float agent_radius() const { return params_.agent_radius; }
    bool set_agent_radius(float m, std::string& error);
    float agent_height() const { return params_.agent_height; }
    bool set_agent_height(float m, std::string& error);
    float agent_max_climb() const { return params_.agent_max_climb; }
    bool set_agent_max_climb(float m, std::string& error);
    float agent_max_slope() const { return params_.agent_max_slope; }
    bool set_agent_max_slope(float degrees, std::string& error);
    float cell_size() const { return params_.cell_size; }
    bool set_cell_size(float m, std::string& error);
    float cell_height() const { return params_.cell_height; }
    bool set_cell_height(float m, std::string& error);

    static void bind(ClassBinder<NavSettings>& b);

  private:
    NavBakeParams params_;
};

}  // namespace engine
