// PavoukLife: an office spider's health. Each bite of the pet takes 20 to 49 of its 100, shown
// on its health bar; at 0 or below it dies: the bar and its path go, it stops walking, its
// zone is switched off, it plays "deathNormal" and is renamed "deadSpider", which the pet
// never bites or counts again.
#pragma once

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {
class LegacyAnimation;
class Slider;
class SplineFollower;
}  // namespace engine

namespace game {

class animationON_Off;

class PavoukLife : public engine::Component {
  public:
    int LifeEnergy = 100;
    engine::CompRef<animationON_Off> trigger;  // the zone that wakes it
    engine::CompRef<engine::Slider> slider;    // the health bar; its parent is the bar's frame
    bool deadBool = false;

    void Damage();  // the pet bit it

    void start() override;

    static void bind(engine::ClassBinder<PavoukLife>& b);

  private:
    void die();

    engine::CompRef<engine::LegacyAnimation> anim;  // its own, taken at start
    engine::CompRef<engine::SplineFollower> FS;     // its own, taken at start
};

}  // namespace game
