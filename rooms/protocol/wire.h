// ByteWriter and ByteReader: the little-endian encoding under every message. The reader checks
// every read against what is left and keeps the first failure with its byte offset and field.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rooms/protocol/value.h"

namespace rooms {

class ByteWriter {
  public:
    explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}
    void u8(uint8_t v) { out_.push_back(v); }
    void u16(uint16_t v) { le(v); }
    void u32(uint32_t v) { le(v); }
    void u64(uint64_t v) { le(v); }
    void i32(int32_t v) { le(uint32_t(v)); }
    void f32(float v) {
        uint32_t b;
        std::memcpy(&b, &v, 4);
        le(b);
    }
    void f64(double v) {
        uint64_t b;
        std::memcpy(&b, &v, 8);
        le(b);
    }
    void boolean(bool b) { u8(b ? 1 : 0); }
    // Texts longer than 65535 bytes cannot be written; the caller's limits keep them far below.
    void text(std::string_view s);
    void value(const Value& v);
    void values(const Values& v);
    void properties(const Properties& p);
    void texts(const std::vector<std::string>& t);
    void vec3(Vec3 v) { f32(v.x), f32(v.y), f32(v.z); }
    void quat(Quat q) { f32(q.x), f32(q.y), f32(q.z), f32(q.w); }

  private:
    template <class T>
    void le(T v) {
        for (size_t i = 0; i < sizeof(T); ++i) out_.push_back(uint8_t(v >> (8 * i)));
    }
    std::vector<uint8_t>& out_;
};

// Every read names its field; after the first failure reads return zero values and the error
// stays the first one, so a decoder can read on and check once at the end.
class ByteReader {
  public:
    explicit ByteReader(std::span<const uint8_t> in) : in_(in) {}

    uint8_t u8(const char* field);
    uint16_t u16(const char* field) { return uint16_t(le(2, field)); }
    uint32_t u32(const char* field) { return uint32_t(le(4, field)); }
    uint64_t u64(const char* field) { return le(8, field); }
    int32_t i32(const char* field) { return int32_t(uint32_t(le(4, field))); }
    float f32(const char* field);
    double f64(const char* field);
    bool boolean(const char* field);
    std::string text(const char* field);
    Value value(const char* field);
    Values values(const char* field);
    Properties properties(const char* field);
    std::vector<std::string> texts(const char* field);
    Vec3 vec3(const char* field) { return {f32(field), f32(field), f32(field)}; }
    Quat quat(const char* field) { return {f32(field), f32(field), f32(field), f32(field)}; }

    // A count of items each at least `min_item_bytes` long: more than could fit is refused
    // before anything is allocated for them.
    uint16_t count(const char* field, size_t min_item_bytes);

    void fail(const char* field, std::string what);
    void fail_at(size_t offset, const char* field, std::string what);
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    size_t error_offset() const { return error_offset_; }
    size_t offset() const { return pos_; }
    size_t left() const { return in_.size() - pos_; }

  private:
    bool need(size_t n, const char* field);
    uint64_t le(size_t n, const char* field);

    std::span<const uint8_t> in_;
    size_t pos_ = 0;
    std::string error_;
    size_t error_offset_ = 0;
};

}  // namespace rooms
