// RenderRegistry: the cameras, lights, environments and mesh renderers that exist (awake and
// not destroyed), so the renderer finds them without walking the scene every frame.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class Environment;
class Light;
class MeshRenderer;

class RenderRegistry {
  public:
    void add(MeshRenderer* r, bool is_static);
    void remove(MeshRenderer* r, bool is_static);
    void add(Camera* c) { cameras_.push_back(c); }
    void remove(Camera* c) { erase(cameras_, c); }
    void add(Light* l) { lights_.push_back(l); }
    void remove(Light* l) { erase(lights_, l); }
    void add(Environment* e) { environments_.push_back(e); }
    void remove(Environment* e) { erase(environments_, e); }

    // In no particular order; switched-off ones included (check active_and_enabled()).
    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<MeshRenderer*>& static_renderers() const { return static_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<Environment*>& environments() const { return environments_; }

    // Grows whenever a static renderer comes or goes: the batches are rebuilt when it moved.
    uint64_t static_version() const { return static_version_; }
    // For changes the registry cannot see (a static renderer's material was edited).
    void static_changed() { ++static_version_; }

  private:
    template <class T>
    static void erase(std::vector<T*>& v, T* p) {
        auto it = std::find(v.begin(), v.end(), p);
        if (it == v.end()) return;
        *it = v.back();
        v.pop_back();
    }

    std::vector<MeshRenderer*> renderers_, static_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<Environment*> environments_;
    uint64_t static_version_ = 0;
};

inline void RenderRegistry::add(MeshRenderer* r, bool is_static) {
    if (is_static) {
        static_.push_back(r);
        ++static_version_;
    } else {
        renderers_.push_back(r);
    }
}

inline void RenderRegistry::remove(MeshRenderer* r, bool is_static) {
    if (is_static) {
        erase(static_, r);
        ++static_version_;
    } else {
        erase(renderers_, r);
    }
}

}  // namespace engine
