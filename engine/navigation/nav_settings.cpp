// NavSettings: the ranges a level's walking rules must keep to (a bake on a zero or huge grid
// would fail or eat the machine's memory, so such values are refused where the scene sets them).
#include "engine/navigation/nav_settings.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// Guards the walking rules of a level: every setter passes its value through one range check and
// stores it only if that succeeds, so a refused value leaves the former one in force and the
// reason in `error`. Both ends of a range are allowed, while NaN and infinities are refused.
// Storing a value does not bake anything; Navigation reads the settings when it next bakes.
bool in_range(float v, float lo, float hi, const char* unit, std::string& error) {
    if (std::isfinite(v) && v >= lo && v <= hi) return true;
    char text[96];
    // For the agent's radius this reads "must be from 0.05 to 5 m".
    std::snprintf(text, sizeof text, "must be from %g to %g %s", double(lo), double(hi), unit);
    error = text;
    return false;
}

}  // namespace

bool NavSettings::set_agent_radius(float m, std::string& error) {
    if (!in_range(m, 0.05f, 5.0f, "m", error)) return false;
    params_.agent_radius = m;
    return true;
}

bool NavSettings::set_agent_height(float m, std::string& error) {
    if (!in_range(m, 0.1f, 10.0f, "m", error)) return false;
    params_.agent_height = m;
    return true;
}

bool NavSettings::set_agent_max_climb(float m, std::string& error) {
    // Zero is allowed: the bake then works with a climb of 0 cells.
    if (!in_range(m, 0.0f, 5.0f, "m", error)) return false;
    params_.agent_max_climb = m;
    return true;
}

bool NavSettings::set_agent_max_slope(float degrees, std::string& error) {
    if (!in_range(degrees, 0.0f, 89.0f, "degrees", error)) return false;
    params_.agent_max_slope = degrees;
    return true;
}

bool NavSettings::set_cell_size(float m, std::string& error) {
    // The bake divides by this, so zero must stay out. The lower end also limits the level: 4000
    // cells of 0.02 m reach only 80 m a side.
    if (!in_range(m, 0.02f, 1.0f, "m", error)) return false;
    params_.cell_size = m;
    return true;
}

bool NavSettings::set_cell_height(float m, std::string& error) {
    // Also a divisor in the bake, for headroom and climb.
    if (!in_range(m, 0.01f, 1.0f, "m", error)) return false;
    params_.cell_height = m;
    return true;
}

void NavSettings::bind(ClassBinder<NavSettings>& b) {
    // Binding goes through the checked setters, so bound writes meet the same ranges as calls from
    // code.
    b.checked_property("agent_radius", &NavSettings::agent_radius, &NavSettings::set_agent_radius)
        .checked_property("agent_height", &NavSettings::agent_height,
                          &NavSettings::set_agent_height)
        .checked_property("agent_max_climb", &NavSettings::agent_max_climb,
                          &NavSettings::set_agent_max_climb)
        .checked_property("agent_max_slope", &NavSettings::agent_max_slope,
                          &NavSettings::set_agent_max_slope)
        .checked_property("cell_size", &NavSettings::cell_size, &NavSettings::set_cell_size)
        .checked_property("cell_height", &NavSettings::cell_height, &NavSettings::set_cell_height);
}

}  // namespace engine
