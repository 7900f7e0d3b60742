// A live room server (real ENet) under hostile peers: mutated and random packets on both
// channels, before and after the hello, from inside the room the honest players use. The
// honest pair plays on undisturbed and in order; every hostile peer is dropped with a reason;
// the server keeps answering.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <thread>

#include "fuzz/core_driver.h"
#include "fuzz/mutator.h"
#include "rooms_harness.h"

namespace {

using namespace rooms;
using roomtest::Client;

TEST(RoomsHostile, HonestPlayersPlayOnWhileHostilePeersAreDropped) {
    roomtest::Server server;
    Client a("A"), b("B");
    ASSERT_TRUE(roomtest::connect(a, server));
    ASSERT_TRUE(roomtest::connect(b, server));
    ASSERT_TRUE(roomtest::create(a, "den"));
    ASSERT_TRUE(roomtest::join(b, "den"));
    const uint32_t request = a.room.spawn("pet", {1, 0, 0});
    ASSERT_TRUE(roomtest::pump({&a, &b}, [&] {
        for (const auto& [id, o] : b.room.objects())
            if (o.owner == a.room.local_actor()) return true;
        return false;
    }));
    uint32_t pet = 0;
    for (const auto& [id, o] : a.room.objects())
        if (o.request == request) pet = id;
    ASSERT_NE(pet, 0u);

    std::vector<int32_t> calls;
    int32_t newest_stream = 0;
    bool stream_went_back = false;
    b.room.on.rpc = [&](const RpcCall& c) {
        if (c.sender == a.room.local_actor() && c.method == "step" && !c.args.empty())
            if (const auto* n = std::get_if<int32_t>(&c.args[0])) calls.push_back(*n);
    };
    b.room.on.stream = [&](uint16_t sender, uint32_t object, const Values& v) {
        if (sender != a.room.local_actor() || object != pet || v.empty()) return;
        const auto* n = std::get_if<int32_t>(&v[0]);
        if (!n) return;
        stream_went_back |= *n < newest_stream;
        newest_stream = std::max(newest_stream, *n);
    };
    a.room.set_send_rate(50);

    const auto pool = roomfuzz::sample_encodings(roomfuzz::CoreDriver{});
    std::mt19937 rng(4242);
    std::vector<std::unique_ptr<Client>> hostile;
    auto new_hostile = [&] {
        hostile.push_back(std::make_unique<Client>("H" + std::to_string(hostile.size())));
        Client& h = *hostile.back();
        if (!roomtest::connect(h, server)) return;
        // Half of them from inside the room, where their messages reach the honest players.
        if (hostile.size() % 2) roomtest::join(h, "den");
    };
    new_hostile();
    // A raw link that never says hello, and one that sends noise as its first word.
    engine::EnetNetworkHost silent, noisy;
    std::vector<engine::LinkStatus> silent_status, noisy_status;
    silent.set_status_listener([&](const engine::LinkStatus& s) { silent_status.push_back(s); });
    noisy.set_status_listener([&](const engine::LinkStatus& s) { noisy_status.push_back(s); });
    ASSERT_TRUE(silent.connect(server.address(), "0.9"));
    ASSERT_TRUE(noisy.connect(server.address(), "0.9"));

    // The honest player stays well inside its message budget: a step every 20 ms is a call,
    // a property and (at 50 a second) a stream state.
    constexpr int32_t kSteps = 150;
    int32_t step = 0;
    for (int tick = 1; step < kSteps; ++tick) {
        if (tick % 20 == 0) {
            ++step;
            ASSERT_TRUE(a.room.rpc(pet, "step", RpcTarget::others, {step})) << state_name(a.room.state());
            ASSERT_TRUE(a.room.set_room_properties({{"step", step}}));
            ASSERT_TRUE(a.room.write_stream(pet, {step}));
        }
        Client& h = *hostile.back();
        if (!h.drops.empty() || h.room.state() == ClientState::disconnected) {
            if (hostile.size() < 60) new_hostile();
        } else if (h.room.state() >= ClientState::in_lobby && tick % 2 == 0) {
            std::vector<uint8_t> bytes = pool[rng() % pool.size()];
            if (rng() % 8 == 0) {
                bytes.resize(1 + rng() % 64);
                for (uint8_t& x : bytes) x = uint8_t(rng());
            } else {
                bytes = roomfuzz::mutate(std::move(bytes), pool, rng);
            }
            h.host.send(bytes, rng() % 2);
        }
        for (engine::EnetNetworkHost* raw : {&silent, &noisy}) raw->poll();
        if (silent.connected() && tick % 500 == 0) {
            const std::vector<uint8_t> ping = encode(Ping{1.0});
            silent.send(ping, true);
        }
        if (noisy.connected() && tick % 500 == 0) {
            const std::vector<uint8_t> junk{0xff, 0x00, 0x13, 0x37};
            noisy.send(junk, true);
        }
        for (Client* c : {&a, &b, &h}) c->room.service();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(roomtest::pump({&a, &b}, [&] {
        const auto* last = b.room.room().props.contains("step") ? &b.room.room().props.at("step") : nullptr;
        return calls.size() >= size_t(kSteps) && last && *last == Value(kSteps) && newest_stream == kSteps;
    })) << calls.size() << " calls arrived\n" << server.log_text();

    std::vector<int32_t> want(kSteps);
    for (int32_t i = 0; i < kSteps; ++i) want[size_t(i)] = i + 1;
    EXPECT_EQ(calls, want) << "every call once, in order";
    EXPECT_FALSE(stream_went_back) << "an older stream state after a newer one";
    EXPECT_TRUE(a.drops.empty() && b.drops.empty()) << server.log_text();
    EXPECT_TRUE(a.room.in_room() && b.room.in_room());

    size_t dropped = 0;
    for (const auto& h : hostile) {
        // The last one may still be mid-mutation when the honest play ends.
        if (h->drops.empty()) continue;
        ++dropped;
        EXPECT_EQ(h->drops[0].cause, Disconnection::Cause::server_dropped) << h->drops[0].text;
        EXPECT_NE(h->drops[0].reason, Reason::none) << h->drops[0].text;
    }
    EXPECT_GE(dropped, 5u) << server.log_text();
    EXPECT_TRUE(server.logged("malformed")) << server.log_text();
    ASSERT_FALSE(noisy_status.empty());
    EXPECT_EQ(noisy_status.back().event, engine::LinkStatus::Event::disconnected);
    EXPECT_EQ(noisy_status.back().code, uint32_t(Reason::malformed)) << noisy_status.back().reason;
    ASSERT_FALSE(silent_status.empty());
    EXPECT_EQ(silent_status.back().code, uint32_t(Reason::bad_order)) << silent_status.back().reason;

    // Still serving: a newcomer gets in and finds the room as the honest players left it.
    Client late("late");
    ASSERT_TRUE(roomtest::connect(late, server));
    ASSERT_TRUE(roomtest::join(late, "den"));
    EXPECT_EQ(late.room.room().props.at("step"), Value(kSteps));
}

}  // namespace
