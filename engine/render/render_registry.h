// RenderRegistry: the cameras, lights, environments, mesh renderers, materials and particle
// systems that exist (awake and not destroyed), so the renderer finds them without walking the
// scene every frame.
#pragma once

#include <algorithm>
#include <vector>

namespace engine {

class Camera;
class Environment;
class Light;
class Material;
class MeshRenderer;
class ParticleSystem;

class RenderRegistry {
  public:
    void add(MeshRenderer* r) { renderers_.push_back(r); }
    void remove(MeshRenderer* r) { erase(renderers_, r); }
    void add(Camera* c) { cameras_.push_back(c); }
    void remove(Camera* c) { erase(cameras_, c); }
    void add(Light* l) { lights_.push_back(l); }
    void remove(Light* l) { erase(lights_, l); }
    void add(Environment* e) { environments_.push_back(e); }
    void remove(Environment* e) { erase(environments_, e); }
    void add(Material* m) { materials_.push_back(m); }
    void remove(Material* m) { erase_keeping_order(materials_, m); }
    void add(ParticleSystem* p) { particle_systems_.push_back(p); }
    void remove(ParticleSystem* p) { erase(particle_systems_, p); }

    // In no particular order; switched-off ones included (check active_and_enabled()), static
    // and moving ones alike (is_static may be set after the renderer was added).
    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<Environment*>& environments() const { return environments_; }
    const std::vector<ParticleSystem*>& particle_systems() const { return particle_systems_; }
    // In the order they woke: the first of a name wins.
    const std::vector<Material*>& materials() const { return materials_; }

  private:
    template <class T>
    static void erase(std::vector<T*>& v, T* p) {
        auto it = std::find(v.begin(), v.end(), p);
        if (it == v.end()) return;
        *it = v.back();
        v.pop_back();
    }

    template <class T>
    static void erase_keeping_order(std::vector<T*>& v, T* p) {
        auto it = std::find(v.begin(), v.end(), p);
        if (it != v.end()) v.erase(it);
    }

    std::vector<MeshRenderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<Environment*> environments_;
    std::vector<ParticleSystem*> particle_systems_;
    std::vector<Material*> materials_;
};

}  // namespace engine
