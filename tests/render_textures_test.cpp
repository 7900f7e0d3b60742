// Generated textures: each name always gives the same pixels at the library's size, coats are
// opaque and differ, overlays leave the coat showing through, the room and garden surfaces tile
// without a visible seam and differ from each other, unknown or malformed names fall back to
// white with one log line, and mip halving keeps the mean.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/render/texture_library.h"

namespace {
using engine::Image;
using engine::TextureLibrary;

int alpha_count(const Image& img, bool opaque) {
    int n = 0;
    for (std::size_t i = 3; i < img.rgba.size(); i += 4)
        n += opaque ? img.rgba[i] == 255 : img.rgba[i] == 0;
    return n;
}

TEST(RenderTextures, EveryNameIsDeterministicAtTheLibrarySize) {
    const std::vector<std::string> names = TextureLibrary::names();
    EXPECT_EQ(names.size(), 9u + 9u + 6u + 6u + 6u + 12u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(TextureLibrary::knows(name));
        const Image a = TextureLibrary::generate(name), b = TextureLibrary::generate(name);
        const int side = name == "white" ? 4 : TextureLibrary::kSize;
        EXPECT_EQ(a.width, side);
        EXPECT_EQ(a.height, side);
        EXPECT_EQ(a.rgba.size(), std::size_t(side) * std::size_t(side) * 4);
        EXPECT_EQ(a.rgba, b.rgba);
    }
}

TEST(RenderTextures, CoatsAreOpaqueAndDistinctOverlaysAreHalfClear) {
    std::set<std::vector<uint8_t>> coats;
    for (const char* family : {"pet_coat_", "pet2_coat_"}) {
        for (int i = 0; i < 9; ++i) {
            const std::string name = family + std::to_string(i);
            SCOPED_TRACE(name);
            const Image img = TextureLibrary::generate(name);
            EXPECT_EQ(alpha_count(img, true), img.width * img.height);
            coats.insert(img.rgba);
        }
    }
    EXPECT_EQ(coats.size(), 18u);
    for (const char* family : {"pet2_clothes_", "pet2_socks_"}) {
        for (int i = 0; i < 6; ++i) {
            const std::string name = family + std::to_string(i);
            SCOPED_TRACE(name);
            const Image img = TextureLibrary::generate(name);
            // An overlay that covered everything (or nothing) would hide the coat (or itself).
            EXPECT_GT(alpha_count(img, true), img.width * img.height / 10);
            EXPECT_GT(alpha_count(img, false), img.width * img.height / 10);
        }
    }
}

// Mean difference (0..255, over the colour channels) between column a and column b, or between
// rows when `rows`.
double line_difference(const Image& img, int a, int b, bool rows) {
    double sum = 0;
    for (int i = 0; i < img.width; ++i) {
        const engine::Rgba p = rows ? img.at(i, a) : img.at(a, i);
        const engine::Rgba q = rows ? img.at(i, b) : img.at(b, i);
        sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
    return sum / (3.0 * img.width);
}

double mean_difference(const Image& a, const Image& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i)
        if (i % 4 != 3) sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    return sum / (double(a.rgba.size()) * 0.75);
}

TEST(RenderTextures, RoomSurfacesTileWithoutASeamAndDiffer) {
    const char* names[] = {"wallpaper_stripes", "wallpaper_flowers", "wallpaper_dots",
                           "parquet",           "planks",            "tiles_kitchen",
                           "carpet_weave",      "carpet_rug",        "grass_lawn",
                           "paving",            "brick",             "fabric"};
    std::vector<Image> images;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const Image img = TextureLibrary::generate(name);
        ASSERT_EQ(img.width, TextureLibrary::kSize);
        EXPECT_EQ(alpha_count(img, true), img.width * img.height);
        // Across the wrap the last column meets the first: that step must look like any step
        // between neighbouring columns inside the image (and the same for rows).
        const int n = img.width;
        for (const bool rows : {false, true}) {
            double inside = 0;
            for (int i = 0; i + 1 < n; ++i)
                inside += line_difference(img, i, i + 1, rows);
            inside /= n - 1;
            EXPECT_LE(line_difference(img, n - 1, 0, rows), 2.0 * inside + 2.0)
                << (rows ? "rows" : "columns") << ", inside " << inside;
        }
        images.push_back(img);
    }
    for (std::size_t i = 0; i < images.size(); ++i)
        for (std::size_t j = i + 1; j < images.size(); ++j)
            EXPECT_GT(mean_difference(images[i], images[j]), 12.0) << names[i] << " " << names[j];
}

TEST(RenderTextures, UnknownNamesAreWhiteWithOneLogLine) {
    TextureLibrary lib;
    for (const char* bad : {"pet_coat_9", "pet_coat_01", "pet_coat_", "pet_coat_-1", "pet2_socks_6",
                            "Checker", "marble", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(TextureLibrary::knows(bad));
        const std::size_t before = engine::Log::count();
        const Image& first = lib.get(bad);
        const Image& again = lib.get(bad);
        EXPECT_EQ(engine::Log::count() - before, 1u);
        EXPECT_EQ(&first, &again);
        EXPECT_EQ(alpha_count(first, true), first.width * first.height);
        for (uint8_t v : first.rgba)
            EXPECT_EQ(v, 255);
    }
    const std::size_t before = engine::Log::count();
    EXPECT_EQ(lib.get("wood").width, TextureLibrary::kSize);
    EXPECT_EQ(engine::Log::count(), before);
}

TEST(RenderTextures, HalvingAveragesAndStopsAtOnePixel) {
    Image img(3, 2);
    img.set(0, 0, {0, 0, 0, 255});
    img.set(1, 0, {255, 255, 255, 255});
    img.set(0, 1, {0, 0, 0, 255});
    img.set(1, 1, {255, 255, 255, 255});
    const Image half = engine::downsampled(img);
    ASSERT_EQ(half.width, 1);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.at(0, 0).r, 128);
    const Image tiny = engine::downsampled(half);
    EXPECT_EQ(tiny.width, 1);
    EXPECT_EQ(tiny.height, 1);
    Image flip(1, 2);
    flip.set(0, 0, {1, 2, 3, 4});
    engine::flip_rows(flip);
    EXPECT_EQ(flip.at(0, 1), (engine::Rgba{1, 2, 3, 4}));
}

}  // namespace
