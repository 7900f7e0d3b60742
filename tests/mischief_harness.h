// What the mischief and breakable-prop tests share: a data folder with the game's scenes and
// the mischief fixtures, the runner around an engine, the pet's counters and score as they
// change, a recorder of the messages the pet's object hears, and stand-ins for the props.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/script_runner.h"
#include "engine/engine.h"
#include "game_session.h"

namespace game {
class kockaskript;
}

namespace mischief {

// Every credit the pet's object hears from props or passes to the networked pet, as
// "prenos 12", "odmena", in order.
class Recorder : public engine::Component {
  public:
    std::vector<std::string> heard;
    void prenos(int points) { heard.push_back("prenos " + std::to_string(points)); }
    void odmena() { heard.push_back("odmena"); }
    void odmenaTV() { heard.push_back("odmenaTV"); }
    void a1() { heard.push_back("a1"); }
    static void bind(engine::ClassBinder<Recorder>& b);
};

// A spider's life: two bites kill it.
class FakeSpiderLife : public engine::Component {
  public:
    int life = 2;
    bool deadBool = false;
    void Damage() { deadBool = --life <= 0; }
    static void bind(engine::ClassBinder<FakeSpiderLife>& b);
};

// A balloon's own component: counts how it was told to go.
class FakeBalloon : public engine::Component {
  public:
    int flown = 0, burst = 0;
    void uleti() { ++flown; }
    void vybuchh() { ++burst; }
    static void bind(engine::ClassBinder<FakeBalloon>& b);
};

// A printer's or cooler's machinery.
class FakeMachine : public engine::Component {
  public:
    int runs = 0;
    void funkce() { ++runs; }
    static void bind(engine::ClassBinder<FakeMachine>& b);
};

// The game's data plus tests/fixtures/scenes/mischief (its templates among the game's).
struct MischiefData {
    std::filesystem::path dir;
    MischiefData();
    ~MischiefData();
};

class MischiefTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override;
    // The fixture scene under tests/fixtures/scenes/mischief the levels are made of.
    virtual std::string fixture() const { return "house"; }
    // Runs script lines that must all succeed; returns what they printed.
    std::vector<std::string> ok(const std::string& script);
    // Loads a scene as single-player (or a room) and lets it settle; the pet gets a recorder.
    void load(const std::string& scene, bool single = true);
    void frames(int n);
    void seconds(double s) { frames(int(s / kFrame + 0.5)); }
    engine::Object* find(const std::string& path) const;
    // The pet stands on `path` (a trigger of the fixture) for a frame, or at x y z.
    void touch(const std::string& path);
    void leave() { ok("teleport #Player 0 0 -6\nframes 2"); }
    bool shown(const std::string& path) const;
    // Any object by its path from a root, active or not.
    engine::Object* any(const std::string& path) const;
    // What the recorder heard since the last call.
    std::vector<std::string> heard();
    // The quest counters that grew since the last call, by their names on the pet ("mysi"),
    // in the quest table's order, a name once for every step.
    std::vector<std::string> counted();
    // The points the level score gained since the last call.
    int scored();
    // Nothing heard, counted or scored since the last calls (and it starts afresh).
    bool quiet();

    MischiefData data_;
    std::unique_ptr<testkit::GameSession> game_;
    engine::Engine* engine_ = nullptr;
    engine::Object* pet_ = nullptr;
    game::kockaskript* k_ = nullptr;
    Recorder* rec_ = nullptr;
    std::vector<int> counters_;  // the counters at the last counted()
    int score_ = 0;              // the score at the last scored()
};

}  // namespace mischief
