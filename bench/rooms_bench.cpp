// Encoding and decoding of the room protocol's messages, per message; and the server's relay
// path without sockets (a ServerCore fed stream messages, its sends counted by a fake transport).
#include <benchmark/benchmark.h>

#include "rooms/protocol/codec.h"
#include "rooms/server/server_core.h"

namespace {

using namespace rooms;

struct Sample {
    const char* name;
    Message message;
};

// The position in the returned list is the benchmark argument, so the order decides which message
// a run measures. The eight entries match DenseRange(0, 7) on both codec benchmarks. The index is
// not checked there, so a shorter list would be read past its end and a longer one left partly
// unmeasured.
std::vector<Sample> samples() {
    const Values pet_state{true, false, false, int32_t(3), int32_t(2), int32_t(0), int32_t(1),
                           int32_t(0), int32_t(4), std::string("skate1"), Vec3{1, 0, 2}, 90.0f};
    Properties player{{"Kills", int32_t(12)}, {"Deaths", int32_t(1)}, {"Ping", int32_t(24)},
                      {"TeamName", std::string("TEAM A")}};
    RoomJoined joined{"myRoom 5", 3, 1, 5, 5000, false, "dum1MPZahrada",
                      {{"MapName", std::string("dum1MPZahrada")}, {"RoundDuration", int32_t(600)},
                       {"GameMode", std::string("DM")}, {"RefTime", 1234.5f}},
                      {"MapName"}, {}};
    for (uint16_t a = 1; a <= 5; ++a) joined.players.push_back({a, "DOG " + std::to_string(a), true, player});
    LobbyState lobby{100, 20, {}};
    for (int i = 0; i < 20; ++i)
        lobby.list.push_back({"myRoom " + std::to_string(i), {{"MapName", std::string("dum2")}}, 3, 5});
    return {
        {"Ping", Ping{12.5}},
        {"StreamEvent60B", StreamEvent{2, 17, 1234, {Vec3{1, 2, 3}, Quat{0, 0.7f, 0, 0.7f}, int32_t(3), int32_t(1), std::string("skate1")}}},
        {"StreamPet", StreamData{17, 1234, pet_state}},
        {"Rpc", Rpc{17, "doSkore", RpcTarget::all, false, {int32_t(25), int32_t(2)}}},
        {"SetProperties", SetProperties{2, player, {{"Kills", int32_t(11)}}}},
        {"Spawned", Spawned{17, 2, 4, "CatMeal", {1, 0, -1}, {0, 0, 0, 1}, {}}},
        {"RoomJoined5", joined},
        {"Lobby20", lobby},
    };
}

void BM_RoomsEncode(benchmark::State& state) {
    // Copied out by value, because the vector samples() returns is gone at the end of this
    // statement.
    const Sample s = samples()[size_t(state.range(0))];
    state.SetLabel(s.name);
    std::vector<uint8_t> out;
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so once it has grown, later passes do not time
        // that allocation again.
        out.clear();
        encode(s.message, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = double(out.size());
    state.SetItemsProcessed(state.iterations());
}

void BM_RoomsDecode(benchmark::State& state) {
    const Sample s = samples()[size_t(state.range(0))];
    state.SetLabel(s.name);
    // Encoded once before the loop, so only decoding is timed, together with building and
    // destroying the result.
    const std::vector<uint8_t> bytes = encode(s.message);
    for (auto _ : state) {
        Decoded d = decode(bytes);
        benchmark::DoNotOptimize(d.message);
    }
    state.counters["bytes"] = double(bytes.size());
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_RoomsEncode)->DenseRange(0, 7);
BENCHMARK(BM_RoomsDecode)->DenseRange(0, 7);


// Copies each message once, as ENet's packet does, and counts the receivers.
struct CountingOutbox final : Outbox {
    void send(PeerId, std::span<const uint8_t> bytes, bool) override {
        copy.assign(bytes.begin(), bytes.end());
        ++deliveries;
    }
    // One copy however many receivers: a message to four peers copies its bytes once and adds 4 to
    // deliveries.
    void send_many(std::span<const PeerId> to, std::span<const uint8_t> bytes, bool) override {
        copy.assign(bytes.begin(), bytes.end());
        deliveries += to.size();
    }
    void drop(PeerId, Reason) override { ++drops; }
    // Reports an empty queue for every peer, so the core sees no backlog here.
    size_t queued(PeerId) const override { return 0; }
    std::vector<uint8_t> copy;
    uint64_t deliveries = 0, drops = 0;
};

constexpr int kPerRoom = 5;

// `rooms` rooms of five greeted players with one object each; the load tool's 60-byte state.
struct RelayRig {
    explicit RelayRig(int rooms) {
        ServerOptions o;
        o.seed = 3;
        // Limits fit the rig exactly: 800 rooms give 4000 clients.
        o.max_clients = size_t(rooms * kPerRoom);
        o.max_rooms = size_t(rooms);
        // The rig sends far faster than a player may: the buckets must not get in the way.
        o.limits.messages_per_second = o.limits.message_burst = 1e15;
        o.limits.bytes_per_second = o.limits.byte_burst = 1e15;
        // The core's time is the clock member, which moves only when the benchmark advances it.
        // The lambda holds this, so the rig must stay at its address while the core lives.
        core = std::make_unique<ServerCore>(std::move(o), out, [this] { return clock; });
        for (int r = 0; r < rooms; ++r)
            for (int i = 0; i < kPerRoom; ++i) {
                // Peer numbers start at 1 and run on from room to room: room 2, player 3 is 2 * 5
                // + 3 + 1 = 14.
                const PeerId p = PeerId(r * kPerRoom + i + 1);
                core->connected(p);
                feed(p, Hello{kProtocolVersion, "load", 0, "load " + std::to_string(p)});
                // The first player creates the room before the other four ask to join it by name.
                if (i == 0) feed(p, CreateRoom{"room " + std::to_string(r), kPerRoom, 0, {}, {}});
                else feed(p, JoinRoom{"room " + std::to_string(r), false});
            }
        for (int r = 0; r < rooms; ++r)
            for (int i = 0; i < kPerRoom; ++i) feed(PeerId(r * kPerRoom + i + 1), Spawn{1, "pet", {}, {}, {}});
        // Objects are numbered per room in spawn order: player i's is i + 1.
        const std::string padding(60 - 23, 'x');
        // Encoded ahead so that the timed loop only hands over bytes. Object numbers restart in
        // each room while peers do not: player 2 of room 1 is peer 8 with object 3.
        for (int r = 0; r < rooms; ++r)
            for (int i = 0; i < kPerRoom; ++i)
                messages.push_back({PeerId(r * kPerRoom + i + 1),
                                    encode(StreamData{uint32_t(i + 1), 1, {12.5, padding}})});
        // Deliveries made during setup are left out of the rate. The drops count is kept, so a
        // player lost in setup still fails the run.
        core->tick();
        out.deliveries = 0;
    }
    void feed(PeerId p, const Message& m) { core->received(p, encode(m)); }

    // Declared before the core, as the clock is, so both outlive it on destruction.
    CountingOutbox out;
    double clock = 10;
    std::unique_ptr<ServerCore> core;
    std::vector<std::pair<PeerId, std::vector<uint8_t>>> messages;
};

void BM_RoomsRelay(benchmark::State& state) {
    RelayRig rig(int(state.range(0)));
    size_t next = 0;
    uint64_t relayed = 0;
    for (auto _ : state) {
        const auto& [peer, bytes] = rig.messages[next];
        rig.core->received(peer, bytes);
        if (++next == rig.messages.size()) next = 0;
        // Timers as often as the server's loop runs them under load.
        if (++relayed % 256 == 0) {
            // One simulated millisecond per 256 messages, whatever the wall time. The tick itself
            // is inside the timing, spread over those messages.
            rig.clock += 0.001;
            rig.core->tick();
        }
    }
    if (rig.out.drops) state.SkipWithError("the core dropped a player");
    // Counts receivers per second, while the items figure below counts incoming messages.
    state.counters["deliveries_per_s"] = benchmark::Counter(double(rig.out.deliveries), benchmark::Counter::kIsRate);
    state.SetItemsProcessed(state.iterations());
}

// The argument is the number of rooms: 1 cycles through 5 prepared messages, 800 through 4000.
BENCHMARK(BM_RoomsRelay)->Arg(1)->Arg(800);

}  // namespace
