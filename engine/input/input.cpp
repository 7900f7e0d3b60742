// Applying queued input events at the frame boundary.
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

// Turns events queued between frames into the key and axis state the game reads during one. The
// queue functions, set_axis and release_all only record; begin_frame applies the records in order
// and empties them, so it must run once per frame before anything reads. An axis answers with its
// set value, or with its bound keys while that value is 0.
Input::Input() {
    bind_axis_keys("Vertical", {Key::S, Key::Down}, {Key::W, Key::Up});
    bind_axis_keys("Horizontal", {Key::A, Key::Left}, {Key::D, Key::Right});
}

void Input::begin_frame() {
    down_.reset();
    up_.reset();
    back_taken_ = false;
    mouse_dx_ = std::exchange(queued_dx_, 0.0f);
    mouse_dy_ = std::exchange(queued_dy_, 0.0f);
    scroll_ = std::exchange(queued_scroll_, 0.0f);
    // Handled before the queues: release_all() emptied them, so what they hold now came later. A
    // held key pressed again since then reads as both up and down this frame, and stays held.
    if (release_queued_) {
        // Events queued before the release are dropped with it; a key held through the loss
        // of focus reads as released this frame.
        up_ = held_;
        held_.reset();
        for (auto& [name, value] : axes_)
            value = 0.0f;
        release_queued_ = false;
    }
    // A press and release in one gap set both down_ and up_ and leave held_ false, so key_down()
    // sees a tap that key() misses.
    for (auto [key, down] : queued_keys_) {
        const std::size_t i = index(key);
        // Slot 0 stands for Key::None and out-of-range keys; it is never set, so unknown names
        // read as not pressed.
        if (i == 0) continue;
        if (down && !held_[i]) {
            held_[i] = true;
            down_[i] = true;
        } else if (!down && held_[i]) {
            held_[i] = false;
            up_[i] = true;
        }
    }
    queued_keys_.clear();
    // Applied in queue order, so the last value set for an axis wins.
    for (auto& [name, value] : queued_axes_) {
        auto it = axes_.find(name);
        if (it == axes_.end())
            axes_.emplace(std::move(name), value);
        else
            it->second = value;
    }
    queued_axes_.clear();
}

void Input::queue_key(Key key, bool down) {
    queued_keys_.emplace_back(key, down);
}

void Input::queue_mouse_motion(float dx, float dy) {
    // A broken event must not turn the camera to not-a-number for good.
    if (std::isfinite(dx) && std::isfinite(dy)) {
        queued_dx_ += dx;
        queued_dy_ += dy;
    }
}

void Input::queue_scroll(float notches) {
    if (std::isfinite(notches)) queued_scroll_ += notches;
}

void Input::set_axis(std::string_view name, float value) {
    queued_axes_.emplace_back(std::string(name), std::isfinite(value) ? value : 0.0f);
}

void Input::bind_axis_keys(std::string_view name, std::vector<Key> negative,
                           std::vector<Key> positive) {
    AxisKeys& k = axis_keys_[std::string(name)];
    k.negative = std::move(negative);
    k.positive = std::move(positive);
}

void Input::release_all() {
    queued_keys_.clear();
    queued_axes_.clear();
    release_queued_ = true;
}

// Shares the taken flag with back(); begin_frame clears it for the next frame.
bool Input::take_back() {
    if (!back()) return false;
    back_taken_ = true;
    return true;
}

float Input::get_axis(std::string_view name) const {
    if (auto it = axes_.find(name); it != axes_.end() && it->second != 0.0f) return it->second;
    auto keys = axis_keys_.find(name);
    if (keys == axis_keys_.end()) return 0.0f;
    auto held = [this](const std::vector<Key>& ks) {
        return std::any_of(ks.begin(), ks.end(), [this](Key k) { return key(k); });
    };
    // With W and S both held this is 1 - 1 = 0; two positive keys still give 1, not 2.
    return float(int(held(keys->second.positive)) - int(held(keys->second.negative)));
}

}  // namespace engine
