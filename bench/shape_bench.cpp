// Generated shapes: making every shape of the showcase scene at every level of detail (what a
// window pays the first time it draws them; cached afterwards), and loading the showcase
// headless (descriptions parsed and checked, no meshes made).
#include <benchmark/benchmark.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/game_options.h"
#include "engine/render/shape_library.h"
#include "engine/scene/scene_manager.h"

namespace {

// Every distinct description the showcase's renderers name.
std::set<std::string> showcase_texts() {
    std::ifstream in(std::string(BH_DATA_DIR) + "/showcase.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    std::set<std::string> texts;
    auto walk = [&](const nlohmann::json& o, auto& self) -> void {
        for (const nlohmann::json& c : o.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "MeshRenderer" && c.contains("fields") &&
                c["fields"].contains("mesh"))
                texts.insert(c["fields"]["mesh"].get<std::string>());
        for (const nlohmann::json& ch : o.value("children", nlohmann::json::array()))
            self(ch, self);
    };
    for (const nlohmann::json& o : scene["objects"])
        walk(o, walk);
    return texts;
}

std::vector<engine::ShapeDescription> showcase_shapes() {
    std::vector<engine::ShapeDescription> out;
    for (const std::string& t : showcase_texts()) {
        std::string error;
        if (auto d = engine::parse_shape(t, error)) out.push_back(std::move(*d));
    }
    return out;
}

void BM_ShapesGenerateShowcase(benchmark::State& state) {
    const std::vector<engine::ShapeDescription> shapes = showcase_shapes();
    std::size_t triangles = 0;
    for (auto _ : state) {
        triangles = 0;
        for (const engine::ShapeDescription& d : shapes)
            for (int lod = 0; lod < engine::kLodCount; ++lod)
                triangles += engine::make_shape(d, lod).triangle_count();
        benchmark::DoNotOptimize(triangles);
    }
    state.counters["shapes"] = double(shapes.size());
    state.counters["triangles"] = double(triangles);
}
BENCHMARK(BM_ShapesGenerateShowcase)->Unit(benchmark::kMillisecond);

// What a first load pays per description before any mesh: reading and checking it.
void BM_ShapesParseShowcase(benchmark::State& state) {
    const std::set<std::string> texts = showcase_texts();
    for (auto _ : state)
        for (const std::string& t : texts) {
            std::string error;
            benchmark::DoNotOptimize(engine::parse_shape(t, error));
        }
    state.counters["texts"] = double(texts.size());
}
BENCHMARK(BM_ShapesParseShowcase)->Unit(benchmark::kMicrosecond);

// Later loads find every description already read.
void BM_ShapesLoadShowcase(benchmark::State& state) {
    engine::Engine e(bench::game_options());
    for (auto _ : state)
        if (!e.scenes().load("showcase")) {
            state.SkipWithError("showcase did not load");
            return;
        }
}
BENCHMARK(BM_ShapesLoadShowcase)->Unit(benchmark::kMillisecond);

}  // namespace
