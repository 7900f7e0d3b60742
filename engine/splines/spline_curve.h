// SplineCurve: a Catmull-Rom curve (uniform or centripetal) through control points, open or
// closed, with an arc-length table so that a distance along it maps to an even pace.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace engine {

enum class SplineKind { CatmullRom, Centripetal };

class SplineCurve {
  public:
    // At most this many control points: a path is a handful, and the table grows with them.
    static constexpr int kMaxPoints = 256;

    void build(std::vector<glm::vec3> points, bool closed, SplineKind kind);

    int point_count() const { return int(points_.size()); }
    // Spans between control points: n - 1 open, n closed (none below two points).
    int segments() const { return segments_; }
    bool closed() const { return closed_; }
    float length() const { return table_.empty() ? 0.0f : table_.back(); }

    // By parameter: 0 the first control point, 1 the last (or back at the first when closed),
    // each span an equal share whatever its length.
    glm::vec3 point(float t) const;
    glm::vec3 tangent(float t) const;  // unit; (0, 0, 1) when the curve has no direction
    // By distance along the curve (m): clamped to the ends when open, wrapped when closed.
    glm::vec3 point_at_distance(float d) const;
    glm::vec3 tangent_at_distance(float d) const;
    float parameter_at_distance(float d) const;

  private:
    static constexpr int kSamples = 32;  // per span, for the arc-length table

    glm::vec3 control(int i) const;        // with the open ends' mirrored neighbours
    glm::vec3 eval(float u) const;         // u in spans, 0..segments
    glm::vec3 derivative(float u) const;
    float wrap_distance(float d) const;

    std::vector<glm::vec3> points_;
    bool closed_ = false;
    float alpha_ = 0.5f;
    int segments_ = 0;
    std::vector<float> table_;  // length from the start at each sample, segments * kSamples + 1
};

}  // namespace engine
