// GameSession: what the scenario tests share: the game's classes, one engine on a data folder
// with an in-memory profile, the headless runner with every command, and running its lines.
// DataCopy: the game's data folder copied to a fresh temporary folder a test may change.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/runner/script_runner.h"
#include "engine/engine.h"
#include "temp_dir.h"

namespace testkit {

namespace fs = std::filesystem;

class DataCopy {
  public:
    // `overlay`, when given, is copied over the copy; `catalogue` (JSON text), when given,
    // replaces its catalogue.
    explicit DataCopy(std::string_view tag, const fs::path& overlay = {},
                      std::string_view catalogue = {});
    DataCopy(const DataCopy&) = delete;
    DataCopy& operator=(const DataCopy&) = delete;
    const fs::path& dir() const { return tmp_.dir(); }

  private:
    TempDir tmp_;
};

class GameSession {
  public:
    explicit GameSession(const fs::path& data_dir, uint64_t seed = 0x5eed);
    explicit GameSession(engine::EngineOptions options);
    ~GameSession();

    engine::Engine& engine() { return *engine_; }
    runner::ScriptRunner& runner() { return *runner_; }
    std::ostringstream& out() { return out_; }
    std::ostringstream& err() { return err_; }

    // Runs lines that must all succeed (else the test fails); returns what they printed.
    std::vector<std::string> ok(const std::string& script);

  private:
    std::ostringstream out_, err_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<runner::ScriptRunner> runner_;
};

}  // namespace testkit
