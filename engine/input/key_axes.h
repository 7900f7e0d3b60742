// KeyAxes: the arrow keys and W, A, S, D as the "Vertical" (-1 back to 1 forward) and
// "Horizontal" (-1 left to 1 right) input axes, so the pet can be steered from a keyboard.
#pragma once

#include <bitset>

#include "engine/input/key.h"

namespace engine {

class Input;

class KeyAxes {
  public:
    // A key went down or up; when that moves an axis, the new value is set on `input`.
    // Keys other than the eight steering keys are ignored.
    void key(Input& input, Key key, bool down);
    // Every key let go (the window lost focus; Input zeroes its axes by itself).
    void release() { held_.reset(), vertical_ = horizontal_ = 0; }

    int vertical() const { return vertical_; }
    int horizontal() const { return horizontal_; }

  private:
    enum { kUp, kDown, kLeft, kRight, kW, kS, kA, kD, kCount };
    std::bitset<kCount> held_;
    int vertical_ = 0, horizontal_ = 0;
};

}  // namespace engine
