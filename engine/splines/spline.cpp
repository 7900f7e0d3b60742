/*
 * Builds a world-space curve from an object's listed points or its children and answers length,
 * point and tangent queries from it. Queries go through current(), which hashes the inputs in
 * signature() and rebuilds the cached curve when the hash differs from the one it was built for.
 * The setters for the points and the curve kind clear built_ themselves, because the hash holds
 * neither the kind nor the coordinates of listed points.
 */
#include "engine/splines/spline.h"

#include <cmath>

#include "engine/core/object.h"

namespace engine {

void Spline::bind(ClassBinder<Spline>& b) {
    b.checked_property("points", &Spline::get_points, &Spline::set_points)
        .field("closed", &Spline::closed)
        .checked_property("curve", &Spline::curve, &Spline::set_curve)
        .property("length", &Spline::length)
        .property("point_count", &Spline::point_count)
        .check(&Spline::check_fields);
}

std::string Spline::curve() const {
    return kind_ == SplineKind::Centripetal ? "centripetal" : "catmull_rom";
}

bool Spline::set_curve(std::string name, std::string& error) {
    if (name == "centripetal") {
        kind_ = SplineKind::Centripetal;
    } else if (name == "catmull_rom") {
        kind_ = SplineKind::CatmullRom;
    } else {
        error = "unknown curve \"" + name + "\" (catmull_rom or centripetal)";
        return false;
    }
    built_ = false;
    return true;
}

bool Spline::set_points(std::vector<glm::vec3> p, std::string& error) {
    if (int(p.size()) > SplineCurve::kMaxPoints) {
        error = std::to_string(p.size()) + " points, at most " +
                std::to_string(SplineCurve::kMaxPoints);
        return false;
    }
    points = std::move(p);
    // Needed because signature() sees only how many points are listed: three points replaced by
    // three others would hash the same.
    built_ = false;
    return true;
}

bool Spline::check_fields(std::string& field, std::string& error) const {
    // Children count only while no points are listed, so a spline with its own list may have more
    // children than the limit.
    if (points.empty() && int(object().children().size()) > SplineCurve::kMaxPoints) {
        field = "points";
        error = std::to_string(object().children().size()) + " child points, at most " +
                std::to_string(SplineCurve::kMaxPoints);
        return false;
    }
    return true;
}

// Stamps grow with every move of an object or one above it, so the children's stamps cover
// the spline's own object too; listed points move only with it.
uint64_t Spline::signature() const {
    // Each step multiplies before adding, so order matters: children with stamps 5 and 9 hash
    // differently when swapped. Unsigned overflow simply wraps.
    uint64_t s = object().transform_stamp() * 1000003u + points.size();
    if (points.empty()) {
        s = s * 1000003u + object().children().size();
        for (const Object* c : object().children())
            s = s * 1000003u + c->transform_stamp() + 1;
    }
    return s;
}

const SplineCurve& Spline::current() const {
    const uint64_t sig = signature();
    // built_ is tested as well as the hash, since built_for_ means nothing before the first build
    // or after a setter has run.
    if (built_ && sig == built_for_) return curve_;
    std::vector<glm::vec3> world;
    if (!points.empty()) {
        for (glm::vec3 p : points)
            world.push_back(object().transform_point(p));
    } else {
        for (const Object* c : object().children())
            world.push_back(c->position());
    }
    curve_.build(std::move(world), closed, kind_);
    built_for_ = sig;
    built_ = true;
    return curve_;
}

float Spline::length() const {
    return current().length();
}

glm::vec3 Spline::point_at(float t) const {
    const SplineCurve& c = current();
    // An empty curve evaluates to the world origin, so the object's own position is returned
    // instead.
    return c.point_count() == 0 ? object().position() : c.point(t);
}

glm::vec3 Spline::tangent_at(float t) const {
    return current().tangent(t);
}

glm::vec3 Spline::point_at_distance(float d) const {
    const SplineCurve& c = current();
    return c.point_count() == 0 ? object().position() : c.point_at_distance(d);
}

glm::vec3 Spline::tangent_at_distance(float d) const {
    return current().tangent_at_distance(d);
}

}  // namespace engine
