// FontLibrary: the glyph atlas every interface text is drawn and measured with, baked with only
// the characters in use (a Latin and Cyrillic set, the scene files' texts, texts met at run
// time) and rebuilt between frames when a text brings new ones. Two styles: the body face, and
// a rounded title face for headings and big numbers that borrows the glyphs it lacks (Chinese)
// from the body face one by one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/glyph_set.h"

struct ImFont;
struct ImFontAtlas;

namespace engine {

// Which face a text is drawn with, by the font name labels, buttons and gui styles give.
enum class FontStyle : unsigned char { Body, Title };

class FontLibrary {
  public:
    // Debian's fonts-wqy-microhei: Latin with accents, Cyrillic and Chinese in one face.
    static std::filesystem::path default_font_file();
    // Debian's fonts-comfortaa (bold): rounded Latin with accents and Cyrillic.
    static std::filesystem::path title_font_file();
    // "title" is the title face; "", "body" and any other name the body face.
    static FontStyle style_of(std::string_view font_name);
    // Whether a widget's font field names a face ("", "body", "title").
    static bool known_name(std::string_view font_name);

    // `face` is the face index inside a collection (.ttc); `bake_sizes` are the pixel sizes
    // baked (texts scale from the nearest). A missing or unreadable file falls back to a small
    // built-in font (ASCII and Latin-1 only) and logs one line. Without `title_file` titles
    // draw with the body face (one log line).
    explicit FontLibrary(std::filesystem::path font_file = default_font_file(), int face = 0,
                         std::vector<float> bake_sizes = {16.0f, 32.0f},
                         std::filesystem::path title_file = title_font_file());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // ---- Characters wanted ------------------------------------------------------------------
    // Notes the characters of a text drawn in `font`; true when the atlas built already holds
    // all of them.
    bool note(std::string_view utf8, std::string_view font = {});
    // Notes the characters of every .json file under `dir` (scenes, templates, skins).
    void note_files(const std::filesystem::path& dir);
    const GlyphSet& wanted() const { return wanted_; }

    // ---- The atlas ---------------------------------------------------------------------------
    // Some wanted character is neither in the atlas nor known to be missing from the face.
    bool needs_rebuild() const;
    // Builds when needed and not locked by an open interface frame; true when it built.
    bool rebuild_if_needed();
    // Builds the atlas from the wanted characters now.
    void build();
    bool built() const { return version_ > 0; }
    // Changes with every build (the window uploads the texture again).
    uint64_t version() const { return version_; }
    double last_build_ms() const { return last_build_ms_; }
    bool font_file_loaded() const { return file_loaded_; }
    // The title face was read: titles draw with it (else with the body face).
    bool title_font_loaded() const { return title_loaded_; }
    // The character is in the atlas built (not the fallback glyph); in the title face (its own
    // or borrowed from the body face).
    bool has_glyph(char32_t c) const;
    bool has_title_glyph(char32_t c) const { return in_title_.contains(c); }
    // Wanted characters the face does not have: they draw as the fallback glyph.
    const GlyphSet& unavailable() const { return unavailable_; }
    // Atlas texture size in pixels.
    glm::ivec2 atlas_size() const;

    // ---- Metrics (build first if never built) --------------------------------------------------
    // Size of a text in pixels at `size_px`; with wrap_width > 0 lines break at that width.
    glm::vec2 measure(std::string_view utf8, float size_px, float wrap_width = 0,
                      std::string_view font = {});

    // ---- For painters and the immediate-mode pass -------------------------------------------
    // The atlas (built or not: contexts keep the pointer, which stays the same).
    ImFontAtlas* atlas() { return atlas_.get(); }
    void ensure_built() {
        if (!built()) build();
    }
    // The baked font to scale to `size_px` (the smallest baked size not below it).
    ImFont* font_for(float size_px, std::string_view font = {});

  private:
    // The title face is baked larger: it is for headings and big numbers.
    static constexpr float kTitleSizes[] = {32.0f, 64.0f};

    std::filesystem::path file_;
    int face_;
    std::vector<float> bake_sizes_;
    std::filesystem::path title_file_;
    std::unique_ptr<ImFontAtlas> atlas_;
    std::vector<ImFont*> fonts_;        // one per bake size, ascending
    std::vector<ImFont*> title_fonts_;  // one per title size; empty: titles use fonts_
    GlyphSet wanted_, in_atlas_, unavailable_;
    // Characters titles use: the title face bakes only these (and ASCII).
    GlyphSet title_wanted_, in_title_;
    uint64_t version_ = 0;
    double last_build_ms_ = 0;
    bool pending_ = false;  // wanted characters noted since the last build
    // Folders already read: a library given to several engines sees the same data again.
    std::vector<std::filesystem::path> scanned_;
    bool file_loaded_ = false;
    bool title_loaded_ = false;
    bool warned_ = false, title_warned_ = false;
};

}  // namespace engine
