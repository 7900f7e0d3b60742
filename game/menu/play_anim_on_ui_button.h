// play_anim_on_ui_button: a button that starts an animation the first time it is pressed and
// then goes away, so the animation can only be started once.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

namespace game {

class play_anim_on_ui_button : public engine::Component {
  public:
    static constexpr float kButtonLifeAfterPress = 1.0f;  // seconds

    engine::CompRef<engine::Button> Text;  // written as the button's object
    engine::CompRef<engine::Animator> ani;
    engine::CompRef<engine::Canvas> yourcanvas;

    void start() override;
    void Press();

    static void bind(engine::ClassBinder<play_anim_on_ui_button>& b);

  private:
    void drop_button();
};

}  // namespace game
