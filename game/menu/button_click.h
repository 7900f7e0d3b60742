// ButtonClick: the wardrobe's animation preview. Each operation shows the pet models (up to
// four animators) in the state of its name, on whichever layer holds that state.
#pragma once

#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace game {

class ButtonClick : public engine::Component {
  public:
    // Where a previewed state starts: well into its cycle, so a looping pose is already under
    // way; the idle pose from its start.
    static constexpr float kPreviewTime = 3.0f;
    static constexpr float kIdleTime = 0.0f;

    engine::CompRef<engine::Animator> anim, anim2, anim3, anim4;

    void Run() { show("Run"); }
    void Idle() { show("Idle", kIdleTime); }
    void Sit() { show("Sit"); }
    void Walk() { show("Walk"); }
    void Eat() { show("Eat"); }
    void Sleep() { show("Sleep"); }
    void Barking() { show("Barking"); }
    void Play() { show("Play"); }
    void Jump() { show("Jump"); }

    static void bind(engine::ClassBinder<ButtonClick>& b);

  private:
    void show(std::string_view state, float normalized_time = kPreviewTime);
};

}  // namespace game
