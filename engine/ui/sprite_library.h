// SpriteLibrary: the interface's images (stars, coin, lock, button backgrounds, arrows, the
// stick, a tick, a panel), generated from their names like the textures, since the game ships
// no image files. An unknown name gives an empty image (a flat rectangle) and one log line.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/image.h"

namespace engine {

// How an image stretches: in nine slices, its corners kept whole, when `corner` > 0.
struct SpriteSlice {
    float corner = 0;      // the corners' share of the image height
    float max_corner = 0;  // reference pixels a corner takes at most on screen; 0 no limit
    float aspect = 1;      // the image's width over its height
};

class SpriteLibrary {
  public:
    // Height of every generated image, in pixels (sharp on a button twice the reference
    // size); most are square, "Button" is three times as wide.
    static constexpr int kSize = 256;

    // The image called `name`, generated once and then kept. Names:
    //   "Star Center" (an earned star, gold), "Star Empty" (a star not earned, a grey outline),
    //   "Coin", "Lock", "Button" (a rounded white background the button's colour tints),
    //   "Button Round", "Arrow Left", "Arrow Right", "Stick Base" and "Stick Knob" (the
    //   on-screen stick), "Tick" (a white check on a green badge: a quest done), "Panel" (a
    //   window's rounded sheet).
    // Transparent around the shape; white parts take the sprite's colour.
    const Image& get(std::string_view name);
    static bool knows(std::string_view name);
    static std::vector<std::string> names();
    // How the image stretches over a widget of another shape (unknown names: whole).
    static SpriteSlice slice_of(std::string_view name);
    // Generates without keeping, `size` pixels tall; unknown names give an empty image.
    static Image generate(std::string_view name, int size = kSize);

  private:
    std::map<std::string, std::unique_ptr<Image>, std::less<>> cache_;
};

}  // namespace engine
