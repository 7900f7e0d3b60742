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
#include "engine/device/enet_network_host.h"
#include "engine/device/logging_device_host.h"
#include "engine/engine.h"
#include "engine/scene/scene_manager.h"
#include "game/ads/house_ads_host.h"
#include "game/register_types.h"
#include "rooms/server/local_server.h"
#include "rooms/server/template_names.h"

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
    std::string rooms_server;
    uint16_t rooms_port = 40700;
    app.add_option("--rooms-server", rooms_server,
                   "the room service as HOST:PORT (default: the game serves rooms itself on loopback)");
    app.add_option("--rooms-port", rooms_port,
                   "the port of the game's own room service when there is no --rooms-server (0: any free one)")
        ->capture_default_str();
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
    // The room service: the one named, else the game's own, started when it first connects.
    std::unique_ptr<rooms::LocalServer> own_rooms;
    engine::EnetHostOptions net_options;
    net_options.address = rooms_server;
    net_options.start_local_server = [&]() -> std::string {
        rooms::EnetServerOptions so;
        so.bind = "127.0.0.1";
        so.port = rooms_port;
        std::string error;
        if (!rooms::read_template_names(std::filesystem::path(data_dir) / "templates", so.core.templates, error))
            engine::Log::write("rooms: " + error + "; any template name is let through");
        so.core.log = [](std::string_view line) { engine::Log::to_console("[rooms] " + std::string(line)); };
        own_rooms = rooms::LocalServer::start(so, &error);
        if (!own_rooms && rooms_port != 0) {
            engine::Log::write("rooms: " + error + "; serving on another port");
            so.port = 0;
            own_rooms = rooms::LocalServer::start(so, &error);
        }
        if (!own_rooms) {
            engine::Log::write("rooms: no room service: " + error);
            return "";
        }
        engine::Log::write("rooms: serving on " + own_rooms->address() + " (others join with --rooms-server)");
        return own_rooms->address();
    };
    engine::EnetNetworkHost net(net_options);
    if (!headless) options.network = &net;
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
