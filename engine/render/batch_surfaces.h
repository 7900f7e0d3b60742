// BatchSurfaces: the shininess and emission of a static batch's members, spread over their
// vertices for the GPU, and what was spread, so an edit to a member calls for a rebuild.
#pragma once

#include <utility>
#include <vector>

#include "engine/render/gpu_mesh.h"
#include "engine/render/static_scene.h"

namespace engine {

struct BatchSurfaces {
    std::vector<SurfaceVertex> vertices;  // one per batch vertex; empty when all are matte
    std::vector<std::pair<float, float>> baked;  // per member: shininess, emission
};

BatchSurfaces batch_surfaces(const StaticBatch& batch);
// Whether a member's shininess or emission changed since `surfaces` was made from `batch`.
bool surfaces_stale(const StaticBatch& batch, const BatchSurfaces& surfaces);

}  // namespace engine
