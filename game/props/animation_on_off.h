// animationON_Off: the proximity zone that wakes an animated figure (a spider, an office
// worker, a passer-by) only while the pet is inside it. For its first second it arms: the
// figure's idle or walk clip is switched off, its path, path object and health bar put away.
// `stop` (the figure died) ends it for good.
#pragma once

#include <string_view>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/routine.h"

namespace engine {
class LegacyAnimation;
class SplineFollower;
}  // namespace engine

namespace game {

class animationON_Off : public engine::Component {
  public:
    engine::CompRef<engine::LegacyAnimation> anim;  // the figure's clips
    engine::CompRef<engine::SplineFollower> Spline;  // its walk along a path, optional
    engine::ObjectRef HealthBar;                     // shown while the pet is near, optional
    bool stop = false;                               // off for good
    bool Enter = true;                               // the pet is inside, or still arming
    engine::ObjectRef Spliny;                        // the object of the follower's spline

    void start() override;
    void on_trigger_stay(engine::Object& other) override;
    void on_trigger_exit(engine::Object& other) override;

    static void bind(engine::ClassBinder<animationON_Off>& b);

  private:
    engine::Routine arming();
    // The first of the figure's idle and walk clips that is playing, or "" for none.
    std::string_view playing_clip() const;
    void put_away();  // path off, path object and health bar hidden
};

}  // namespace game
