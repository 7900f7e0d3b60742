// Spline: a path through the world for followers and scenery. Its control points are its
// object's children in order, or the `points` it lists (in its own frame) when it lists any.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/splines/spline_curve.h"

namespace engine {

class Spline : public Component {
  public:
    // ---- Configuration (scene fields) -------------------------------------------------------
    std::vector<glm::vec3> points;  // local control points; empty: the children's places
    bool closed = false;            // a loop back to the first point

    // "catmull_rom" (uniform) or "centripetal" (no loops or cusps where points bunch up).
    std::string curve() const;
    bool set_curve(std::string name, std::string& error);

    // ---- Queries (world space, metres) ------------------------------------------------------
    float length() const;
    int point_count() const { return current().point_count(); }
    glm::vec3 point_at(float t) const;  // 0 the first point, 1 the end
    glm::vec3 tangent_at(float t) const;
    glm::vec3 point_at_distance(float d) const;
    glm::vec3 tangent_at_distance(float d) const;
    // The curve as it stands now: rebuilt when a control point or the object has moved.
    const SplineCurve& current() const;

    static void bind(ClassBinder<Spline>& b);

  private:
    bool set_points(std::vector<glm::vec3> p, std::string& error);
    std::vector<glm::vec3> get_points() const { return points; }
    bool check_fields(std::string& field, std::string& error) const;
    uint64_t signature() const;

    SplineKind kind_ = SplineKind::Centripetal;
    mutable SplineCurve curve_;
    mutable uint64_t built_for_ = 0;
    mutable bool built_ = false;
};

}  // namespace engine
