// Services: what a component may reach of its engine, one accessor per service, with nothing
// but declarations here: a component includes the header of each service it uses, not the engine.
#pragma once

namespace engine {

class AdsHost;
class Audio;
class DeviceHost;
class Input;
class LogBuffer;
class Navigation;
class NetworkHost;
class PhysicsWorld;
class Prefs;
class QualitySettings;
class Random;
class RenderRegistry;
class SceneManager;
class Screen;
class Time;
class UiSystem;

class Services {
  public:
    virtual Time& time() = 0;
    virtual Random& random() = 0;
    virtual Prefs& prefs() = 0;
    virtual SceneManager& scenes() = 0;
    virtual LogBuffer& log() = 0;
    virtual Input& input() = 0;
    virtual PhysicsWorld& physics() = 0;
    // The level's navigation mesh and the crowd of its agents.
    virtual Navigation& navigation() = 0;
    virtual Audio& audio() = 0;
    virtual UiSystem& ui() = 0;
    virtual Screen& screen() = 0;
    virtual QualitySettings& quality() = 0;
    // Cameras, lights and renderers register themselves here for the renderer.
    virtual RenderRegistry& render_registry() = 0;
    virtual DeviceHost& device() = 0;
    virtual AdsHost& ads() = 0;
    virtual NetworkHost& network() = 0;
    // Asks the application to end after this frame (the menu's exit, the back key's quit).
    virtual void request_quit() = 0;

  protected:
    ~Services() = default;
};

}  // namespace engine
