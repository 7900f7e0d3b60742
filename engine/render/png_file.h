// PNG files of images: screenshots out, and reading them back for checks.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/render/image.h"

namespace engine {

// Writes an RGBA PNG; false when the file cannot be written.
bool write_png(const std::filesystem::path& path, const Image& image);
// Reads any PNG as RGBA; nothing when the file is missing or not an image.
std::optional<Image> read_png(const std::filesystem::path& path);

}  // namespace engine
