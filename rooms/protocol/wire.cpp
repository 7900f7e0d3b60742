// The byte-level reads and writes of the protocol, every read bounds-checked.
#include "rooms/protocol/wire.h"

namespace rooms {

// Writes and reads values, texts, lists and tables as bytes: a text is a 16-bit length and its
// bytes, a value a tag byte and its payload, a list or table a 16-bit count and its items. The
// writer appends to the caller's vector, and the reader must take the fields in the same order,
// since only a value carries its type. Number and text reads ask need() first; the first failure
// fills error_, and from then on need() refuses and the position advances no further.
void ByteWriter::text(std::string_view s) {
    // A longer text is cut here so that the length and the bytes after it agree: 70000 bytes go
    // out as length 65535 and the first 65535 bytes.
    const size_t n = s.size() > 0xffff ? 0xffff : s.size();
    u16(uint16_t(n));
    out_.insert(out_.end(), s.begin(), s.begin() + n);
}

void ByteWriter::value(const Value& v) {
    // The variant index is the tag that ByteReader::value switches on, so both sides depend on the
    // order of the alternatives. A null is this one byte, 0, with no payload.
    u8(uint8_t(v.index()));
    struct W {
        ByteWriter& w;
        void operator()(std::monostate) const {}
        void operator()(bool b) const { w.boolean(b); }
        void operator()(int32_t i) const { w.i32(i); }
        void operator()(float f) const { w.f32(f); }
        void operator()(double d) const { w.f64(d); }
        void operator()(const std::string& s) const { w.text(s); }
        void operator()(Vec2 a) const { w.f32(a.x), w.f32(a.y); }
        void operator()(Vec3 a) const { w.vec3(a); }
        void operator()(Quat q) const { w.quat(q); }
    };
    std::visit(W{*this}, v);
}

void ByteWriter::values(const Values& v) {
    u16(uint16_t(v.size()));
    for (const Value& x : v) value(x);
}

void ByteWriter::properties(const Properties& p) {
    u16(uint16_t(p.size()));
    for (const auto& [k, v] : p) {
        text(k);
        value(v);
    }
}

void ByteWriter::texts(const std::vector<std::string>& t) {
    u16(uint16_t(t.size()));
    for (const std::string& s : t) text(s);
}

void ByteReader::fail(const char* field, std::string what) { fail_at(pos_, field, std::move(what)); }

void ByteReader::fail_at(size_t offset, const char* field, std::string what) {
    if (!error_.empty()) return;
    error_offset_ = offset;
    // The added colon keeps error_ from being empty after a failure, even with an empty field
    // name; ok() and need() rely on that.
    error_ = std::string(field) + ": " + what;
}

bool ByteReader::need(size_t n, const char* field) {
    if (!error_.empty()) return false;
    if (left() < n) {
        fail(field, "needs " + std::to_string(n) + " bytes, " + std::to_string(left()) + " left");
        return false;
    }
    return true;
}

uint64_t ByteReader::le(size_t n, const char* field) {
    if (!need(n, field)) return 0;
    uint64_t v = 0;
    // The lowest byte comes first: bytes 0x34 0x12 give 0x1234. Widening before the shift keeps
    // the high bytes of a 64-bit number.
    for (size_t i = 0; i < n; ++i) v |= uint64_t(in_[pos_ + i]) << (8 * i);
    pos_ += n;
    return v;
}

uint8_t ByteReader::u8(const char* field) { return uint8_t(le(1, field)); }

float ByteReader::f32(const char* field) {
    const uint32_t b = uint32_t(le(4, field));
    float f;
    std::memcpy(&f, &b, 4);
    return f;
}

double ByteReader::f64(const char* field) {
    const uint64_t b = le(8, field);
    double d;
    std::memcpy(&d, &b, 8);
    return d;
}

bool ByteReader::boolean(const char* field) {
    const size_t at = pos_;
    const uint8_t b = u8(field);
    if (b > 1) {
        // Stepping back makes the error name the offending byte itself, not the one after it.
        pos_ = at;
        fail(field, "bool byte " + std::to_string(b) + " is neither 0 nor 1");
    }
    return b == 1;
}

std::string ByteReader::text(const char* field) {
    const uint16_t n = u16(field);
    // An empty text passes even at the end of the input, as it needs 0 bytes.
    if (!need(n, field)) return {};
    std::string s(reinterpret_cast<const char*>(in_.data() + pos_), n);
    pos_ += n;
    return s;
}

uint16_t ByteReader::count(const char* field, size_t min_item_bytes) {
    const uint16_t n = u16(field);
    // With 10 bytes left, 1000 items of at least 3 bytes would need 3000 and are refused. The
    // product is taken in size_t.
    if (ok() && min_item_bytes > 0 && size_t(n) * min_item_bytes > left()) {
        fail(field, "count " + std::to_string(n) + " cannot fit in the " + std::to_string(left()) +
                        " bytes left");
        return 0;
    }
    return ok() ? n : 0;
}

Value ByteReader::value(const char* field) {
    const size_t at = pos_;
    const uint8_t tag = u8(field);
    if (!ok()) return {};
    switch (ValueType(tag)) {
        case ValueType::null: return std::monostate{};
        case ValueType::boolean: return boolean(field);
        case ValueType::integer: return i32(field);
        case ValueType::real: return f32(field);
        case ValueType::real64: return f64(field);
        case ValueType::text: return text(field);
        // A braced list is evaluated left to right, so x is read before y, as written.
        case ValueType::vec2: return Vec2{f32(field), f32(field)};
        case ValueType::vec3: return vec3(field);
        case ValueType::quat: return quat(field);
    }
    pos_ = at;
    fail(field, "unknown value type " + std::to_string(tag));
    return {};
}

Values ByteReader::values(const char* field) {
    Values out;
    // The smallest value is a null, its tag byte alone.
    const uint16_t n = count(field, 1);
    out.reserve(n);
    for (uint16_t i = 0; i < n && ok(); ++i) out.push_back(value(field));
    return ok() ? out : Values{};
}

Properties ByteReader::properties(const char* field) {
    Properties out;
    const uint16_t n = count(field, 3);  // a key's length and a type tag at least
    for (uint16_t i = 0; i < n && ok(); ++i) {
        const size_t at = pos_;
        std::string key = text(field);
        Value v = value(field);
        if (!ok()) break;
        // A repeated key fails the whole table instead of one entry silently winning; the error
        // points at the start of the second entry.
        if (out.contains(key)) {
            pos_ = at;
            fail(field, "key \"" + key + "\" twice");
            break;
        }
        out.emplace(std::move(key), std::move(v));
    }
    return ok() ? out : Properties{};
}

std::vector<std::string> ByteReader::texts(const char* field) {
    std::vector<std::string> out;
    // An empty text still takes its 2 length bytes.
    const uint16_t n = count(field, 2);
    out.reserve(n);
    for (uint16_t i = 0; i < n && ok(); ++i) out.push_back(text(field));
    // After a failure the items already read are dropped, so a caller does not get a partial list.
    return ok() ? out : std::vector<std::string>{};
}

}  // namespace rooms
