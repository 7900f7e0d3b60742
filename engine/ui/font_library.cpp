// Baking the atlas with Dear ImGui's font builder (stb_truetype inside Debian's libimgui).
#include "engine/ui/font_library.h"

#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

namespace {

// Font files are megabytes (the Chinese face is 5 MB): read each once per process. The bytes
// never change once read, so every engine's library may bake from the same copy.
std::shared_ptr<const std::vector<char>> font_bytes(const std::filesystem::path& file) {
    // Held through the disk read as well as the lookup, so two libraries asking for the same file
    // at once end up sharing one copy.
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::shared_ptr<const std::vector<char>>> cache;
    std::lock_guard lock(mutex);
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    std::shared_ptr<const std::vector<char>> bytes;
    // Opening at the end makes tellg() the file size; the read then has to seek back to 0.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (in) {
        const std::streamoff size = in.tellg();
        auto data =
            std::make_shared<std::vector<char>>(std::size_t(std::max<std::streamoff>(0, size)));
        in.seekg(0);
        // An empty or short read leaves bytes null, which build() treats as an unreadable file.
        if (size > 0 && in.read(data->data(), size)) bytes = std::move(data);
    }
    // Failures are stored too: a null entry stays for the life of the process, so a font installed
    // later is not picked up until a restart.
    cache[file] = bytes;
    return bytes;
}

}  // namespace

std::filesystem::path FontLibrary::default_font_file() {
    return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

std::filesystem::path FontLibrary::title_font_file() {
    return "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
}

// Unknown names quietly become Body; known_name() is the call that tells a misspelt name from a
// real one.
FontStyle FontLibrary::style_of(std::string_view font_name) {
    return font_name == "title" ? FontStyle::Title : FontStyle::Body;
}

bool FontLibrary::known_name(std::string_view font_name) {
    return font_name.empty() || font_name == "body" || font_name == "title";
}

FontLibrary::FontLibrary(std::filesystem::path font_file, int face, std::vector<float> bake_sizes,
                         std::filesystem::path title_file)
    : file_(std::move(font_file)),
      face_(face),
      bake_sizes_(std::move(bake_sizes)),
      title_file_(std::move(title_file)),
      atlas_(std::make_unique<ImFontAtlas>()) {
    // Ascending order matters: font_for() takes the first size that is large enough, and fonts_ is
    // filled in this same order.
    std::sort(bake_sizes_.begin(), bake_sizes_.end());
    // At least one size must exist, because build() probes fonts_.front() and font_for() falls
    // back to fonts_.back().
    if (bake_sizes_.empty()) bake_sizes_.push_back(16.0f);
    // Every language's texts need these whatever the scenes say: ASCII, Latin-1 and
    // Latin Extended-A (Polish, Turkish, German, French...), Cyrillic.
    wanted_.insert_range(0x20, 0x7E);
    wanted_.insert_range(0xA0, 0x17F);
    wanted_.insert_range(0x400, 0x4FF);
    // next_code_point() returns U+FFFD for malformed bytes; having it here from the start means
    // broken body text does not ask for a rebuild.
    wanted_.insert(0xFFFD);
    // Other title characters arrive through note() with the title font; note_files() feeds the
    // body set alone.
    title_wanted_.insert_range(0x20, 0x7E);
}

FontLibrary::~FontLibrary() = default;

// Only a character new to a wanted set marks the atlas pending. The first note of U+4E2D inserts
// it, sets pending_ and returns false. After a build it returns true if the face has it; if the
// face lacks it, the answer stays false but insert() reports nothing new, so no further rebuild is
// asked for.
bool FontLibrary::note(std::string_view utf8, std::string_view font) {
    const bool title = style_of(font) == FontStyle::Title;
    bool all = true;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b >= 0x20 && b < 0x7F) {  // always in the atlas, in both faces
            ++i;
            continue;
        }
        const char32_t c = next_code_point(utf8, i);
        if (wanted_.insert(c)) pending_ = true;
        if (!in_atlas_.contains(c)) all = false;
        // A title character goes into both sets: the accented U+00E9 is in wanted_ from the
        // constructor, yet its first use in a title still requires a rebuild for the title face.
        if (title) {
            if (title_wanted_.insert(c)) pending_ = true;
            if (!in_title_.contains(c)) all = false;
        }
    }
    return all;
}

// A folder is remembered by its path before it is read, so a second call with the same path
// returns at once and does not see files added since.
void FontLibrary::note_files(const std::filesystem::path& dir) {
    if (std::find(scanned_.begin(), scanned_.end(), dir) != scanned_.end()) return;
    scanned_.push_back(dir);
    std::error_code ec;
    // The error_code overloads do not throw on file system errors: a missing folder simply gives
    // an iterator equal to the end.
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        // One read of the whole file: a byte-wise stream iterator cost more than the scan.
        std::ifstream in(it->path(), std::ios::binary | std::ios::ate);
        // A file that cannot be opened counts as size 0 and adds nothing.
        const std::streamoff size = in ? std::streamoff(in.tellg()) : 0;
        std::string bytes(size > 0 ? std::size_t(size) : 0, '\0');
        in.seekg(0);
        // After a short read, keep just the bytes received, so the zero padding is not scanned.
        if (size > 0 && !in.read(bytes.data(), size)) bytes.resize(std::size_t(in.gcount()));
        if (wanted_.insert_file_text(bytes) > 0) pending_ = true;
    }
}

bool FontLibrary::needs_rebuild() const {
    return !built() || pending_;
}

// ImGui locks the atlas while a frame is open, because that frame's vertices refer to its glyphs.
// The request is not lost: pending_ stays set and a later call builds.
bool FontLibrary::rebuild_if_needed() {
    if (atlas_->Locked || !needs_rebuild()) return false;
    build();
    return true;
}

// Rebuilds from scratch: add the body fonts, add the title fonts, rasterise, then probe what came
// out. Clear() destroys the old ImFont objects, so pointers obtained earlier from font_for() must
// not be kept across a build.
void FontLibrary::build() {
    const auto t0 = std::chrono::steady_clock::now();
    atlas_->Clear();
    fonts_.clear();
    // ImGui keeps a pointer to the glyph ranges instead of copying them, so this vector, like
    // title_ranges, has to live until Build() has run.
    const std::vector<uint16_t> ranges = wanted_.ranges();
    std::shared_ptr<const std::vector<char>> bytes = font_bytes(file_);
    file_loaded_ = bytes != nullptr;
    for (float size : bake_sizes_) {
        ImFont* font = nullptr;
        if (bytes) {
            ImFontConfig cfg;
            cfg.FontDataOwnedByAtlas = false;  // the process-wide cache keeps the bytes
            cfg.FontNo = face_;
            cfg.OversampleH = 1;  // Chinese glyphs are many: keep the texture small
            cfg.OversampleV = 1;
            // ImGui never writes the data; the cache's bytes stay const for everyone else.
            void* data = const_cast<char*>(bytes->data());
            // The cast relies on ImWchar being 16 bits wide, ImGui's default, to match the
            // uint16_t ranges.
            font = atlas_->AddFontFromMemoryTTF(data, int(bytes->size()), size, &cfg,
                                                reinterpret_cast<const ImWchar*>(ranges.data()));
        } else {
            ImFontConfig cfg;
            cfg.SizePixels = size;
            font = atlas_->AddFontDefault(&cfg);
        }
        // One font is pushed per bake size in either branch, so fonts_[i] belongs to
        // bake_sizes_[i]; font_for() depends on that.
        fonts_.push_back(font);
    }
    if (!bytes && !warned_) {
        warned_ = true;
        Log::write("fonts: cannot read " + file_.string() +
                   "; texts beyond Latin-1 draw as fallback glyphs");
    }
    title_fonts_.clear();
    std::shared_ptr<const std::vector<char>> title =
        title_file_.empty() ? nullptr : font_bytes(title_file_);
    title_loaded_ = title != nullptr;
    const std::vector<uint16_t> title_ranges = title_wanted_.ranges();
    if (title) {
        for (float size : kTitleSizes) {
            ImFontConfig cfg;
            cfg.FontDataOwnedByAtlas = false;
            cfg.OversampleH = 2;  // few glyphs, drawn large: smoother curves are worth it
            cfg.OversampleV = 1;
            void* data = const_cast<char*>(title->data());
            ImFont* font =
                atlas_->AddFontFromMemoryTTF(data, int(title->size()), size, &cfg,
                                             reinterpret_cast<const ImWchar*>(title_ranges.data()));
            if (bytes) {
                // What the rounded face lacks (Chinese) comes from the body face, glyph by
                // glyph: the builder keeps a glyph the first face gave.
                ImFontConfig merge;
                merge.FontDataOwnedByAtlas = false;
                merge.FontNo = face_;
                // MergeMode adds glyphs to the font added last, so this call must directly follow
                // the title face of the same size. No second font results, which is why just one
                // pointer is pushed.
                merge.MergeMode = true;
                merge.OversampleH = 1;
                merge.OversampleV = 1;
                void* body = const_cast<char*>(bytes->data());
                atlas_->AddFontFromMemoryTTF(body, int(bytes->size()), size, &merge,
                                             reinterpret_cast<const ImWchar*>(title_ranges.data()));
            }
            title_fonts_.push_back(font);
        }
    } else if (!title_warned_ && !title_file_.empty()) {
        title_warned_ = true;
        Log::write("fonts: cannot read the title font " + title_file_.string() +
                   " (fonts-comfortaa); titles draw with the body font");
    }
    // Glyph lookups work only after this call, so the probing below cannot move above it.
    atlas_->Build();
    // What the face turned out to hold, so that missing characters do not rebuild forever.
    in_atlas_ = GlyphSet();
    unavailable_ = GlyphSet();
    // One size is enough to probe, since the sizes share the same face and ranges.
    const ImFont* probe = fonts_.front();
    // The list is pairs plus a closing 0. With one pair the size is 3: i = 0 passes, i = 2 fails,
    // and the terminator is not read as a range.
    for (std::size_t i = 0; i + 1 < ranges.size(); i += 2)
        for (char32_t c = ranges[i]; c <= ranges[i + 1]; ++c) {
            if (probe->FindGlyphNoFallback(ImWchar(c)))
                in_atlas_.insert(c);
            else
                unavailable_.insert(c);
        }
    in_title_ = GlyphSet();
    if (!title_fonts_.empty()) {
        for (std::size_t i = 0; i + 1 < title_ranges.size(); i += 2)
            for (char32_t c = title_ranges[i]; c <= title_ranges[i + 1]; ++c)
                if (title_fonts_.front()->FindGlyphNoFallback(ImWchar(c))) in_title_.insert(c);
    } else {
        // Copying the body set keeps note() and has_title_glyph() correct for titles drawn with
        // the body face.
        in_title_ = in_atlas_;  // titles are the body face
    }
    // Cleared even when some characters proved unavailable; they remain in wanted_, so noting them
    // again does not count as new.
    pending_ = false;
    // The first build takes this from 0 to 1, which is what built() tests; UiGlRenderer::render()
    // compares it to decide on a texture upload.
    ++version_;
    last_build_ms_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

bool FontLibrary::has_glyph(char32_t c) const {
    return in_atlas_.contains(c);
}

glm::ivec2 FontLibrary::atlas_size() const {
    return {atlas_->TexWidth, atlas_->TexHeight};
}

// A wrap width of 0 or less means no wrapping, though newlines in the text still start new lines.
// FLT_MAX means the measuring is not cut off at a maximum width.
glm::vec2 FontLibrary::measure(std::string_view utf8, float size_px, float wrap_width,
                               std::string_view font_name) {
    ensure_built();
    ImFont* font = font_for(size_px, font_name);
    const ImVec2 s = font->CalcTextSizeA(size_px, FLT_MAX, wrap_width > 0 ? wrap_width : 0.0f,
                                         utf8.data(), utf8.data() + utf8.size());
    return {s.x, s.y};
}

// Picks the smallest baked size not below the request, so text is normally shrunk rather than
// enlarged. With 16 and 32 baked, 20 uses 32, and 40 also uses 32, scaled up. Titles choose from
// 32 and 64 in the same way.
ImFont* FontLibrary::font_for(float size_px, std::string_view font) {
    ensure_built();
    if (style_of(font) == FontStyle::Title && !title_fonts_.empty()) {
        for (std::size_t i = 0; i < title_fonts_.size(); ++i)
            if (kTitleSizes[i] >= size_px) return title_fonts_[i];
        return title_fonts_.back();
    }
    for (std::size_t i = 0; i < bake_sizes_.size(); ++i)
        if (bake_sizes_[i] >= size_px) return fonts_[i];
    return fonts_.back();
}

}  // namespace engine
