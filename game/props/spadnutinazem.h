// Spadnutinazem: a television, an office monitor or another object that breaks the first time
// it lands hard. It plays its sound, credits the pet, and then leaves the object: one hard
// landing only.
#pragma once

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace game {

class kockaskript;

class Spadnutinazem : public engine::Component {
  public:
    engine::CompRef<kockaskript> kocka;  // the pet to credit
    bool tv = false;                     // a television: the big reward and the screen swap
    bool done = false;                   // the monitor quest was credited

    void awake() override;
    void on_collision_enter(const engine::Collision& c) override;

    void nacteni();     // finds the pet once the level runs
    void najitHrace();  // rooms: waits for the room's local pet

    static void bind(engine::ClassBinder<Spadnutinazem>& b);

  private:
    bool fired_ = false;  // removal waits for the frame's end; later contacts are ignored
};

}  // namespace game
