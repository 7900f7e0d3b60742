// QualitySettings: the picture's quality level and the knobs that levels set and the game may
// change on its own (shadow distance, level-of-detail bias, texture limit, 3D resolution). The
// renderer reads them.
#pragma once

#include <algorithm>

namespace engine {

class QualitySettings {
  public:
    static constexpr int kLowest = 0;
    static constexpr int kHighest = 5;

    // 0 (fastest) to 5 (best); setting a level resets the knobs to that level's values.
    int level() const { return level_; }
    void set_level(int level);

    // Metres from the camera within which shadows are drawn; 0 no shadows.
    float shadow_distance() const { return shadow_distance_; }
    void set_shadow_distance(float m) { shadow_distance_ = std::max(0.0f, m); }
    // Multiplies the distances at which detailed meshes give way to simpler ones (> 0).
    float lod_bias() const { return lod_bias_; }
    void set_lod_bias(float bias) { lod_bias_ = std::max(0.01f, bias); }
    // Side of the sun's shadow map in texels, and whether shadow edges are smoothed with
    // several samples; both follow the level.
    int shadow_resolution() const { return kShadowMap[level_]; }
    bool soft_shadows() const { return level_ >= 4; }
    // Textures blended between two mip levels (trilinear); below, the nearest level only, which
    // costs the software renderer a fifth of a patterned room's frame for a barely seen seam.
    bool smooth_mips() const { return level_ >= 4; }
    // Mip levels dropped from every texture: 0 full resolution, 1 half, 2 quarter, 3 eighth.
    int texture_limit() const { return texture_limit_; }
    void set_texture_limit(int limit) { texture_limit_ = std::clamp(limit, 0, 3); }
    // The 3D picture's resolution over the screen's, per side (0.25 to 1); the interface is
    // always drawn at the screen's own.
    float render_scale() const { return render_scale_; }
    void set_render_scale(float scale) { render_scale_ = std::clamp(scale, 0.25f, 1.0f); }

  private:
    static constexpr int kShadowMap[] = {512, 512, 1024, 1024, 2048, 2048};

    int level_ = 3;
    float shadow_distance_ = 40.0f;
    float lod_bias_ = 1.0f;
    int texture_limit_ = 0;
    float render_scale_ = 1.0f;
};

inline void QualitySettings::set_level(int level) {
    level_ = std::clamp(level, kLowest, kHighest);
    // Per level: shadows grow from none to far, detail is kept longer.
    static constexpr float kShadow[] = {0.0f, 15.0f, 25.0f, 40.0f, 60.0f, 80.0f};
    static constexpr float kLod[] = {0.3f, 0.5f, 0.7f, 1.0f, 1.5f, 2.0f};
    // Full everywhere for now: on the software renderer the filtered stretch of a picture at
    // 0.75 costs about what its fewer pixels save (more than that at level 0).
    static constexpr float kScale[] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    shadow_distance_ = kShadow[level_];
    lod_bias_ = kLod[level_];
    render_scale_ = kScale[level_];
}

}  // namespace engine
