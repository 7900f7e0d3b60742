// ParticlePass: the renderer's last 3D step: every shown particle system's particles as
// camera-facing soft round billboards, one instanced draw, blended over the opaque picture
// (depth tested, not written), far ones first.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class RenderRegistry;
struct ViewSetup;

class ParticlePass {
  public:
    ParticlePass();
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    // Needs the renderer's GL context current and its view set up. Leaves depth writes on,
    // blending off and no vertex array bound, as it found the frame.
    void draw(const RenderRegistry& registry, const ViewSetup& view);
    // Particles drawn in the latest frame.
    int drawn() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
