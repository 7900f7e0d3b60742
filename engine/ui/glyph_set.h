// GlyphSet: the characters a font atlas should hold, as a set of Basic Multilingual Plane code
// points (the atlas keeps 16-bit characters), with the UTF-8 reading that fills it from texts
// and from raw scene files.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// The next code point of `s` from byte `i`, moving `i` past it; malformed bytes read as
// U+FFFD one byte at a time, so any input ends.
char32_t next_code_point(std::string_view s, std::size_t& i);

class GlyphSet {
  public:
    static constexpr char32_t kLast = 0xFFFF;  // the atlas holds nothing above

    GlyphSet();
    GlyphSet(const GlyphSet& o);
    GlyphSet& operator=(const GlyphSet& o);

    bool contains(char32_t c) const { return c <= kLast && (*bits_)[c]; }
    // True when `c` was new; code points above kLast and control characters are refused.
    bool insert(char32_t c);
    void insert_range(char32_t first, char32_t last);
    // Every character of a UTF-8 text; returns how many were new.
    std::size_t insert_text(std::string_view utf8);
    // Every character of a raw file: its UTF-8 text and its JSON escapes ("\u4e2d").
    std::size_t insert_file_text(std::string_view bytes);
    std::size_t size() const { return count_; }
    // The characters of `other` not in this set.
    std::vector<char32_t> missing_from(const GlyphSet& other) const;

    // Inclusive ranges for the atlas builder: first, last, first, last, ..., 0.
    std::vector<uint16_t> ranges() const;

  private:
    std::unique_ptr<std::bitset<kLast + 1>> bits_;
    std::size_t count_ = 0;
};

}  // namespace engine
