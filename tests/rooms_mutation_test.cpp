// Mutated encodings of every message kind through the decoder and into a room server's core
// fed by hand: nothing crashes, what the core sends always decodes, clients and rooms keep
// agreeing, and a message the core refuses leaves its state as it was.
#include <gtest/gtest.h>

#include <random>

#include "fuzz/core_driver.h"
#include "fuzz/mutator.h"
#include "rooms/protocol/codec.h"

namespace {

using namespace rooms;
using roomfuzz::CoreDriver;
using roomfuzz::hex;
using roomfuzz::mutate;

// Whether the core answered `peer` with a failure among the messages sent from `from` on.
bool answered_failure(const CoreDriver& d, size_t from, PeerId peer) {
    for (size_t i = from; i < d.out.sent.size(); ++i)
        if (d.out.sent[i].peer == peer)
            if (Decoded m = decode(d.out.sent[i].bytes); m && std::holds_alternative<OperationFailed>(*m.message))
                return true;
    return false;
}

TEST(RoomsMutation, MutatedMessagesDecodeCleanlyOrFailWithinTheirBytes) {
    CoreDriver d;
    const auto pool = roomfuzz::sample_encodings(d);
    std::mt19937 rng(20261225);
    size_t decoded = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::vector<uint8_t> bytes = mutate(pool[rng() % pool.size()], pool, rng);
        const Decoded m = decode(bytes);
        if (!m) {
            ASSERT_LE(m.error.offset, bytes.size()) << hex(bytes);
            ASSERT_FALSE(m.error.what.empty()) << hex(bytes);
            continue;
        }
        ++decoded;
        // Compared as bytes: a NaN float is never equal to itself.
        const std::vector<uint8_t> again = encode(*m.message);
        const Decoded back = decode(again);
        ASSERT_TRUE(back) << hex(bytes) << ": " << back.error.text();
        ASSERT_EQ(encode(*back.message), again) << hex(bytes);
    }
    // The mutations must leave enough decodable messages to reach the server's checks.
    EXPECT_GT(decoded, 1000u);
}

TEST(RoomsMutation, TheCoreSurvivesMutatedMessagesAndRefusalsChangeNothing) {
    CoreDriver d;
    ASSERT_NE(d.master_object, 0u);
    ASSERT_NE(d.guest_object, 0u);
    ASSERT_EQ(d.check_sent(), "");
    const auto pool = roomfuzz::sample_encodings(d);
    std::mt19937 rng(1225);
    const PeerId peers[] = {roomfuzz::kMaster, roomfuzz::kGuest, roomfuzz::kLobby, roomfuzz::kStranger};
    size_t refusals = 0, drops = 0;
    for (int i = 0; i < 20000; ++i) {
        const PeerId peer = peers[rng() % 4];
        // Every fourth message goes as it was made, so the room keeps changing under the rest.
        const std::vector<uint8_t>& base = pool[rng() % pool.size()];
        const std::vector<uint8_t> bytes = i % 4 == 0 ? base : mutate(base, pool, rng);
        d.advance();  // the timers' own changes before the message, not blamed on it
        const std::string before = d.core().describe();
        const uint64_t refused_before = d.core().stats().refused;
        const size_t sent_before = d.out.sent.size(), drops_before = d.out.drops.size();
        d.feed(peer, bytes);
        SCOPED_TRACE("message " + std::to_string(i) + " from peer " + std::to_string(peer) + ": " + hex(bytes));
        ASSERT_EQ(d.check_sent(), "");
        ASSERT_EQ(d.core().broken_invariant(), "");
        if (d.out.drops.size() != drops_before) {
            ++drops;
            continue;
        }
        if (d.core().stats().refused != refused_before || answered_failure(d, sent_before, peer)) {
            ++refusals;
            ASSERT_EQ(d.core().describe(), before) << "a refused message changed the server";
        }
    }
    EXPECT_GT(refusals, 1000u);
    EXPECT_GT(drops, 1000u);
    EXPECT_EQ(d.core().clients(), 4u);
}

}  // namespace
