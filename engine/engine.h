// The engine: one object that owns the world, the clocks, the random generator, the
// preferences, the scene manager and its log, and runs a frame. Engines share nothing: several
// live in one process apart. Components reach its services through Services (core/services.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// Only what the Engine holds by value; everything else is declared below, and a file that uses
// a subsystem includes that subsystem's header itself.
#include "engine/core/log_buffer.h"
#include "engine/core/random.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/frame_hooks.h"
#include "engine/input/input.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_registry.h"
#include "engine/render/screen.h"

namespace engine {

class AdsHost;
class Audio;
class DeviceHost;
class FontLibrary;
class Navigation;
class NetworkHost;
class PhysicsWorld;
class Prefs;
class SceneManager;
class UiSystem;
class World;

struct EngineOptions {
    // Names the engine's lines on the console ("[name] ..."); empty: lines as they are.
    std::string name;
    std::filesystem::path data_dir;                // holds catalogue.json, scenes, templates
    std::optional<std::filesystem::path> profile;  // the preferences file; unset: default_path()
    bool memory_profile = false;                   // keep preferences in memory only
    uint64_t seed = 0x5eed;
    bool headless = true;
    // Frames longer than this count as this long (0: no limit), so a stall does not owe
    // the physics hundreds of steps at once.
    double max_frame_seconds = 0;
    // The interface's glyph atlas; nullptr: the engine's own. A given one must outlive it.
    FontLibrary* fonts = nullptr;
    // The phone, the advertising layer and the room service; nullptr: a silent one of the
    // engine's own. A given host must outlive the engine.
    DeviceHost* device = nullptr;
    AdsHost* ads = nullptr;
    NetworkHost* network = nullptr;
};

class Engine final : public Services {
  public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& world() { return *world_; }
    Time& time() override { return time_; }
    Random& random() override { return random_; }
    Prefs& prefs() override { return *prefs_; }
    SceneManager& scenes() override { return *scenes_; }
    PhysicsWorld& physics() override { return *physics_; }
    Navigation& navigation() override { return *navigation_; }
    Input& input() override { return input_; }
    Audio& audio() override { return *audio_; }
    QualitySettings& quality() override { return quality_; }
    UiSystem& ui() override { return *ui_; }
    Screen& screen() override { return screen_; }
    // What the renderer draws: cameras, lights and renderers register themselves here.
    RenderRegistry& render_registry() override { return render_registry_; }
    // This engine's lines only (the console has every engine's).
    LogBuffer& log() override { return log_; }
    DeviceHost& device() override { return *device_; }
    AdsHost& ads() override { return *ads_; }
    NetworkHost& network() override { return *network_; }
    FontLibrary& fonts() { return *fonts_; }
    const EngineOptions& options() const { return options_; }
    const std::string& name() const { return options_.name; }
    bool headless() const { return options_.headless; }

    // Runs one frame of `seconds` of real time: presses to widgets, starts, physics steps (each
    // after the agents' crowd step),
    // the BeforeUpdate hooks, updates, delayed calls and routines, late updates, the
    // AfterLateUpdate hooks, the interface pass (widgets, then on_gui), destruction, any scene
    // swap, then the network's messages and the BetweenFrames hooks.
    void frame(double seconds);
    bool in_frame() const { return in_frame_; }

    // Runs `hook` at `point` of every frame from the next one (or later in this one, when
    // that point is still to come); the id removes it.
    FrameHookId add_frame_hook(FramePoint point, FrameHooks::Hook hook) {
        return hooks_.add(point, std::move(hook));
    }
    bool remove_frame_hook(FrameHookId id) { return hooks_.remove(id); }

    void request_quit() override { quit_ = true; }
    bool quit_requested() const { return quit_; }

  private:
    EngineOptions options_;
    LogBuffer log_;  // first in, last out: everything below may log while it goes
    std::unique_ptr<DeviceHost> own_device_;
    std::unique_ptr<AdsHost> own_ads_;
    std::unique_ptr<NetworkHost> own_network_;
    DeviceHost* device_;
    AdsHost* ads_;
    NetworkHost* network_;
    Time time_;
    Random random_;
    std::unique_ptr<Prefs> prefs_;
    Input input_;
    QualitySettings quality_;
    Screen screen_;
    RenderRegistry render_registry_;  // outlives the world, whose components leave it
    std::unique_ptr<FontLibrary> own_fonts_;
    FontLibrary* fonts_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<UiSystem> ui_;  // outlives the world: widgets leave it as they go
    std::unique_ptr<Navigation> navigation_;  // outlives the world: agents leave it as they go
    std::unique_ptr<World> world_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<SceneManager> scenes_;
    FrameHooks hooks_;
    bool in_frame_ = false;
    bool quit_ = false;
};

// Registers the engine's own component classes (idempotent, safe from any thread).
void register_engine_types();

}  // namespace engine
