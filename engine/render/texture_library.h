// TextureLibrary: every texture of the game, generated on first use from its name, since the
// game ships no image files. An unknown name gives plain white and one log line.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/image.h"

namespace engine {

class TextureLibrary {
  public:
    // Side of every generated texture, in pixels (a power of two, so mip levels halve evenly).
    static constexpr int kSize = 256;

    // The texture called `name`, generated once and then kept. Names:
    //   "pet_coat_0" .. "pet_coat_8", "pet2_coat_0" .. "pet2_coat_8",
    //   "pet2_clothes_0" .. "pet2_clothes_5", "pet2_socks_0" .. "pet2_socks_5" (overlays with
    //   transparency), "checker", "wood", "tiles", "carpet", "grass", the rooms' and gardens'
    //   "wallpaper_stripes", "wallpaper_flowers", "wallpaper_dots", "parquet", "planks",
    //   "tiles_kitchen", "carpet_weave", "carpet_rug", "grass_lawn", "paving", "brick",
    //   "fabric" (room_patterns.h), and "white".
    const Image& get(std::string_view name);
    // Whether `name` is one of the names above (no log line, nothing generated).
    static bool knows(std::string_view name);
    // Every name the library can make, in a fixed order.
    static std::vector<std::string> names();
    // Generates without keeping; unknown names give an empty image.
    static Image generate(std::string_view name);

  private:
    std::map<std::string, std::unique_ptr<Image>, std::less<>> cache_;
};

}  // namespace engine
