// The shape library's lookups and caches. Texts are looked up as written first (the common
// case: every renderer of a scene repeats its text), then parsed and looked up normalised.
#include "engine/render/shape_library.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/render/extruded_shape.h"
#include "engine/render/revolved_shape.h"
#include "engine/render/rounded_box.h"
#include "engine/render/superellipsoid.h"
#include "engine/render/swept_shape.h"

namespace engine {

namespace {

int clamp_lod(int lod) {
    return std::clamp(lod, 0, kLodCount - 1);
}

// Merges several lambdas into one callable whose overloads std::visit picks by argument type.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

// The first mesh sets the box outright: merging with the zero defaults would pull the origin into
// a box that may not contain it.
void grow(ShapeBounds& b, const Mesh& m, bool first) {
    const glm::vec3 lo = m.bounds_min(), hi = m.bounds_max();
    b.lo = first ? lo : glm::min(b.lo, lo);
    b.hi = first ? hi : glm::max(b.hi, hi);
}

// Only widens the radius, measured from b.centre, so the centre must be final before the first
// call.
void enclose(ShapeBounds& b, const Mesh& m) {
    for (const Vertex& v : m.vertices)
        b.radius = std::max(b.radius, glm::length(v.position - b.centre));
}

}  // namespace

// Each alternative of ShapeVariant needs its own lambda here, or the visit does not compile. The
// mesh is built anew on each call; mesh_locked does the caching.
Mesh make_shape(const ShapeDescription& d, int lod) {
    lod = clamp_lod(lod);
    return std::visit(
        Overload{[&](const RoundedBoxShape& s) { return make_rounded_box(s, lod); },
                 [&](const LatheShape& s) { return make_lathe(s, lod); },
                 [&](const ExtrudeShape& s) { return make_extrusion(s, lod); },
                 [&](const SweepShape& s) { return make_sweep(s, lod); },
                 [&](const SuperellipsoidShape& s) { return make_superellipsoid(s, lod); },
                 [&](const TaperedCapsuleShape& s) { return make_tapered_capsule(s, lod); },
                 [&](const RoundedCylinderShape& s) { return make_rounded_cylinder(s, lod); }},
        d.shape);
}

ShapeLibrary& ShapeLibrary::global() {
    static ShapeLibrary library;
    return library;
}

// Primitive names and plain unknown names are settled before the lock is taken. A refused
// description is not remembered, so asking again parses it again.
std::optional<ShapeId> ShapeLibrary::find(std::string_view text, std::string* error) {
    if (error) error->clear();
    if (const auto p = primitive_from_name(text)) return ShapeId(*p);
    if (!is_shape_description(text)) return std::nullopt;
    std::lock_guard lock(mutex_);
    if (auto it = by_text_.find(std::string(text)); it != by_text_.end()) return it->second;
    std::string why;
    std::optional<ShapeDescription> d = parse_shape(text, why);
    if (!d) {
        if (error) *error = why;
        return std::nullopt;
    }
    // A new spelling of a known shape: it is stored as an alias of the same id and adds nothing to
    // the triangle total.
    if (auto it = by_text_.find(d->text); it != by_text_.end()) {
        by_text_.emplace(std::string(text), it->second);
        return it->second;
    }
    // Counts the description's upper bound, as no mesh exists yet. With 1990000 already taken, a
    // shape of 10000 still fits and one of 10001 is refused, leaving the library unchanged.
    if (triangles_ + std::size_t(d->triangles) > kMaxLibraryTriangles) {
        if (error)
            *error = "too many distinct shapes in this run (their triangles add up past " +
                     std::to_string(kMaxLibraryTriangles) + ")";
        return std::nullopt;
    }
    triangles_ += std::size_t(d->triangles);
    // The id is the index the entry is about to get, so it must be taken before the push_back
    // below.
    const ShapeId id = ShapeId(kPrimitiveCount + generated_.size());
    auto e = std::make_unique<Entry>();
    e->description = std::move(*d);
    by_text_.emplace(e->description.text, id);
    // Does nothing when the text was already in normalised form.
    by_text_.emplace(std::string(text), id);
    generated_.push_back(std::move(e));
    return id;
}

// The caller must hold mutex_. References handed out survive later additions, since growing
// generated_ moves only pointers and a filled slot is never replaced. An id past the last entry
// makes at() throw.
const Mesh& ShapeLibrary::mesh_locked(ShapeId id, int lod) {
    lod = clamp_lod(lod);
    if (id < ShapeId(kPrimitiveCount)) return primitive_mesh(Primitive(id), lod);
    Entry& e = *generated_.at(id - kPrimitiveCount);
    auto& slot = e.lods[std::size_t(lod)];
    if (!slot) {
        slot = std::make_unique<Mesh>(make_shape(e.description, lod));
        ++made_;
    }
    return *slot;
}

const Mesh& ShapeLibrary::mesh(ShapeId id, int lod) {
    std::lock_guard lock(mutex_);
    return mesh_locked(id, lod);
}

// The first call for a generated shape builds all its levels of detail. It goes through
// mesh_locked because mesh() would lock the non-recursive mutex_ a second time.
const ShapeBounds& ShapeLibrary::bounds(ShapeId id) {
    std::lock_guard lock(mutex_);
    std::optional<ShapeBounds>& slot = id < ShapeId(kPrimitiveCount)
                                           ? primitive_bounds_[id]
                                           : generated_.at(id - kPrimitiveCount)->bounds;
    if (slot) return *slot;
    ShapeBounds b;
    for (int lod = 0; lod < kLodCount; ++lod)
        grow(b, mesh_locked(id, lod), lod == 0);
    if (id < ShapeId(kPrimitiveCount)) {
        // The primitives' spheres are centred on their origin, as they always were.
        b.radius = primitive_radius(Primitive(id));
    } else {
        // A second pass is needed: the centre is known only once the box covers every level.
        b.centre = (b.lo + b.hi) * 0.5f;
        for (int lod = 0; lod < kLodCount; ++lod)
            enclose(b, mesh_locked(id, lod));
    }
    slot = b;
    return *slot;
}

// Takes no lock itself, as bounds() does. The matrix's column lengths are the axis scales: scales
// 2, 1 and 0.5 turn a radius of 0.5 into 1.
WorldSphere ShapeLibrary::world_sphere(ShapeId id, const glm::mat4& m) {
    const ShapeBounds& b = bounds(id);
    const float s = std::max(
        {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    return {glm::vec3(m * glm::vec4(b.centre, 1.0f)), b.radius * s};
}

std::string ShapeLibrary::text(ShapeId id) {
    if (id < ShapeId(kPrimitiveCount)) return std::string(primitive_name(Primitive(id)));
    std::lock_guard lock(mutex_);
    return generated_.at(id - kPrimitiveCount)->description.text;
}

std::size_t ShapeLibrary::meshes_made() {
    std::lock_guard lock(mutex_);
    return made_;
}

std::size_t ShapeLibrary::generated_count() {
    std::lock_guard lock(mutex_);
    return generated_.size();
}

}  // namespace engine
