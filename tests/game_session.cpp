// The shared scenario harness: data copies and a game with its runner.
#include "game_session.h"

#include <gtest/gtest.h>

#include <fstream>

#include "game/register_types.h"
#include "probe_components.h"
#include "test_options.h"

namespace testkit {

// Prepares what a scenario runs on and runs its script: a private data folder, then an engine and
// runner whose output lands in string streams that ok() reads back as lines.
DataCopy::DataCopy(std::string_view tag, const fs::path& overlay, std::string_view catalogue)
    : tmp_("bh-" + std::string(tag)) {
    fs::copy(BH_DATA_DIR, dir(), fs::copy_options::recursive);
    if (!overlay.empty())
        fs::copy(overlay, dir(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Written last, so it also wins over a catalogue brought by the overlay.
    if (!catalogue.empty()) std::ofstream(dir() / "catalogue.json") << catalogue;
}

GameSession::GameSession(const fs::path& data_dir, uint64_t seed)
    : GameSession(engine_options(data_dir, seed)) {}

// The types are registered before the engine is built. The runner is declared last among the
// members, so it is destroyed before the engine and streams it was given.
GameSession::GameSession(engine::EngineOptions options) {
    engine::register_engine_types();
    game::register_types();
    probe::register_probe_types();
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    runner_ = std::make_unique<runner::ScriptRunner>(*engine_, out_, err_);
}

GameSession::~GameSession() = default;

std::vector<std::string> GameSession::ok(const std::string& script) {
    out_.str("");
    err_.str("");
    std::istringstream in(script);
    // A failure marks the test but does not end it, so the lines printed so far are still
    // returned.
    EXPECT_EQ(runner_->run(in), 0) << err_.str() << "\nin:\n" << script;
    std::vector<std::string> lines;
    std::istringstream printed(out_.str());
    for (std::string l; std::getline(printed, l);)
        lines.push_back(l);
    return lines;
}

}  // namespace testkit
