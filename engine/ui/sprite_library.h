// SpriteLibrary: the interface's images (stars, coin, lock, button backgrounds, arrows),
// generated from their names like the textures, since the game ships no image files. An
// unknown name gives an empty image (the sprite draws as a flat rectangle) and one log line.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/image.h"

namespace engine {

class SpriteLibrary {
  public:
    // Height of every generated image, in pixels; most are square, "Button" is three times as
    // wide.
    static constexpr int kSize = 128;

    // The image called `name`, generated once and then kept. Names:
    //   "Star Center" (an earned star, gold), "Star Empty" (a star not earned, a grey outline),
    //   "Coin", "Lock", "Button" (a rounded white background the button's colour tints),
    //   "Button Round", "Arrow Left", "Arrow Right".
    // Transparent around the shape; white parts take the sprite's colour.
    const Image& get(std::string_view name);
    static bool knows(std::string_view name);
    static std::vector<std::string> names();
    // Generates without keeping, `size` pixels tall; unknown names give an empty image.
    static Image generate(std::string_view name, int size = kSize);

  private:
    std::map<std::string, std::unique_ptr<Image>, std::less<>> cache_;
};

}  // namespace engine
