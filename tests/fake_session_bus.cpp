// The private daemon (started with posix_spawn, its address read from a pipe) and the fake
// services' answers, on sd-bus.
#include "fake_session_bus.h"

#include <fnmatch.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <systemd/sd-bus.h>

// Runs a private message bus for a test and plays the desktop services on it. The constructor
// writes a configuration, spawns the daemon with this environment and reads its address; on
// failure it leaves a reason in `why_not_`. `serve` then connects, takes the service names and
// hands the connection to a thread, where each method call is recorded and answered by `handle`.
// The recorded calls and the units are shared with the test's thread under `mutex_`. Destruction
// ends the thread before the daemon.
extern char** environ;

namespace testkit {

namespace {

// Every basic value of the message from where it stands, containers walked into.
void collect(sd_bus_message* m, std::vector<std::string>& out) {
    // Ends when peek reports 0, the end of the message or of the container entered, or an error.
    // That is what brings a nested call back to its parent.
    for (;;) {
        char type = 0;
        const char* contents = nullptr;
        if (sd_bus_message_peek_type(m, &type, &contents) <= 0) return;
        // Array, struct, variant and dict entry. Only the values inside are kept: a dictionary
        // holding "urgency" with the byte 1 gives "urgency", "1", and an empty array adds nothing,
        // so later positions depend on what came before.
        if (type == 'a' || type == 'r' || type == 'v' || type == 'e') {
            if (sd_bus_message_enter_container(m, type, contents) < 0) return;
            collect(m, out);
            sd_bus_message_exit_container(m);
            continue;
        }
        union {
            const char* s;
            int32_t i;
            uint32_t u;
            int64_t x;
            uint64_t t;
            int b;
            uint8_t y;
            double d;
        } v{};
        if (sd_bus_message_read_basic(m, type, &v) < 0) return;
        switch (type) {
            // The string belongs to the message, so it is copied here.
            case 's': case 'o': case 'g': out.emplace_back(v.s); break;
            case 'i': out.push_back(std::to_string(v.i)); break;
            case 'u': out.push_back(std::to_string(v.u)); break;
            case 'x': out.push_back(std::to_string(v.x)); break;
            case 't': out.push_back(std::to_string(v.t)); break;
            case 'b': out.push_back(std::to_string(v.b)); break;
            case 'y': out.push_back(std::to_string(v.y)); break;
            case 'd': out.push_back(std::to_string(v.d)); break;
            // Other basic types still take a place, which keeps the order of the values intact.
            default: out.push_back("?"); break;
        }
    }
}

// sd-bus takes a plain function and a pointer, so this leads back to the object given to
// `sd_bus_add_fallback`.
int on_message(sd_bus_message* m, void* self, sd_bus_error*) {
    return static_cast<FakeSessionBus*>(self)->handle(m);
}

}  // namespace

FakeSessionBus::FakeSessionBus() {
    const char* daemon = "/usr/bin/dbus-daemon";
    if (!std::filesystem::exists(daemon)) {
        why_not_ = "dbus-daemon is not installed";
        return;
    }
    // Its own configuration: no service files, so nothing real is ever started on it.
    const std::string config = (dir_.dir() / "bus.conf").string();
    const std::string dir = dir_.dir().string();
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the daemon reads it.
    std::ofstream(config)
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig>\n  <type>session</type>\n  <listen>unix:dir="
        << dir << "</listen>\n  <auth>EXTERNAL</auth>\n  <servicedir>" << dir
        << "</servicedir>\n  <policy context=\"default\">\n"
           "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
           "    <allow eavesdrop=\"true\"/>\n    <allow own=\"*\"/>\n  </policy>\n</busconfig>\n";
    const std::string config_arg = "--config-file=" + config;
    int fds[2];
    if (pipe(fds) != 0) {
        why_not_ = std::strerror(errno);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The daemon's standard output becomes the pipe, where `--print-address` writes. With
    // `--nofork` the spawned process remains the daemon itself, so `daemon_` is the right one to
    // signal and wait for.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    char* argv[] = {const_cast<char*>(daemon), const_cast<char*>(config_arg.c_str()),
                    const_cast<char*>("--nofork"), const_cast<char*>("--nopidfile"),
                    const_cast<char*>("--print-address"), nullptr};
    const int r = posix_spawn(&daemon_, daemon, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or the read below would wait forever if the daemon quit
    // without printing.
    close(fds[1]);
    if (r != 0) {
        // posix_spawn returns its error instead of setting errno. The pid is put back to -1 so the
        // destructor signals nothing.
        daemon_ = -1;
        close(fds[0]);
        why_not_ = std::strerror(r);
        return;
    }
    std::string line;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        line += c;
    close(fds[0]);
    if (line.empty()) why_not_ = "dbus-daemon printed no address";
    address_ = line;
}

FakeSessionBus::~FakeSessionBus() {
    // The thread goes first, so it closes its connection while the daemon still runs. waitpid then
    // collects the ended process.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (daemon_ > 0) {
        kill(daemon_, SIGTERM);
        waitpid(daemon_, nullptr, 0);
    }
}

bool FakeSessionBus::serve(bool notifications, bool manager, const std::set<std::string>& units) {
    // No lock is needed, as the bus thread starts only at the end.
    units_ = units;
    sd_bus* bus = nullptr;
    if (sd_bus_new(&bus) < 0) return false;
    if (sd_bus_set_address(bus, address_.c_str()) < 0 || sd_bus_set_bus_client(bus, 1) < 0 ||
        sd_bus_start(bus) < 0) {
        sd_bus_unref(bus);
        return false;
    }
    bool ok = true;
    // These requests wait for the bus to answer, so once `serve` returns true a client finds the
    // names taken.
    if (notifications) ok = ok && sd_bus_request_name(bus, "org.freedesktop.Notifications", 0) >= 0;
    if (manager) ok = ok && sd_bus_request_name(bus, "org.freedesktop.systemd1", 0) >= 0;
    // A fallback at the root receives calls for every object path.
    ok = ok && sd_bus_add_fallback(bus, nullptr, "/", on_message, this) >= 0;
    if (!ok) {
        sd_bus_flush_close_unref(bus);
        return false;
    }
    // From here the connection belongs to the thread, which also closes it; sd-bus connections
    // must not be used from two threads at once.
    thread_ = std::thread([this, bus] { loop(bus); });
    return true;
}

void FakeSessionBus::loop(void* b) {
    auto* bus = static_cast<sd_bus*>(b);
    while (!stop_) {
        const int r = sd_bus_process(bus, nullptr);
        // A positive result means something was handled and more may be queued, so it only waits
        // when idle. The wait is at most 50,000 microseconds, so `stop_` is noticed within about
        // 50 ms.
        if (r > 0) continue;
        if (r < 0) break;
        sd_bus_wait(bus, 50'000);
    }
    sd_bus_flush_close_unref(bus);
}

int FakeSessionBus::handle(void* msg) {
    auto* m = static_cast<sd_bus_message*>(msg);
    FakeSessionBus* self = this;
    if (!sd_bus_message_is_method_call(m, nullptr, nullptr)) return 0;
    Call call;
    call.member = sd_bus_message_get_member(m);
    collect(m, call.values);
    // Held until the reply is made. The call is recorded before its answer goes out, so a test
    // that has received the answer will find it in `calls()`.
    std::lock_guard lock(self->mutex_);
    self->calls_.push_back(call);
    const std::string& member = call.member;
    if (member == "Notify") return sd_bus_reply_method_return(m, "u", 7u);
    if (member == "StartTransientUnit" && !call.values.empty()) {
        self->units_.insert(call.values[0]);
        return sd_bus_reply_method_return(m, "o", "/org/freedesktop/systemd1/job/1");
    }
    if (member == "StopUnit" && !call.values.empty()) {
        self->units_.erase(call.values[0]);
        return sd_bus_reply_method_return(m, "o", "/org/freedesktop/systemd1/job/2");
    }
    if (member == "ListUnitsByPatterns") {
        sd_bus_message* reply = nullptr;
        sd_bus_message_new_method_return(m, &reply);
        sd_bus_message_open_container(reply, 'a', "(ssssssouso)");
        // The values are flattened, states first and patterns after, so the last one is the last
        // pattern: no states and "pet-*" give just "pet-*".
        const std::string pattern = call.values.empty() ? "*" : call.values.back();
        for (const std::string& u : self->units_)
            if (fnmatch(pattern.c_str(), u.c_str(), 0) == 0)
                sd_bus_message_append(reply, "(ssssssouso)", u.c_str(), "", "loaded", "active",
                                      "waiting", "", "/unit", 0u, "", "/");
        sd_bus_message_close_container(reply);
        // With no bus given, the reply goes out on the connection its message came from.
        const int r = sd_bus_send(nullptr, reply, nullptr);
        sd_bus_message_unref(reply);
        return r;
    }
    // Also reached by a start or stop call that carried no values.
    return sd_bus_reply_method_errorf(m, "org.freedesktop.DBus.Error.UnknownMethod", "no %s",
                                      member.c_str());
}

std::vector<FakeSessionBus::Call> FakeSessionBus::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<FakeSessionBus::Call> FakeSessionBus::calls(const std::string& member) const {
    std::vector<Call> out;
    // `calls()` takes and releases the lock itself. The mutex is not recursive, so it must not be
    // held here.
    for (const Call& c : calls())
        if (c.member == member) out.push_back(c);
    return out;
}

std::set<std::string> FakeSessionBus::units() const {
    std::lock_guard lock(mutex_);
    return units_;
}

}  // namespace testkit
