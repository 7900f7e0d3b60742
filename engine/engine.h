// The engine: one object that owns the world, the clocks, the random generator, the
// preferences and the scene manager, and runs a frame. The game includes this header.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/audio/audio.h"
#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_registry.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_system.h"

namespace engine {

struct EngineOptions {
    std::filesystem::path data_dir;                // holds catalogue.json, scenes, templates
    std::optional<std::filesystem::path> profile;  // the preferences file; unset: default_path()
    bool memory_profile = false;                   // keep preferences in memory only
    uint64_t seed = 0x5eed;
    bool headless = true;
    // Frames longer than this count as this long (0: no limit), so a stall does not owe
    // the physics hundreds of steps at once.
    double max_frame_seconds = 0;
    // The interface's glyph atlas; nullptr: the one the process shares (FontLibrary::shared).
    FontLibrary* fonts = nullptr;
};

class Engine {
  public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& world() { return *world_; }
    Time& time() { return time_; }
    Random& random() { return random_; }
    Prefs& prefs() { return *prefs_; }
    SceneManager& scenes() { return *scenes_; }
    PhysicsWorld& physics() { return *physics_; }
    Input& input() { return input_; }
    Audio& audio() { return *audio_; }
    QualitySettings& quality() { return quality_; }
    UiSystem& ui() { return *ui_; }
    Screen& screen() { return screen_; }
    // What the renderer draws: cameras, lights and renderers register themselves here.
    RenderRegistry& render_registry() { return render_registry_; }
    const EngineOptions& options() const { return options_; }
    bool headless() const { return options_.headless; }

    // Runs one frame of `seconds` of real time: presses to widgets, starts, physics steps,
    // updates, delayed calls and routines, late updates, the interface pass (widgets, then
    // on_gui), destruction, then any scene swap.
    void frame(double seconds);
    bool in_frame() const { return in_frame_; }

    void request_quit() { quit_ = true; }
    bool quit_requested() const { return quit_; }

  private:
    EngineOptions options_;
    Time time_;
    Random random_;
    std::unique_ptr<Prefs> prefs_;
    Input input_;
    QualitySettings quality_;
    Screen screen_;
    RenderRegistry render_registry_;  // outlives the world, whose components leave it
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<UiSystem> ui_;  // outlives the world: widgets leave it as they go
    std::unique_ptr<World> world_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<SceneManager> scenes_;
    bool in_frame_ = false;
    bool quit_ = false;
};

// Registers the engine's own component classes (idempotent).
void register_engine_types();

}  // namespace engine
