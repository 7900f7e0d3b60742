// Input: keyboard keys and named axes as the game reads them each frame. Events queued
// between frames (window, runner) take effect at the start of the next frame, so a key
// pressed and released between two frames is seen both going down and going up.
#pragma once

#include <bitset>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/key.h"

namespace engine {

class Input {
  public:
    // "Vertical" starts bound to W / up (+1) and S / down (-1), "Horizontal" to D / right
    // (+1) and A / left (-1).
    Input();

    // Applies the queued events: keys pressed or released this frame, new axis values.
    void begin_frame();

    // ---- Feeding (window, runner, tests) ----------------------------------------------------
    // A key went down or up; seen from the next begin_frame. Repeats of a held key are ignored.
    void queue_key(Key key, bool down);
    // Sets an axis (any finite float, not a number counts as 0; the joystick axes run -1 to
    // 1) from the next begin_frame on. It keeps its value until set again.
    void set_axis(std::string_view name, float value);
    // Keys that drive an axis while its own value is 0 (a stick at rest): +1 while any
    // positive key is held, -1 for a negative one, 0 for both. Replaces earlier bindings.
    void bind_axis_keys(std::string_view name, std::vector<Key> negative,
                        std::vector<Key> positive);
    // Lets go of every held key and zeroes every axis (lost focus), from the next frame.
    void release_all();
    // The mouse moved by (dx, dy) pixels (x right, y down, as the window reports it) / its
    // wheel turned by `notches` (+ away from the user): summed until the next begin_frame,
    // which makes them that frame's movement.
    void queue_mouse_motion(float dx, float dy);
    void queue_scroll(float notches);

    // ---- Reading (the current frame) --------------------------------------------------------
    bool key(Key key) const { return held_[index(key)]; }
    bool key_down(Key key) const { return down_[index(key)]; }  // pressed this frame
    bool key_up(Key key) const { return up_[index(key)]; }      // released this frame
    // The same by name ("space", "left shift"...); false for unknown names.
    bool key(std::string_view name) const { return key(key_from_name(name)); }
    bool key_down(std::string_view name) const { return key_down(key_from_name(name)); }
    bool key_up(std::string_view name) const { return key_up(key_from_name(name)); }
    bool any_key() const { return held_.any(); }
    // The value set, or else what its keys say; 0 for an axis never set and without keys.
    float get_axis(std::string_view name) const;
    // The mouse this frame in axis units, raw (no smoothing): a tenth per pixel, x to the
    // right and y up; the wheel a tenth per notch. 0 in a frame without movement.
    static constexpr float kMouseAxisPerPixel = 0.1f;
    static constexpr float kScrollAxisPerNotch = 0.1f;
    float mouse_x() const { return mouse_dx_ * kMouseAxisPerPixel; }
    float mouse_y() const { return -mouse_dy_ * kMouseAxisPerPixel; }
    float scroll_wheel() const { return scroll_ * kScrollAxisPerNotch; }

    // ---- The back key -----------------------------------------------------------------------
    // Escape going down (the phone's back button arrives as Escape) is the frame's back event.
    // Only one thing may answer it: the first handler to take it this frame. Open windows
    // take it in update and the level's pause in late_update, so a window closes first.
    bool back() const { return down_[index(Key::Escape)] && !back_taken_; }
    // True once per back event: the caller answers it and later handlers see none.
    bool take_back();

  private:
    static std::size_t index(Key k) { return std::size_t(k) < kKeyCount ? std::size_t(k) : 0; }

    std::bitset<kKeyCount> held_, down_, up_;
    std::vector<std::pair<Key, bool>> queued_keys_;
    struct AxisKeys {
        std::vector<Key> negative, positive;
    };

    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, AxisKeys, std::less<>> axis_keys_;
    std::vector<std::pair<std::string, float>> queued_axes_;
    bool release_queued_ = false;
    bool back_taken_ = false;
    float mouse_dx_ = 0, mouse_dy_ = 0, scroll_ = 0;           // this frame
    float queued_dx_ = 0, queued_dy_ = 0, queued_scroll_ = 0;  // since the last frame
};

}  // namespace engine
