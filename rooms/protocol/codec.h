// Encoding and decoding of whole messages. decode() never throws and never reads past its
// input: a bad message comes back as an error naming the byte offset and the field.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "rooms/protocol/messages.h"

namespace rooms {

struct DecodeError {
    size_t offset = 0;
    std::string what;  // "CreateRoom.name: needs 12 bytes, 3 left"
    std::string text() const { return "at byte " + std::to_string(offset) + ": " + what; }
};

struct Decoded {
    std::optional<Message> message;
    DecodeError error;  // set when message is empty
    explicit operator bool() const { return message.has_value(); }
};

void encode(const Message& m, std::vector<uint8_t>& out);  // appends
std::vector<uint8_t> encode(const Message& m);
Decoded decode(std::span<const uint8_t> bytes);

// Channel 1 is for streams; everything else needs the ordered reliable channel.
inline bool goes_unreliable(const Message& m) {
    return std::holds_alternative<StreamData>(m) || std::holds_alternative<StreamEvent>(m);
}

}  // namespace rooms
