// horeni2: the warehouse fire. The pet walking in lights the flames one after another, every
// 3 seconds from the first second, counts the warehouse once, and 30 seconds after the last
// flame the fire is out. It starts once per level.
#pragma once

#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace game {

class kockaskript;

class horeni2 : public engine::Component {
  public:
    std::vector<engine::ObjectRef> ohne;  // the flames, lit in this order
    bool done = false;                    // the fire has been started
    int index = 0;                        // the next flame to light
    engine::CompRef<kockaskript> kocka;   // the pet to credit; found by tag in single-player

    void zapal();  // lights the next flame
    void vypni();  // puts every flame out

    void start() override;
    void on_trigger_enter(engine::Object& other) override;

    static void bind(engine::ClassBinder<horeni2>& b);
};

}  // namespace game
