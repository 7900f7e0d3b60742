// MusicPlayer: the game's music, one player for the whole run. The first scene that holds
// one keeps it through every later load; a player that finds one already alive removes itself.
// Its source ignores the listener volume: the menu's music slider alone sets how loud it is.
#pragma once

#include <string>

#include "engine/core/class_db.h"
#include "engine/core/component.h"

namespace engine {
class AudioSource;
class World;
}  // namespace engine

namespace game {

class MusicPlayer : public engine::Component {
  public:
    std::string clip = "music";  // what plays, looping

    // The live player of a world (not one about to go), or nullptr.
    static MusicPlayer* instance(engine::World& world);

    engine::AudioSource* audio() const;

    void awake() override;
    void start() override;

    static void bind(engine::ClassBinder<MusicPlayer>& b);

  private:
    bool duplicate_ = false;
};

}  // namespace game
