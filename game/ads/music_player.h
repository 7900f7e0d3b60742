// MusicPlayer: the game's music, one player for the whole run. The first scene that holds one
// keeps it through every later load; a player that finds one already alive removes itself. It
// plays a track drawn from `klipy`, a new one at every load, finds each scene's ad objects and
// holds the ad cool-down. Its source ignores the listener volume: the menu's music slider alone
// sets how loud it is.
#pragma once

#include <string>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {
class AudioSource;
class World;
}  // namespace engine

namespace game {

class MusicPlayer : public engine::Component {
  public:
    static constexpr int kTracks = 6;           // what `klipy` should hold
    static constexpr float kCoolDown = 120.0f;  // seconds `Reklama` stays set
    static constexpr float kTestFirst = 1.0f;   // the first look at a stopped source...
    static constexpr float kTestEvery = 3.0f;   // ...and every one after it

    // ---- Scene fields and state -------------------------------------------------------------
    std::vector<std::string> klipy;          // clip names, one drawn per track
    std::vector<engine::ObjectRef> reklamy;  // 0 the "chartboost" object, 1 the "applovin" one
    bool Reklama = false;                    // the ad cool-down runs

    // The live player of a world (not one about to go), or nullptr: the one instance.
    static MusicPlayer* instance(engine::World& world);

    // The source on the player's own object.
    engine::AudioSource* audio() const;

    // ---- Operations -------------------------------------------------------------------------
    void reklama();       // sets the cool-down; clears it kCoolDown later (once, however called)
    void ReklamaFalse();  // clears it
    void test();          // a source that stopped gets a newly drawn track

    void awake() override;
    void start() override;
    void on_scene_loaded() override;

    static void bind(engine::ClassBinder<MusicPlayer>& b);

  private:
    void find_ads();
    void play_drawn();
    void keep_testing();

    bool duplicate_ = false;
};

}  // namespace game
