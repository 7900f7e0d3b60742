// barkhollow: the game. With --headless it runs a script of runner commands against the real
// engine and scenes without a window (how tests, benchmarks and people check the game).
#include <fstream>
#include <iostream>
#include <stdexcept>

#include <CLI/CLI.hpp>

#include "app/runner/input_commands.h"
#include "app/runner/physics_commands.h"
#include "app/runner/script_runner.h"
#include "app/runner/ui_commands.h"
#include "engine/engine.h"
#include "game/register_types.h"

int main(int argc, char** argv) {
    CLI::App app{"Barkhollow: a puppy, a house, and a lot of mischief."};
    bool headless = false;
    std::string profile, script, data_dir = BH_DATA_DIR;
    uint64_t seed = 0x5eed;
    app.add_flag("--headless", headless, "run without a window (needs --script)");
    app.add_option("--profile", profile, "the profile database (default: the user's data folder)");
    app.add_option("--seed", seed, "seed of the game's random generator");
    app.add_option("--script", script, "runner commands to execute, '-' for standard input");
    app.add_option("--data", data_dir, "the folder with catalogue.json, scenes and templates");
    CLI11_PARSE(app, argc, argv);

    if (!headless) {
        std::cerr << "barkhollow: this build has no window yet; run it with --headless --script FILE\n";
        return 1;
    }
    if (script.empty()) {
        std::cerr << "barkhollow: --headless needs --script FILE (or - for standard input)\n";
        return 1;
    }
    std::ifstream file;
    if (script != "-") {
        file.open(script);
        if (!file) {
            std::cerr << "barkhollow: cannot open the script " << script << "\n";
            return 1;
        }
    }

    try {
        game::register_types();
    } catch (const std::logic_error& e) {
        // A broken class binding is a programming error: refuse to start at all.
        std::cerr << "barkhollow: component registration failed: " << e.what() << "\n";
        return 3;
    }

    engine::EngineOptions options;
    options.data_dir = data_dir;
    if (!profile.empty()) options.profile = profile;
    options.seed = seed;
    options.headless = true;
    engine::Engine engine(options);
    if (!engine.scenes().catalogue_ok()) {
        std::cerr << "barkhollow: " << engine.scenes().catalogue_error() << "\n";
        return 2;
    }
    runner::ScriptRunner runner(engine, std::cout, std::cerr);
    runner::add_input_commands(runner, engine);
    runner::add_physics_commands(runner, engine);
    runner::add_ui_commands(runner, engine);
    return runner.run(script == "-" ? std::cin : file);
}
