// Encoding and decoding of the room protocol's messages, per message: the server pays one
// decode per message in and one encode per message fanned out.
#include <benchmark/benchmark.h>

#include "rooms/protocol/codec.h"

namespace {

using namespace rooms;

struct Sample {
    const char* name;
    Message message;
};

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
    const Sample s = samples()[size_t(state.range(0))];
    state.SetLabel(s.name);
    std::vector<uint8_t> out;
    for (auto _ : state) {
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

}  // namespace
