#include "engine/splines/spline_curve.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

namespace {
// Knot spacing never below this: two control points in one place would divide by zero.
constexpr float kMinKnot = 1e-4f;

// Barry and Goldman's pyramid: the point between p1 and p2 at `u` (0..1), knots spaced by
// the point distances to the power alpha (0 uniform, 0.5 centripetal).
glm::vec3 catmull_rom(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float alpha,
                      float u) {
    const auto knot = [alpha](glm::vec3 a, glm::vec3 b) {
        return std::max(std::pow(glm::length(b - a), alpha), kMinKnot);
    };
    const float t0 = 0.0f;
    const float t1 = t0 + knot(p0, p1);
    const float t2 = t1 + knot(p1, p2);
    const float t3 = t2 + knot(p2, p3);
    const float t = t1 + (t2 - t1) * u;
    const glm::vec3 a1 = ((t1 - t) * p0 + (t - t0) * p1) / (t1 - t0);
    const glm::vec3 a2 = ((t2 - t) * p1 + (t - t1) * p2) / (t2 - t1);
    const glm::vec3 a3 = ((t3 - t) * p2 + (t - t2) * p3) / (t3 - t2);
    const glm::vec3 b1 = ((t2 - t) * a1 + (t - t0) * a2) / (t2 - t0);
    const glm::vec3 b2 = ((t3 - t) * a2 + (t - t1) * a3) / (t3 - t1);
    return ((t2 - t) * b1 + (t - t1) * b2) / (t2 - t1);
}
}  // namespace

void SplineCurve::build(std::vector<glm::vec3> points, bool closed, SplineKind kind) {
    if (int(points.size()) > kMaxPoints) points.resize(std::size_t(kMaxPoints));
    points_ = std::move(points);
    closed_ = closed;
    alpha_ = kind == SplineKind::Centripetal ? 0.5f : 0.0f;
    const int n = int(points_.size());
    segments_ = n < 2 ? 0 : closed_ ? n : n - 1;
    table_.clear();
    if (segments_ == 0) return;
    table_.reserve(std::size_t(segments_ * kSamples + 1));
    table_.push_back(0.0f);
    glm::vec3 prev = eval(0.0f);
    for (int i = 1; i <= segments_ * kSamples; ++i) {
        const glm::vec3 p = eval(float(i) / kSamples);
        table_.push_back(table_.back() + glm::length(p - prev));
        prev = p;
    }
}

glm::vec3 SplineCurve::control(int i) const {
    const int n = int(points_.size());
    if (closed_) return points_[std::size_t(((i % n) + n) % n)];
    // Open ends: a neighbour mirrored through the end point, so the curve leaves it straight.
    if (i < 0) return 2.0f * points_[0] - points_[1];
    if (i >= n) return 2.0f * points_[std::size_t(n - 1)] - points_[std::size_t(n - 2)];
    return points_[std::size_t(i)];
}

glm::vec3 SplineCurve::eval(float u) const {
    if (points_.empty()) return glm::vec3(0.0f);
    if (segments_ == 0) return points_[0];
    u = std::clamp(u, 0.0f, float(segments_));
    const int seg = std::min(int(u), segments_ - 1);
    return catmull_rom(control(seg - 1), control(seg), control(seg + 1), control(seg + 2), alpha_,
                       u - float(seg));
}

glm::vec3 SplineCurve::derivative(float u) const {
    constexpr float h = 1e-3f;
    float lo = u - h, hi = u + h;
    if (!closed_) {
        lo = std::max(lo, 0.0f);
        hi = std::min(hi, float(segments_));
    }
    const auto at = [this](float v) {
        if (closed_) v = std::fmod(std::fmod(v, float(segments_)) + float(segments_), float(segments_));
        return eval(v);
    };
    return at(hi) - at(lo);
}

glm::vec3 SplineCurve::point(float t) const {
    if (closed_ && segments_ > 0) t -= std::floor(t);
    return eval(std::clamp(t, 0.0f, 1.0f) * float(segments_));
}

glm::vec3 SplineCurve::tangent(float t) const {
    if (segments_ == 0) return {0.0f, 0.0f, 1.0f};
    if (closed_) t -= std::floor(t);
    const float u = std::clamp(t, 0.0f, 1.0f) * float(segments_);
    glm::vec3 d = derivative(u);
    if (glm::length(d) < 1e-7f) {
        // At rest between two points in one place: face the next point elsewhere (or away
        // from the last one).
        const int n = int(points_.size());
        const glm::vec3 here = eval(u);
        const int seg = std::min(int(u), segments_ - 1);
        for (int i = 1; i <= n && glm::length(d) < 1e-7f; ++i) {
            if (closed_ || seg + i < n) d = control(seg + i) - here;
            if (glm::length(d) < 1e-7f && (closed_ || seg + 1 - i >= 0))
                d = here - control(seg + 1 - i);
        }
    }
    const float len = glm::length(d);
    return len > 1e-7f ? d / len : glm::vec3(0.0f, 0.0f, 1.0f);
}

float SplineCurve::wrap_distance(float d) const {
    const float total = length();
    if (!(total > 0.0f) || !std::isfinite(d)) return 0.0f;
    if (closed_) return d - std::floor(d / total) * total;
    return std::clamp(d, 0.0f, total);
}

float SplineCurve::parameter_at_distance(float d) const {
    if (segments_ == 0) return 0.0f;
    d = wrap_distance(d);
    const auto it = std::upper_bound(table_.begin(), table_.end(), d);
    if (it == table_.end()) return 1.0f;
    const std::size_t k = std::size_t(it - table_.begin()) - 1;
    // Within one sample the pace along the parameter still varies (uniform curves through
    // bunched points most): find the place whose chord from the sample's start is the rest.
    const float want = d - table_[k];
    const float u0 = float(k) / kSamples;
    const glm::vec3 from = eval(u0);
    float lo = 0.0f, hi = 1.0f / kSamples;
    for (int i = 0; i < 20; ++i) {
        const float mid = 0.5f * (lo + hi);
        (glm::length(eval(u0 + mid) - from) < want ? lo : hi) = mid;
    }
    return (u0 + 0.5f * (lo + hi)) / float(segments_);
}

glm::vec3 SplineCurve::point_at_distance(float d) const {
    return point(parameter_at_distance(d));
}

glm::vec3 SplineCurve::tangent_at_distance(float d) const {
    return tangent(parameter_at_distance(d));
}

}  // namespace engine
