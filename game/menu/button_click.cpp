// The preview's four animators, played in field order.
#include "game/menu/button_click.h"

#include "engine/core/object.h"

namespace game {

void ButtonClick::bind(engine::ClassBinder<ButtonClick>& b) {
    b.field("anim", &ButtonClick::anim)
        .field("anim2", &ButtonClick::anim2)
        .field("anim3", &ButtonClick::anim3)
        .field("anim4", &ButtonClick::anim4)
        .method("Run", &ButtonClick::Run)
        .method("Idle", &ButtonClick::Idle)
        .method("Sit", &ButtonClick::Sit)
        .method("Walk", &ButtonClick::Walk)
        .method("Eat", &ButtonClick::Eat)
        .method("Sleep", &ButtonClick::Sleep)
        .method("Barking", &ButtonClick::Barking)
        .method("Play", &ButtonClick::Play)
        .method("Jump", &ButtonClick::Jump);
}

// Shared by all the operations: eight take the default start time and only Idle passes its own.
// The -1 names no particular layer, which leaves the animator to find the state.
void ButtonClick::show(std::string_view state, float normalized_time) {
    // Pointers let the loop read the four fields themselves without copying them. An empty field
    // is skipped, so fewer models work too.
    for (const engine::CompRef<engine::Animator>* a : {&anim, &anim2, &anim3, &anim4})
        if (engine::Animator* animator = a->get()) animator->play(state, -1, normalized_time);
}

}  // namespace game
