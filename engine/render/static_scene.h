// StaticScene: static renderers merged into big vertex arrays at scene start: per material and
// per 12 m cell for drawing (every level of detail), per cell for the shadow pass. Colours go
// into the vertices, so renderers differing only by colour share a batch. CPU side only.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/value.h"
#include "engine/render/primitives.h"

namespace engine {

class MeshRenderer;

// The textures a batch is drawn with ("" for an empty slot).
struct MaterialKey {
    std::string main, blend1, blend2;
    friend auto operator<=>(const MaterialKey&, const MaterialKey&) = default;
    bool textured() const { return !main.empty() || !blend1.empty() || !blend2.empty(); }
    bool blended() const { return !blend1.empty() || !blend2.empty(); }
};
MaterialKey material_of(const MeshRenderer& r);

struct BatchVertex {
    glm::vec3 position;  // world space
    glm::vec3 normal;    // world space, unit
    glm::vec2 uv;
    uint8_t color[4];  // the renderer's colour, 0..255
};

// Where one renderer's triangles lie in a batch's index array, per level of detail.
struct BatchMember {
    MeshRenderer* renderer = nullptr;
    uint32_t first[kLodCount] = {}, count[kLodCount] = {};  // in indices
    // The first `sunlit` indices of each range are the triangles the sun the scene was built
    // for may reach; after them come those it cannot (every vertex faces away), which need no
    // shadow lookup.
    uint32_t sunlit[kLodCount] = {};
    glm::vec3 centre{0.0f};  // world bounding sphere, for culling and the level of detail
    float radius = 0;
    // What was baked, to notice edits that need a rebuild.
    Color color;
    bool cast_shadows = true;
    float tiling_u = 1, tiling_v = 1;
};

struct StaticBatch {
    MaterialKey material;
    // Made of shapes wider than a cell: drawn last, so what stands on it hides it first.
    bool backdrop = false;
    glm::vec3 lo{0.0f}, hi{0.0f};  // world bounds
    std::vector<BatchVertex> vertices;
    std::vector<uint32_t> indices;  // level 0 of every member, then level 1, then level 2
    uint32_t lod_first[kLodCount] = {}, lod_count[kLodCount] = {};
    std::vector<BatchMember> members;
};

// Positions only: every shadow-casting static renderer of a cell, at the coarsest detail.
struct ShadowBatch {
    glm::vec3 lo{0.0f}, hi{0.0f};
    std::vector<glm::vec3> positions;
    std::vector<uint32_t> indices;
    struct Member {
        MeshRenderer* renderer = nullptr;
        uint32_t first = 0, count = 0;
        glm::vec3 centre{0.0f};
        float radius = 0;
    };
    std::vector<Member> members;
};

struct StaticScene {
    std::vector<StaticBatch> batches;
    std::vector<ShadowBatch> shadows;
};

inline constexpr float kStaticCellSize = 12.0f;  // metres
// Static shadows use the coarsest shapes: they are many, and mostly far from the camera.
inline constexpr int kShadowLod = kLodCount - 1;

// Merges every renderer with a known mesh (switched on or not: visibility is decided when
// drawing). The renderers must stay alive while the result is used. `to_sun` (unit, towards
// the light) splits each range into sunlit and unlit triangles; zero counts every one sunlit.
StaticScene build_static_scene(const std::vector<MeshRenderer*>& renderers,
                               float cell_size = kStaticCellSize,
                               glm::vec3 to_sun = glm::vec3(0.0f));

// Whether a member's renderer changed since it was baked (colour, textures, shadow casting).
bool member_stale(const BatchMember& m, const MaterialKey& baked);

}  // namespace engine
