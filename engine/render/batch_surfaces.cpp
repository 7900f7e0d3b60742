// A member's vertices are found through its index ranges (every level of detail), as the
// batch records no vertex ranges.
#include "engine/render/batch_surfaces.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_renderer.h"

namespace engine {

namespace {
uint8_t byte_of(float v) {
    return std::isnan(v) ? 0 : uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

BatchSurfaces batch_surfaces(const StaticBatch& batch) {
    BatchSurfaces out;
    bool any = false;
    for (const BatchMember& m : batch.members) {
        out.baked.emplace_back(m.renderer->shininess, m.renderer->emission);
        any = any || byte_of(m.renderer->shininess) || byte_of(m.renderer->emission);
    }
    if (!any) return out;
    out.vertices.resize(batch.vertices.size());
    for (const BatchMember& m : batch.members) {
        const SurfaceVertex s{byte_of(m.renderer->shininess), byte_of(m.renderer->emission)};
        for (int lod = 0; lod < kLodCount; ++lod)
            for (uint32_t i = m.first[lod]; i < m.first[lod] + m.count[lod]; ++i)
                out.vertices[batch.indices[i]] = s;
    }
    return out;
}

bool surfaces_stale(const StaticBatch& batch, const BatchSurfaces& surfaces) {
    for (std::size_t i = 0; i < batch.members.size(); ++i) {
        const MeshRenderer& r = *batch.members[i].renderer;
        const auto [shininess, emission] = surfaces.baked[i];
        // NaN never equals itself: compared as bits would rebuild forever, so as bytes.
        if (byte_of(r.shininess) != byte_of(shininess) || byte_of(r.emission) != byte_of(emission))
            return true;
    }
    return false;
}

}  // namespace engine
