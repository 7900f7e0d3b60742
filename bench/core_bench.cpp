// Engine core speed: a message by name to a four-component object (goal <= 150 ns), a frame of
// 10,000 updating components (goal <= 0.5 ms) and loading a 2,000-object scene (goal <= 50 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/scene/scene_manager.h"
#include "probe_components.h"

namespace {
namespace fs = std::filesystem;

// The folder is a parameter because the scene benchmark runs on files it writes itself, while the
// others use the game's data.
engine::EngineOptions options(const fs::path& data_dir) {
    engine::EngineOptions o;
    o.memory_profile = true;
    o.data_dir = data_dir;
    return o;
}

// Call this before building an engine: the components added below and the scene files that name
// "Probe" and "Ticker" need the types registered.
void quiet() {
    engine::Log::set_echo(false);
    probe::register_probe_types();
}

void BM_MessageByName(benchmark::State& state) {
    quiet();
    engine::Engine e(options(BH_DATA_DIR));
    engine::Object* o = e.world().create_object("Pup");
    auto* first = o->add_component<probe::Probe>();
    o->add_component<probe::Ticker>();
    o->add_component<probe::Ticker>();
    o->add_component<probe::Probe>();
    e.frame(1.0 / 60);
    for (auto _ : state)
        benchmark::DoNotOptimize(o->send_message("bump"));
    // Each send must bump the first probe exactly once, so its count has to equal the iterations.
    // A message lost or delivered twice turns the run into an error instead of a misleadingly good
    // time.
    if (first->count != int(state.iterations())) state.SkipWithError("the message was lost");
}
BENCHMARK(BM_MessageByName);

// The same with an int argument converted for a float parameter on the way.
void BM_MessageByNameWithArgument(benchmark::State& state) {
    quiet();
    engine::Engine e(options(BH_DATA_DIR));
    engine::Object* o = e.world().create_object("Pup");
    o->add_component<probe::Ticker>();
    o->add_component<probe::Probe>();
    o->add_component<probe::Ticker>();
    o->add_component<probe::Ticker>();
    // The argument is built once outside the loop, so the timing holds the send and the conversion
    // but not the making of the value.
    const engine::Value arg(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(o->send_message("scale", arg));
}
BENCHMARK(BM_MessageByNameWithArgument);

void BM_FrameTenThousandComponents(benchmark::State& state) {
    quiet();
    engine::Engine e(options(BH_DATA_DIR));
    for (int i = 0; i < 10000; ++i)
        e.world().create_object("T" + std::to_string(i))->add_component<probe::Ticker>();
    e.frame(1.0 / 60);  // the start pass
    for (auto _ : state)
        e.frame(1.0 / 60);
    // The goal of 0.5 ms for this many components leaves 50 ns for each, the frame's own work
    // included.
    state.counters["components"] = 10000;
}
BENCHMARK(BM_FrameTenThousandComponents)->Unit(benchmark::kMicrosecond);

// A data folder with an empty scene and one of 200 rooms holding 9 props each (2,000 objects),
// every object with a Probe and a Ticker and a few fields set.
class SceneDir {
  public:
    // The process id and the counter keep folders apart between processes and between runs within
    // one process, since the library may call a benchmark function several times while settling on
    // an iteration count. Clearing the folder first removes what an earlier process with the same
    // id may have left.
    SceneDir() {
        static std::atomic<int> counter{0};
        dir_ = fs::temp_directory_path() /
               ("bh-core-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        write("catalogue.json", {{"scenes", {{"empty", "empty.json"}, {"big", "big.json"}}}});
        // The empty list is spelled out with array() because bare braces would not give a JSON
        // array.
        write("empty.json", {{"objects", nlohmann::json::array()}});
        nlohmann::json rooms = nlohmann::json::array();
        for (int r = 0; r < 200; ++r) {
            nlohmann::json props = nlohmann::json::array();
            // The number varies the props' data: prop 4 of room 3 gets 34. Each room and its 9
            // props make 10 objects, so 200 rooms make 2,000.
            for (int p = 0; p < 9; ++p)
                props.push_back(object("Prop" + std::to_string(p), r * 10 + p));
            nlohmann::json room = object("Room" + std::to_string(r), r);
            room["children"] = std::move(props);
            rooms.push_back(std::move(room));
        }
        write("big.json", {{"objects", std::move(rooms)}});
    }
    ~SceneDir() {
        std::error_code ec;
        // The error_code form does not throw on a file system error, which matters in a
        // destructor; a folder that cannot be removed is simply left.
        fs::remove_all(dir_, ec);
    }
    const fs::path& path() const { return dir_; }

  private:
    // Everything that varies comes from n: 7 gives the tag "Toy", position (3.5, 0, -1.75), a turn
    // of 7 degrees about y, and 7 for both count and ticks. The nested braces become JSON objects
    // where every entry is a pair starting with a string, and arrays otherwise, so an edit to
    // their shape can change the kind of value written.
    static nlohmann::json object(const std::string& name, int n) {
        return {
            {"name", name},
            {"tag", n % 2 ? "Toy" : "Treat"},
            {"position", {n * 0.5, 0, -n * 0.25}},
            {"rotation", {0, n % 360, 0}},
            {"components",
             {{{"type", "Probe"},
               {"fields", {{"count", n}, {"speed", 2.5}, {"label", name}, {"offset", {1, 2, 3}}}}},
              {{"type", "Ticker"}, {"fields", {{"ticks", n}}}}}}};
    }
    void write(const std::string& file, const nlohmann::json& j) const {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before an engine reads it.
        std::ofstream(dir_ / file) << j.dump();
    }

    fs::path dir_;
};

void BM_LoadScene2000Objects(benchmark::State& state) {
    quiet();
    // Declared before the engine so that it is destroyed after it: the folder stays in place for
    // as long as the engine may read from it.
    SceneDir data;
    engine::Engine e(options(data.path()));
    for (auto _ : state) {
        state.PauseTiming();
        e.scenes().load("empty");  // the last iteration's scene goes outside the timing
        state.ResumeTiming();
        if (!e.scenes().load("big")) {
            state.SkipWithError("the scene did not load");
            // SkipWithError does not leave the loop by itself, so the break is needed.
            break;
        }
    }
    // Counted after the loop, while the last big scene is still loaded, so the report shows what
    // was really built.
    state.counters["objects"] = double(e.world().object_count());
}
BENCHMARK(BM_LoadScene2000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
