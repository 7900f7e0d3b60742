// Texture names to generators.
#include "engine/render/texture_library.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/render/room_patterns.h"
#include "engine/render/texture_patterns.h"

namespace engine {

namespace {

// A numbered set of textures: names are the prefix followed by 0 to count - 1, and that number is
// handed to `make`.
struct Family {
    std::string_view prefix;
    int count;
    Image (*make)(int index, int size);
};

constexpr Family kFamilies[] = {
    {"pet_coat_", 9, patterns::pet_coat},
    {"pet2_coat_", 9, patterns::pet2_coat},
    {"pet2_clothes_", 6, patterns::pet2_clothes},
    {"pet2_socks_", 6, patterns::pet2_socks},
};

struct Single {
    std::string_view name;
    Image (*make)(int size);
};

// Ignores the requested size, so this texture is 4 by 4 rather than kSize; the parameter is there
// to fit Single::make.
Image white(int) {
    return Image(4, 4);
}

constexpr Single kSingles[] = {
    {"checker", patterns::checker},
    {"wood", patterns::wood},
    {"tiles", patterns::tiles},
    {"carpet", patterns::carpet},
    {"grass", patterns::grass},
    {"wallpaper_stripes", patterns::wallpaper_stripes},
    {"wallpaper_flowers", patterns::wallpaper_flowers},
    {"wallpaper_dots", patterns::wallpaper_dots},
    {"parquet", patterns::parquet},
    {"planks", patterns::planks},
    {"tiles_kitchen", patterns::tiles_kitchen},
    {"carpet_weave", patterns::carpet_weave},
    {"carpet_rug", patterns::carpet_rug},
    {"grass_lawn", patterns::grass_lawn},
    {"paving", patterns::paving},
    {"brick", patterns::brick},
    {"fabric", patterns::fabric},
    {"white", white},
};

// The index of "prefixN" for N in 0..count-1 written without leading zeros; -1 otherwise.
int family_index(std::string_view name, const Family& f) {
    if (!name.starts_with(f.prefix)) return -1;
    const std::string_view digits = name.substr(f.prefix.size());
    // Refusing "pet_coat_03" leaves each picture a single spelling, so the cache cannot hold it
    // twice.
    if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return -1;
    int n = -1;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // from_chars stops at the first character that is no digit, so "3x" is caught by the end test;
    // a number too large for int sets `ec`, and "-1" parses but fails the range.
    if (ec != std::errc() || end != digits.data() + digits.size() || n < 0 || n >= f.count)
        return -1;
    return n;
}

}  // namespace

// An empty image means the name is unknown; get() relies on that to fall back to white.
Image TextureLibrary::generate(std::string_view name) {
    for (const Family& f : kFamilies)
        if (int i = family_index(name, f); i >= 0) return f.make(i, kSize);
    for (const Single& s : kSingles)
        if (s.name == name) return s.make(kSize);
    return {};
}

// Searches the same tables as generate(), so a row added there is recognised here and listed by
// names() without further changes.
bool TextureLibrary::knows(std::string_view name) {
    for (const Family& f : kFamilies)
        if (family_index(name, f) >= 0) return true;
    for (const Single& s : kSingles)
        if (s.name == name) return true;
    return false;
}

std::vector<std::string> TextureLibrary::names() {
    std::vector<std::string> out;
    for (const Family& f : kFamilies)
        for (int i = 0; i < f.count; ++i)
            out.push_back(std::string(f.prefix) + std::to_string(i));
    for (const Single& s : kSingles)
        out.emplace_back(s.name);
    return out;
}

// The images sit behind pointers and get() only ever adds entries, so a returned reference stays
// valid while later textures are generated.
const Image& TextureLibrary::get(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return *it->second;
    Image img = generate(name);
    if (img.empty()) {
        Log::write("texture library: no texture called \"" + std::string(name) + "\", drawn white");
        img = white(0);
    }
    return *cache_.emplace(std::string(name), std::make_unique<Image>(std::move(img)))
                .first->second;
}

}  // namespace engine
