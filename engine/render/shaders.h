// The renderer's GLSL sources (OpenGL 3.3 core). The lit shader is built in variants by
// prefixing #defines: TEXTURED, BLENDED (the two overlay textures), SHADOWS, SOFT_SHADOWS,
// DISTANT (fog and the shadows' fade), VIGNETTE (the corners darkened).
#pragma once

namespace engine::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kStretchVertex;
extern const char* const kStretchFragment;

// Vertex attribute slots shared by every mesh layout and shader.
enum Attribute : unsigned {
    kPosition = 0,
    kNormal = 1,
    kUv = 2,
    kColor = 3,   // per vertex (static batches); constant white otherwise
    kModel = 4,   // per instance, four columns: 4 to 7; constant identity for batches
    kTint = 8,    // per instance colour; constant white for batches
    kTiling = 9,  // per instance texture repeats, shininess, emission; (1, 1, 0, 0) for batches
    kSurface = 10,  // per batch vertex shininess and emission; constant 0 for instances
};

}  // namespace engine::shaders
