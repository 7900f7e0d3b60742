// The server's relay of streams: one packet shared by a message's receivers and handed to ENet
// at the end of the server's round. Every receiver gets every message as it was sent, byte for
// byte, also when a round's messages to a peer fill several datagrams, and a receiver gone
// within the round takes nothing from the others.
#include <gtest/gtest.h>

#include <map>

#include "rooms_harness.h"

namespace {

using namespace roomtest;

// Text that differs from every other message's in every byte: a packet freed or reused too
// early, or one receiver's bytes ending up with another, cannot pass for it.
std::string text(int32_t n, int part) {
    std::string s(200, ' ');
    for (size_t i = 0; i < s.size(); ++i) s[i] = char('!' + (size_t(n) * 7 + size_t(part) * 13 + i) % 90);
    return s;
}

TEST(RoomsRelay, EveryReceiverGetsEveryStreamIntactAndOneGoneWithinTheRoundNothing) {
    // Rounds of 0.2 s: about ten messages of 420 bytes wait for each hand-over, more than one
    // datagram holds for a peer.
    Server server({}, 4096, "127.0.0.1", 200000);
    Client a("A"), b("B"), c("C"), d("D");
    for (Client* x : {&a, &b, &c, &d}) ASSERT_TRUE(connect(*x, server));
    ASSERT_TRUE(create(a, "den"));
    for (Client* x : {&b, &c, &d}) ASSERT_TRUE(join(*x, "den"));
    const uint32_t request = a.room.spawn("pet", {});
    uint32_t pet = 0;
    ASSERT_TRUE(pump({&a, &b, &c, &d}, [&] {
        for (const auto& [id, o] : a.room.objects())
            if (o.request == request) pet = id;
        return pet && b.room.object(pet) && c.room.object(pet) && d.room.object(pet);
    }));

    struct Got {
        std::vector<int32_t> numbers;
        std::vector<std::string> broken;
    };
    std::map<Client*, Got> got;
    for (Client* x : {&b, &c, &d})
        x->room.on.stream = [&got, x, pet](uint16_t sender, uint32_t object, const rooms::Values& v) {
            Got& g = got[x];
            const auto* n = v.size() == 3 ? std::get_if<int32_t>(&v[0]) : nullptr;
            const auto* t1 = n ? std::get_if<std::string>(&v[1]) : nullptr;
            const auto* t2 = n ? std::get_if<std::string>(&v[2]) : nullptr;
            if (sender != 1 || object != pet || !t1 || !t2 || *t1 != text(*n, 1) || *t2 != text(*n, 2))
                return g.broken.push_back(n ? std::to_string(*n) : "?");
            g.numbers.push_back(*n);
        };
    constexpr int32_t kMessages = 60;
    int32_t written = 0;
    a.room.set_send_rate(50);
    a.room.on.serialize = [&] {
        if (written < kMessages) ++written, a.room.write_stream(pet, {written, text(written, 1), text(written, 2)});
    };
    ASSERT_TRUE(pump({&a, &b, &c, &d}, [&] { return got[&b].numbers.size() >= 10; }));
    d.room.disconnect();
    ASSERT_TRUE(pump({&a, &b, &c, &d}, [&] {
        return written == kMessages && !got[&b].numbers.empty() && got[&b].numbers.back() == kMessages &&
               !got[&c].numbers.empty() && got[&c].numbers.back() == kMessages;
    })) << got[&b].numbers.size() << " and " << got[&c].numbers.size() << " arrived";

    std::vector<int32_t> all(kMessages);
    for (int32_t i = 0; i < kMessages; ++i) all[size_t(i)] = i + 1;
    for (Client* x : {&b, &c}) {
        EXPECT_EQ(got[x].numbers, all) << "every message once, in order, over loopback";
        EXPECT_TRUE(got[x].broken.empty()) << got[x].broken.size() << " messages came changed";
    }
    EXPECT_TRUE(got[&d].broken.empty());
    EXPECT_LT(got[&d].numbers.size(), size_t(kMessages)) << "the one gone got no more";
    EXPECT_TRUE(a.drops.empty() && b.drops.empty() && c.drops.empty());
}

}  // namespace
