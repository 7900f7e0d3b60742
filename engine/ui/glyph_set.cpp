// UTF-8 reading and the code point set.
#include "engine/ui/glyph_set.h"

namespace engine {

// The caller must ensure i < s.size(), as the lead byte is read unchecked. For E4 B8 AD the lead
// gives extra = 2 and c = 4; adding B8 makes 0x138, adding AD makes 0x4E2D, and i moves by 3.
char32_t next_code_point(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    int extra = 0;
    char32_t c = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        c = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // The last byte needed is at i + extra. E4 B8 alone fails as 0 + 2 >= 2, and reads as two
    // U+FFFD, one for each byte.
    if (i + std::size_t(extra) >= s.size()) {  // cut short
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Skip the lead byte alone, so a valid character after it survives: E4 41 42 gives
            // U+FFFD, then A, then B.
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms and surrogates are not characters.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // kMin is indexed by the number of extra bytes. C0 AF decodes to 0x2F, below the two-byte
    // minimum 0x80, so it is refused.
    if (c < kMin[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        ++i;
        return 0xFFFD;
    }
    i += std::size_t(extra) + 1;
    return c;
}

GlyphSet::GlyphSet() : bits_(std::make_unique<std::bitset<kLast + 1>>()) {}
GlyphSet::GlyphSet(const GlyphSet& o)
    : bits_(std::make_unique<std::bitset<kLast + 1>>(*o.bits_)), count_(o.count_) {}
// With copy operations declared there is no implicit move, so even assigning a temporary copies
// the bits, and bits_ stays non-null in both objects.
GlyphSet& GlyphSet::operator=(const GlyphSet& o) {
    *bits_ = *o.bits_;
    count_ = o.count_;
    return *this;
}

// Refused and duplicate characters both return false, so callers treat neither as a reason to
// rebuild. The range check must come before the bitset is indexed.
bool GlyphSet::insert(char32_t c) {
    if (c > kLast || c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;
    if ((*bits_)[c]) return false;
    bits_->set(c);
    ++count_;
    return true;
}

void GlyphSet::insert_range(char32_t first, char32_t last) {
    for (char32_t c = first; c <= last && c <= kLast; ++c)
        insert(c);
}

std::size_t GlyphSet::insert_text(std::string_view utf8) {
    std::size_t added = 0;
    // Plain ASCII is nearly every byte of the data folder's text: mark it in a small table and
    // put each character into the set once, not once per byte.
    bool ascii[0x80] = {};
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            ascii[b] = true;
            ++i;
            continue;
        }
        added += insert(next_code_point(utf8, i)) ? 1 : 0;
    }
    // Control characters such as newline may be marked in the table, but insert() refuses them.
    for (char32_t c = 0; c < 0x80; ++c)
        if (ascii[c]) added += insert(c) ? 1 : 0;
    return added;
}

std::size_t GlyphSet::insert_file_text(std::string_view bytes) {
    std::size_t added = insert_text(bytes);
    // JSON may spell characters as escapes: \uXXXX (surrogate pairs are beyond the atlas).
    for (std::size_t i = bytes.find("\\u"); i != std::string_view::npos;
         i = bytes.find("\\u", i + 2)) {
        // An escape takes six bytes; if this one does not fit, no later one can.
        if (i + 6 > bytes.size()) break;
        char32_t c = 0;
        bool hex = true;
        for (std::size_t k = i + 2; k < i + 6 && hex; ++k) {
            const char h = bytes[k];
            const int v = h >= '0' && h <= '9'   ? h - '0'
                          : h >= 'a' && h <= 'f' ? h - 'a' + 10
                          : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                 : -1;
            hex = v >= 0;
            // 4e2d accumulates as 4, 78, 1250, 20013, which is 0x4E2D. After a bad digit c is
            // meaningless, and the hex flag keeps it from being used.
            c = c * 16 + char32_t(v);
        }
        if (hex && !(c >= 0xD800 && c <= 0xDFFF)) added += insert(c) ? 1 : 0;
    }
    return added;
}

// The result is in ascending order.
std::vector<char32_t> GlyphSet::missing_from(const GlyphSet& other) const {
    std::vector<char32_t> out;
    const auto diff = *other.bits_ & ~*bits_;
    if (diff.none()) return out;
    for (char32_t c = 0; c <= kLast; ++c)
        if (diff[c]) out.push_back(c);
    return out;
}

// Code point 0 is skipped because 0 ends the list. The set 41, 42, 43, 61 (hex) gives 41, 43, 61,
// 61, 0; an empty set gives just 0.
std::vector<uint16_t> GlyphSet::ranges() const {
    std::vector<uint16_t> out;
    for (char32_t c = 1; c <= kLast; ++c) {
        if (!(*bits_)[c]) continue;
        char32_t last = c;
        // The bound stops the lookup from indexing one past the bitset when 0xFFFF itself is in
        // the set.
        while (last < kLast && (*bits_)[last + 1])
            ++last;
        out.push_back(uint16_t(c));
        out.push_back(uint16_t(last));
        c = last;
    }
    out.push_back(0);
    return out;
}

}  // namespace engine
