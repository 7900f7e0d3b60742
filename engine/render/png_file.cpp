// PNG through stb (Debian's libstb carries the compiled implementation).
#include "engine/render/png_file.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

namespace engine {

bool write_png(const std::filesystem::path& path, const Image& image) {
    if (image.empty()) return false;
    // Four bytes a pixel, rows packed without padding; stb returns 0 on failure.
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                          image.width * 4) != 0;
}

std::optional<Image> read_png(const std::filesystem::path& path) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand any format to RGBA, whatever channel count the file has.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) return std::nullopt;
    Image img(w, h);
    // The pixels are copied because stb's buffer must be released through stbi_image_free.
    std::memcpy(img.rgba.data(), data, img.rgba.size());
    stbi_image_free(data);
    return img;
}

}  // namespace engine
