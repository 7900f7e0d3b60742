// barkhollow: the game. It opens a window and plays the start scene (or --scene); with
// --screenshot it saves a picture after --after seconds and quits. With --headless it runs a
// script of runner commands against the real engine and scenes without any display.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include <CLI/CLI.hpp>

#include "app/runner/script_runner.h"
#include "app/windowed_game.h"
#include "engine/core/log.h"
#include "engine/device/ads_host.h"
#include "engine/device/desktop/desktop_device_host.h"
#include "engine/device/logging_device_host.h"
#include "engine/engine.h"
#include "engine/scene/scene_manager.h"
#include "game/ads/house_ads_host.h"
#include "game/register_types.h"

int main(int argc, char** argv) {
    CLI::App app{"Barkhollow: a puppy, a house, and a lot of mischief."};
    bool headless = false;
    std::string profile, script, data_dir = BH_DATA_DIR;
    uint64_t seed = 0x5eed;
    app::WindowedOptions win;
    int quality = -1;
    app.add_flag("--headless", headless, "run without a window (needs --script)");
    app.add_option("--scene", win.scene, "the scene to start in (default: the catalogue's start)");
    app.add_option("--screenshot", win.screenshot, "write a PNG of the window, then quit");
    app.add_option("--after", win.after, "seconds of game time before the screenshot")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--quality", quality, "picture quality level, 0 (fastest) to 5")
        ->check(CLI::Range(0, 5));
    app.add_flag("--fullscreen", win.fullscreen, "start full screen");
    app.add_option("--frame-stats", win.frame_stats, "write each frame's time (index ms) to FILE");
    app.add_option("--frame-time", win.frame_time,
                   "seconds of game time per frame, whatever real time passed (0: real time)")
        ->check(CLI::Range(0.0, 1.0));
    app.add_option("--profile", profile, "the profile database (default: the user's data folder)");
    app.add_option("--seed", seed, "seed of the game's random generator");
    app.add_option("--script", script, "runner commands to execute, '-' for standard input");
    app.add_option("--data", data_dir, "the folder with catalogue.json, scenes and templates");
    CLI11_PARSE(app, argc, argv);

    if (headless && (!win.screenshot.empty() || !win.scene.empty() || win.fullscreen)) {
        std::cerr << "barkhollow: --scene, --screenshot and --fullscreen need the window; "
                     "headless scripts load scenes themselves\n";
        return 1;
    }
    if (headless && script.empty()) {
        std::cerr << "barkhollow: --headless needs --script FILE (or - for standard input)\n";
        return 1;
    }
    std::ifstream file;
    if (headless && script != "-") {
        file.open(script);
        if (!file) {
            std::cerr << "barkhollow: cannot open the script " << script << "\n";
            return 1;
        }
    }

    // A data folder that is not there fails here, before the engine reads (and logs) it.
    if (std::error_code ec; !std::filesystem::is_directory(data_dir, ec)) {
        std::cerr << "barkhollow: --data " << data_dir << ": no such folder\n";
        return 2;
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
    options.headless = headless;
    if (!headless) options.max_frame_seconds = 0.1;
    // The window asks the desktop; a headless run only writes down what it was asked.
    engine::DesktopDeviceHost desktop;
    engine::LoggingDeviceHost logging;
    options.device = headless ? static_cast<engine::DeviceHost*>(&logging) : &desktop;
    // The same for the ad layer: our own cards in the window, lines of the log headless.
    game::HouseAdsHost house_ads;
    engine::LoggingAdsHost logged_ads;
    options.ads = headless ? static_cast<engine::AdsHost*>(&logged_ads) : &house_ads;
    const std::size_t log_before = engine::Log::count();
    engine::Engine engine(options);
    desktop.attach(engine);
    house_ads.attach(engine);
    if (!engine.scenes().catalogue_ok()) {
        // The engine's log has said it already when it echoes to stderr: once is enough.
        const std::string& why = engine.scenes().catalogue_error();
        const auto lines = engine::Log::since(log_before);
        if (std::find(lines.begin(), lines.end(), why) == lines.end())
            std::cerr << "barkhollow: " << why << "\n";
        return 2;
    }
    if (quality >= 0) engine.quality().set_level(quality);
    if (!headless) {
        // The scene is an option like the others: a wrong name fails before any window opens.
        if (win.scene.empty()) win.scene = engine.scenes().start_scene();
        if (!engine.scenes().has_scene(win.scene)) {
            std::cerr << "barkhollow: no scene called \"" << win.scene << "\" in the catalogue\n";
            return 2;
        }
        return app::run_windowed(engine, win);
    }
    runner::ScriptRunner runner(engine, std::cout, std::cerr);
    return runner.run(script == "-" ? std::cin : file);
}
