// Mutations of encoded messages, the kinds that break decoders: flipped bits, bytes set to
// edge values, bytes inserted, cut out or repeated, a cut end, a splice with another message.
#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace roomfuzz {

// One to four edits of `bytes`; `pool` gives the splices their other halves.
std::vector<uint8_t> mutate(std::vector<uint8_t> bytes, const std::vector<std::vector<uint8_t>>& pool,
                            std::mt19937& rng);
// "0a ff 03 " for a failure's message.
std::string hex(std::span<const uint8_t> bytes);

}  // namespace roomfuzz
