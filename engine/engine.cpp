// The engine's frame: the order in which every component hook and timer runs.
#include "engine/engine.h"

#include <algorithm>
#include <mutex>

#include "engine/anim/animator.h"
#include "engine/anim/legacy_animation.h"
#include "engine/anim/procedural_pose.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/behaviour/behaviour_machine.h"
#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/device/ads_host.h"
#include "engine/device/device_host.h"
#include "engine/device/network_host.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_settings.h"
#include "engine/navigation/navigation.h"
#include "engine/particles/particle_system.h"
#include "engine/device/rate_dialog.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/camera_collision.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/splines/spline.h"
#include "engine/splines/spline_follower.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/joystick.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// A host given in the options, else a silent one the engine owns.
template <class Host, class Silent>
Host* host_or_own(Host* given, std::unique_ptr<Host>& own) {
    // A given host stays the caller's: `own` is left empty, so the engine never deletes it.
    if (given) return given;
    own = std::make_unique<Silent>();
    return own.get();
}

}  // namespace

// Members are built in the header's declaration order, and this list relies on it. options_ comes
// first because the others read it, and each own pointer already exists, empty, when host_or_own
// may store a silent host in it.
Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      log_(options_.name),
      device_(host_or_own<DeviceHost, SilentDeviceHost>(options_.device, own_device_)),
      ads_(host_or_own<AdsHost, SilentAdsHost>(options_.ads, own_ads_)),
      network_(host_or_own<NetworkHost, SilentNetworkHost>(options_.network, own_network_)),
      random_(options_.seed) {
    Log::Scope scope(log_);
    register_engine_types();
    // memory_profile wins over a given profile path. Otherwise default_path() is called even when
    // a profile is set, since value_or evaluates its argument first.
    if (options_.memory_profile)
        prefs_ = Prefs::in_memory();
    else
        prefs_ = std::make_unique<Prefs>(options_.profile.value_or(Prefs::default_path()));
    audio_ = std::make_unique<Audio>(options_.headless);
    if (!options_.fonts) own_fonts_ = std::make_unique<FontLibrary>();
    // Settled before the UiSystem is built, which takes the library by reference. own_fonts_ stays
    // empty when the options bring one.
    fonts_ = options_.fonts ? options_.fonts : own_fonts_.get();
    ui_ = std::make_unique<UiSystem>(*this, *fonts_);
    navigation_ = std::make_unique<Navigation>(*this);
    world_ = std::make_unique<World>(this);
    // The world gets a plain pointer here, so ui_ must exist before the world and outlive it.
    world_->set_gui_observer(ui_.get());
    physics_ = std::make_unique<PhysicsWorld>(*this);
    scenes_ = std::make_unique<SceneManager>(*this, options_.data_dir);
}

Engine::~Engine() {
    Log::Scope scope(log_);
    // Components may still read the scenes, physics or preferences while they are destroyed.
    physics_->mute_contacts();  // no exits while everything goes: the world is half gone
    // Reset by hand because the members' own reverse order would destroy scenes_ and physics_
    // before the world. reset() empties world_ before the World's destructor runs, so a component
    // on its way out must not go through Engine::world().
    world_.reset();
    physics_.reset();
    scenes_.reset();
}

void Engine::frame(double seconds) {
    // With a limit of 0.1, a stall of 3 seconds advances the clocks by 0.1; the rest of that time
    // is dropped, not owed to later frames.
    if (options_.max_frame_seconds > 0) seconds = std::min(seconds, options_.max_frame_seconds);
    Log::Scope scope(log_);
    in_frame_ = true;
    const int steps = time_.begin_frame(seconds);
    Scheduler& scheduler = world_->scheduler();
    // Handed over once begin_frame has moved the clocks and before any component code runs, so the
    // scheduler works from this frame's times.
    scheduler.set_clock(time_.time_us(), time_.unscaled_time_us(), time_.frame_count());

    // Presses first: a finger on the stick sets axes that this frame's input then reads.
    ui_->dispatch_input();
    input_.begin_frame();
    // Comes after begin_frame, which sets this frame's key states; earlier, the widgets would read
    // the last frame's.
    ui_->dispatch_keys();
    world_->run_starts();
    for (int i = 0; i < steps; ++i) {
        // Set and cleared within each step, so the fixed updates, agents and physics all run with
        // the flag on and the updates after the loop run with it off. With 0 steps due, none of
        // this runs.
        time_.set_in_fixed_step(true);
        world_->run_fixed_update();
        // Agents move their objects (and kinematic bodies) before the physics sees them.
        navigation_->step(time_.fixed_delta());
        physics_->step(time_.fixed_delta());
        time_.set_in_fixed_step(false);
    }
    // A second pass, for components that the fixed steps added: they get their start before their
    // first update.
    world_->run_starts();
    hooks_.run(FramePoint::BeforeUpdate, *this);
    world_->run_update();
    // Delayed calls and then routines run between the two update passes, so late updates see what
    // both of them changed.
    scheduler.run_calls();
    scheduler.run_routines();
    world_->run_late_update();
    hooks_.run(FramePoint::AfterLateUpdate, *this);
    ui_->begin_gui();
    world_->run_gui();
    ui_->end_gui();
    // Destruction waits for the interface pass, the last one that runs component hooks in the
    // frame.
    world_->end_frame();
    // Cleared before the scene swap, so in_frame() is already false for the swap, the network's
    // receivers and the BetweenFrames hooks.
    in_frame_ = false;
    scenes_->end_of_frame();
    // Polled after the swap, so a message's receiver finds the new scene in place rather than one
    // about to go.
    network_->poll();
    hooks_.run(FramePoint::BetweenFrames, *this);
}

void register_engine_types() {
    // The classes are the program's, not an engine's: one table for every engine.
    static std::once_flag once;
    // Threads that arrive during the first call wait until the table is filled. If the
    // registration throws, the flag stays unset and the next caller runs it again from the top.
    std::call_once(once, [] {
    auto& db = ClassDb::global();
    db.add<Animator>("Animator");
    db.add<LegacyAnimation>("LegacyAnimation");
    db.add<ProceduralPose>("ProceduralPose");
    db.add<AudioSource>("AudioSource");
    db.add<Joystick>("Joystick");
    db.add<BoxCollider>("BoxCollider");
    db.add<SphereCollider>("SphereCollider");
    db.add<CapsuleCollider>("CapsuleCollider");
    db.add<MeshCollider>("MeshCollider");
    db.add<Rigidbody>("Rigidbody");
    db.add<CharacterController>("CharacterController");
    db.add<Slider>("Slider");
    db.add<Canvas>("Canvas");
    db.add<Label>("Label");
    db.add<Sprite>("Sprite");
    db.add<Button>("Button");
    db.add<Toggle>("Toggle");
    db.add<ProgressBar>("ProgressBar");
    db.add<MeshRenderer>("MeshRenderer");
    db.add<Material>("Material");
    db.add<Camera>("Camera");
    db.add<CameraCollision>("CameraCollision");
    db.add<Light>("Light");
    db.add<Environment>("Environment");
    db.add<ParticleSystem>("ParticleSystem");
    // RateDialog::show() calls register_engine_types() itself before it adds this component.
    db.add<RateDialog>("RateDialog");
    db.add<BehaviourMachine>("BehaviourMachine");
    db.add<NavAgent>("NavAgent");
    db.add<NavSettings>("NavSettings");
    db.add<Spline>("Spline");
    db.add<SplineFollower>("SplineFollower");
    });
}

}  // namespace engine
