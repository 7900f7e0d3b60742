// Steering keys to axes. An axis is set only when it changes, so a joystick or the runner can
// set the same axes while no steering key is touched.
#include "engine/input/key_axes.h"

#include "engine/input/input.h"

namespace engine {

void KeyAxes::key(Input& input, Key key, bool down) {
    int slot = -1;
    switch (key) {
        case Key::Up:
            slot = kUp;
            break;
        case Key::Down:
            slot = kDown;
            break;
        case Key::Left:
            slot = kLeft;
            break;
        case Key::Right:
            slot = kRight;
            break;
        case Key::W:
            slot = kW;
            break;
        case Key::S:
            slot = kS;
            break;
        case Key::A:
            slot = kA;
            break;
        case Key::D:
            slot = kD;
            break;
        default:
            return;
    }
    held_[std::size_t(slot)] = down;
    const int v = int(held_[kUp] || held_[kW]) - int(held_[kDown] || held_[kS]);
    const int h = int(held_[kRight] || held_[kD]) - int(held_[kLeft] || held_[kA]);
    if (v != vertical_) input.set_axis("Vertical", float(v));
    if (h != horizontal_) input.set_axis("Horizontal", float(h));
    vertical_ = v;
    horizontal_ = h;
}

}  // namespace engine
