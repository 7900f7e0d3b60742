// bh_contact_sheet: one picture of many screenshots, each shrunk to a tile with its caption
// under it, in rows of a given number of columns.
//     bh_contact_sheet OUT.png [--columns N] [--width PIXELS] PICTURE.png=CAPTION ...
// Captions are drawn with the interface's own body face (no window needed).
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <stb_image_resize.h>
#include <stb_truetype.h>

#include "engine/render/image.h"
#include "engine/render/png_file.h"
#include "engine/ui/font_library.h"

namespace {

// Reads and shrinks every picture before the sheet exists, because the cell height is that of the
// tallest shrunk picture. Tiles share one width and keep their proportions; a shorter one leaves
// paper below it, and captions start under the full cell height so that a row's captions line up.
// Face loads the font once and blends letters into the finished sheet pixel by pixel. An
// unreadable picture or a failed write ends the run, while a missing font costs only the captions.
constexpr int kCaptionH = 30;  // pixels under each tile
constexpr int kGap = 8;
constexpr engine::Rgba kPaper{250, 246, 238, 255}, kInk{60, 52, 70, 255};

// The zero strides tell stb that rows are packed without padding. Four is the channel count, so
// alpha is filtered like a colour.
engine::Image shrunk(const engine::Image& src, int w, int h) {
    engine::Image out(w, h);
    stbir_resize_uint8(src.rgba.data(), src.width, src.height, 0, out.rgba.data(), w, h, 0, 4);
    return out;
}

// The caption face: the interface's body font, read once.
class Face {
  public:
    Face() {
        std::ifstream in(engine::FontLibrary::default_font_file(), std::ios::binary);
        data_.assign(std::istreambuf_iterator<char>(in), {});
        const auto* bytes = reinterpret_cast<const unsigned char*>(data_.data());
        // The empty check comes first, so stb never looks for a font in a file that could not be
        // opened.
        ok_ = !data_.empty() && stbtt_InitFont(&font_, bytes, stbtt_GetFontOffsetForIndex(bytes, 0));
        if (!ok_) std::cerr << "bh_contact_sheet: no caption font, captions left out\n";
    }

    // Writes ASCII `text` with its top left at (x, y), `px` pixels high.
    void write(engine::Image& sheet, const std::string& text, int x, int y, float px) const {
        if (!ok_) return;
        const float scale = stbtt_ScaleForPixelHeight(&font_, px);
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&font_, &ascent, &descent, &gap);
        // Glyph offsets count from the baseline, not from the top. With ascent 1900, descent -500
        // and px 20 the scale is 20/2400, which puts the baseline 15 pixels below y.
        const int baseline = y + int(float(ascent) * scale);
        float pen = float(x);
        // Each byte is taken as one code point, hence ASCII only; unsigned keeps bytes above 127
        // from turning negative.
        for (unsigned char c : text) {
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&font_, c, &advance, &bearing);
            int w = 0, h = 0, ox = 0, oy = 0;
            unsigned char* glyph =
                stbtt_GetCodepointBitmap(&font_, scale, scale, c, &w, &h, &ox, &oy);
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i) {
                    const int sx = int(pen) + ox + i, sy = baseline + oy + j;
                    if (sx < 0 || sy < 0 || sx >= sheet.width || sy >= sheet.height) continue;
                    const unsigned a = glyph[j * w + i];
                    const engine::Rgba bg = sheet.at(sx, sy);
                    auto mix = [a](uint8_t f, uint8_t b) {
                        // The glyph's coverage weighs ink against what is there: 0 keeps the
                        // background, 255 gives pure ink, and 128 turns a red of 250 into 154.
                        return uint8_t((unsigned(f) * a + unsigned(b) * (255 - a)) / 255);
                    };
                    sheet.set(sx, sy, {mix(kInk.r, bg.r), mix(kInk.g, bg.g), mix(kInk.b, bg.b), 255});
                }
            stbtt_FreeBitmap(glyph, nullptr);
            // The pen stays a float so that fractions of a pixel add up along the line instead of
            // being lost at each letter.
            pen += float(advance) * scale;
        }
    }

  private:
    // stb keeps a pointer into these bytes, so they must stay unchanged while font_ is in use.
    std::vector<char> data_;
    stbtt_fontinfo font_{};
    bool ok_ = false;
};

}  // namespace

namespace {

int usage() {
    std::cerr << "usage: bh_contact_sheet OUT.png [--columns N] [--width PIXELS] "
                 "PICTURE.png=CAPTION ...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string out = argv[1];
    int columns = 4, tile_w = 320;
    std::vector<std::pair<std::string, std::string>> pictures;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--columns" || a == "--width") && i + 1 < argc) {
            // Text that is not a number gives 0 here and is turned away with the other bad values.
            const int v = std::atoi(argv[++i]);
            if (v <= 0 || v > 4096) return usage();
            (a == "--columns" ? columns : tile_w) = v;
            continue;
        }
        const auto eq = a.find('=');
        // Only the first '=' splits, so a caption may contain more of them; without one, the file
        // name is its own caption.
        pictures.emplace_back(a.substr(0, eq), eq == std::string::npos ? a : a.substr(eq + 1));
    }
    if (pictures.empty()) return usage();

    std::vector<engine::Image> shots;
    int tile_h = 0;
    for (const auto& [file, text] : pictures) {
        std::optional<engine::Image> img = engine::read_png(file);
        if (!img || img->empty()) {
            std::cerr << "bh_contact_sheet: " << file << " is not a PNG picture\n";
            return 1;
        }
        const int h = tile_w * img->height / img->width;
        tile_h = std::max(tile_h, h);
        shots.push_back(shrunk(*img, tile_w, h));
    }
    // Rounds up: 9 pictures in 4 columns need (9 + 3) / 4 = 3 rows.
    const int rows = (int(shots.size()) + columns - 1) / columns;
    const int cols = std::min(columns, int(shots.size()));
    engine::Image sheet(kGap + cols * (tile_w + kGap), kGap + rows * (tile_h + kCaptionH + kGap),
                        kPaper);
    const Face face;
    for (std::size_t k = 0; k < shots.size(); ++k) {
        // Picture 5 in 4 columns of 320 pixels sits in column 1, at x = 8 + 328 = 336.
        const int x0 = kGap + int(k) % columns * (tile_w + kGap);
        const int y0 = kGap + int(k) / columns * (tile_h + kCaptionH + kGap);
        for (int y = 0; y < shots[k].height; ++y)
            for (int x = 0; x < shots[k].width; ++x)
                sheet.set(x0 + x, y0 + y, shots[k].at(x, y));
        face.write(sheet, pictures[k].second, x0 + 4, y0 + tile_h + 5, 20.0f);
    }
    if (!engine::write_png(out, sheet)) {
        std::cerr << "bh_contact_sheet: cannot write " << out << "\n";
        return 1;
    }
    std::cout << "wrote " << out << " (" << shots.size() << " pictures)\n";
    return 0;
}
