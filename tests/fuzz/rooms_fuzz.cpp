// libFuzzer target: the input is a run of messages, each a peer byte, a two-byte length and
// that many bytes off the wire, decoded and fed to a room server's core (see core_driver.h).
// Any crash, sanitizer report, undecodable answer or disagreement between clients and rooms
// stops the run.
#include <cstdio>
#include <cstdlib>

#include "core_driver.h"
#include "rooms/protocol/codec.h"

namespace {
[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "rooms fuzz: %s\n", what.c_str());
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> in(data, size);
    // The decoder alone sees the whole input as one message too.
    if (rooms::Decoded d = rooms::decode(in); d) {
        const std::vector<uint8_t> again = rooms::encode(*d.message);
        const rooms::Decoded back = rooms::decode(again);
        if (!back || rooms::encode(*back.message) != again) fail("a decoded message does not survive a round trip");
    } else if (d.error.offset > size) {
        fail("an error past the end: " + d.error.text());
    }
    roomfuzz::CoreDriver driver;
    size_t at = 0;
    while (at + 3 <= size) {
        const rooms::PeerId peer = 1 + in[at] % 4;
        const size_t n = std::min<size_t>(in[at + 1] | size_t(in[at + 2]) << 8, size - at - 3);
        driver.advance();
        driver.feed(peer, in.subspan(at + 3, n));
        at += 3 + n;
        if (std::string e = driver.check_sent(); !e.empty()) fail(e);
        if (std::string e = driver.core().broken_invariant(); !e.empty()) fail(e);
    }
    return 0;
}
