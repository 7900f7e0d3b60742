// Generation-checked handles to objects and components. Anything that outlives a frame
// (delayed calls, routines, references in fields, network objects) holds these, never pointers.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// A slot index, the world it lives in and the slot's generation when the handle was made.
// A handle whose slot was freed (or reused) resolves to nothing. gen 0 is the null handle.
// World indices are reused too, so `epoch` tells a later world at the same index apart.
struct Handle {
    uint32_t index = 0;
    uint16_t world = 0;
    uint16_t epoch = 0;
    uint32_t gen = 0;

    bool valid() const { return gen != 0; }
    explicit operator bool() const { return valid(); }
    friend bool operator==(const Handle&, const Handle&) = default;
};

struct ObjectId : Handle {};
struct ComponentId : Handle {};

struct HandleHash {
    std::size_t operator()(const Handle& h) const {
        return std::hash<uint64_t>()((uint64_t(h.index) << 32) ^ (uint64_t(h.world) << 24) ^ h.gen);
    }
};

}  // namespace engine
