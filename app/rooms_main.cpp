// barkhollow-rooms: the room service's server on ENet, one single-threaded event loop.
#include <CLI/CLI.hpp>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "rooms/server/enet_server.h"
#include "rooms/server/template_names.h"

namespace {
// Turns the command line into EnetServerOptions, sets up logging and the template names, then runs
// an EnetServer until a signal stops it. The options are parsed straight into the struct the
// server is built from. A log file, template folder or server that fails to open ends main with 1
// and a line on stderr. The signal handler only sets g_stop, which run is given, so no other work
// is done inside the handler.
std::atomic<bool> g_stop{false};
void on_signal(int) { g_stop = true; }
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"The Barkhollow room server: lobby, rooms, properties, calls, streams, objects"};
    rooms::EnetServerOptions o;
    std::string log_path;
    std::string templates = std::string(BH_DATA_DIR) + "/templates";
    app.add_option("--port", o.port, "UDP port to listen on (0: any free one)")->capture_default_str();
    app.add_option("--bind", o.bind, "address to listen on")->capture_default_str();
    app.add_option("--max-rooms", o.core.max_rooms, "rooms open at once, over all game versions")->capture_default_str();
    app.add_option("--max-clients", o.core.max_clients, "clients connected at once")->capture_default_str();
    app.add_option("--log", log_path, "also append the log to this file");
    app.add_option("--templates", templates,
                   "folder whose NAME.json files are the object templates clients may spawn; \"\": any name")
        ->capture_default_str();
    app.add_option("--max-message", o.core.limits.max_message_bytes, "largest message a client may send, bytes")
        ->capture_default_str();
    // The macro returns from main by itself on a bad option, and also after printing --help.
    CLI11_PARSE(app, argc, argv);

    std::ofstream log_file;
    if (!log_path.empty()) {
        log_file.open(log_path, std::ios::app);
        if (!log_file) {
            std::cerr << "barkhollow-rooms: cannot write the log file " << log_path << "\n";
            return 1;
        }
    }
    // The lambda holds log_file by reference. That file is declared before the server, so it is
    // destroyed after it and the server can log to its end.
    o.core.log = [&](std::string_view line) {
        char stamp[32];
        const std::time_t t = std::time(nullptr);
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&t));
        std::cerr << stamp << " " << line << "\n";
        // std::endl flushes each line, so the file is complete up to the last line even if the
        // process dies.
        if (log_file) log_file << stamp << " " << line << std::endl;
    };
    if (!templates.empty()) {
        std::string error;
        if (!rooms::read_template_names(templates, o.core.templates, error)) {
            std::cerr << "barkhollow-rooms: " << error << "\n";
            return 1;
        }
    }

    // The options are moved away here, so o must be complete before this line and not be read
    // after it.
    rooms::EnetServer server(std::move(o));
    if (!server.ok()) {
        std::cerr << "barkhollow-rooms: " << server.error() << "\n";
        return 1;
    }
    std::signal(SIGINT, on_signal);
    std::signal(SIGTERM, on_signal);
    server.run(g_stop);
    return 0;
}
