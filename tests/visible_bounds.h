// What the window would show of an object: the world box around every renderer of it and its
// shown children, for tests that need to know whether a thing can be seen and how big it is.
#pragma once

#include <algorithm>
#include <optional>

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shape_library.h"

namespace testkit {

struct Bounds {
    glm::vec3 lo{1e9f}, hi{-1e9f};
    bool empty() const { return lo.x > hi.x; }
    glm::vec3 size() const { return empty() ? glm::vec3(0.0f) : hi - lo; }
    float across() const { return std::max({size().x, size().y, size().z}); }
};

// Corner i (0 to 7) of a renderer's shape box in the shape's own frame: the primitives' unit
// cube, a generated shape's box at its stated size.
inline glm::vec4 shape_corner(const engine::MeshRenderer& r, int i) {
    glm::vec3 lo(-0.5f), hi(0.5f);
    if (const std::optional<engine::ShapeId> id = r.shape(); id && !r.primitive()) {
        const engine::ShapeBounds& sb = engine::ShapeLibrary::global().bounds(*id);
        lo = sb.lo;
        hi = sb.hi;
    }
    return {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f};
}

inline void add_visible(const engine::Object& o, Bounds& b) {
    engine::for_each_in_tree(o, [&](const engine::Object& n) {
        if (!n.active_in_hierarchy()) return false;
        for (const engine::MeshRenderer* r : n.get_components<engine::MeshRenderer>()) {
            if (!r->enabled()) continue;
            const glm::mat4 m = r->mesh_to_world();
            for (int i = 0; i < 8; ++i) {
                const glm::vec3 c = glm::vec3(m * shape_corner(*r, i));
                b.lo = glm::min(b.lo, c);
                b.hi = glm::max(b.hi, c);
            }
        }
        return true;
    });
}

inline Bounds visible_bounds(const engine::Object& o) {
    Bounds b;
    add_visible(o, b);
    return b;
}

}  // namespace testkit
