// The room tests' server and clients.
#include "rooms_harness.h"

#include <chrono>
#include <thread>

namespace roomtest {

// Port 0 lets the system pick a free port, which address() reads back from the running server, so
// several servers can run side by side. A failed start throws, so no test goes on with an empty
// server_.
Server::Server(rooms::ServerOptions options, int events_per_round, std::string bind, int round_us)
    : bind_(std::move(bind)) {
    rooms::EnetServerOptions o;
    o.events_per_round = events_per_round;
    o.round_us = round_us;
    // Copied rather than moved, because address() still builds its text from bind_ afterwards.
    o.bind = bind_;
    o.port = 0;
    o.core = std::move(options);
    if (o.core.templates.empty()) o.core.templates = {"pet", "CatMeal"};
    // The server logs from its own thread while a test reads, so lines_ is touched only under
    // mutex_. The callback holds `this`; server_ is the last member declared and so is destroyed
    // first, while the lines and the mutex still exist.
    o.core.log = [this](std::string_view line) {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(line);
    };
    std::string error;
    server_ = rooms::LocalServer::start(std::move(o), &error);
    if (!server_) throw std::runtime_error("no room server: " + error);
}

bool Server::logged(const std::string& part) const {
    std::lock_guard lock(mutex_);
    for (const std::string& l : lines_)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

std::string Server::log_text() const {
    std::lock_guard lock(mutex_);
    std::string out;
    for (const std::string& l : lines_) out += l + "\n";
    return out;
}

// The recorders are set before any connect, so nothing is missed. A test that assigns its own
// handler to room.on replaces the recorder, and that kind of event then no longer reaches events,
// drops or failures.
Client::Client(std::string name) {
    rooms::ClientOptions o;
    o.log = [](std::string_view) {};
    room.attach(host, std::move(o));
    room.set_player_name(std::move(name));
    auto& on = room.on;
    // has() compares whole strings, so this exact wording is what the tests wait for: "left 2"
    // does not match "left 2 kept".
    on.player_entered = [this](const rooms::Player& p) { events.push_back("entered " + std::to_string(p.actor)); };
    on.player_left = [this](const rooms::Player& p, bool kept) {
        events.push_back("left " + std::to_string(p.actor) + (kept ? " kept" : ""));
    };
    on.master_switched = [this](uint16_t m) { events.push_back("master " + std::to_string(m)); };
    on.rpc = [this](const rooms::RpcCall& c) {
        events.push_back("rpc " + c.method + " " + std::to_string(c.object) + " from " + std::to_string(c.sender));
    };
    on.spawned = [this](const rooms::NetObjectView& obj) {
        events.push_back("spawned " + std::to_string(obj.id) + " " + obj.template_name);
    };
    on.destroyed = [this](uint32_t id) { events.push_back("destroyed " + std::to_string(id)); };
    on.load_level = [this](const std::string& s) { events.push_back("load " + s); };
    on.disconnected = [this](const rooms::Disconnection& d) { drops.push_back(d); };
    on.connect_failed = [this](const rooms::Disconnection& d) { drops.push_back(d); };
    on.join_failed = [this](rooms::Operation op, rooms::Reason r, const std::string&) { failures.emplace_back(op, r); };
    on.refused = [this](rooms::Operation op, rooms::Reason r, const std::string&) { failures.emplace_back(op, r); };
}

bool Client::has(const std::string& event) const {
    for (const std::string& e : events)
        if (e == event) return true;
    return false;
}

// `done` is tested before the first service, so a condition that already holds returns true at
// once with no client serviced. Clients outside the list get no service here, and their callbacks
// wait.
bool pump(const std::vector<Client*>& clients, const std::function<bool()>& done) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        for (Client* c : clients) c->room.service();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool connect(Client& c, const Server& s, const std::string& version) {
    return c.room.connect(s.address(), version) &&
           pump({&c}, [&] { return c.room.state() == rooms::ClientState::in_lobby; });
}

// Only MapName is visible from the lobby; other props show after joining. A non-empty `serviced`
// must include `c`, or nothing here moves it into the room.
bool create(Client& c, const std::string& room, int32_t ttl_ms, rooms::Properties props,
            const std::vector<Client*>& serviced) {
    rooms::RoomOptions o;
    o.max_players = 5;
    o.player_ttl_ms = ttl_ms;
    o.props = std::move(props);
    o.lobby_keys = {"MapName"};
    return c.room.create_room(room, std::move(o)) &&
           pump(serviced.empty() ? std::vector<Client*>{&c} : serviced,
                [&] { return c.room.in_room(); });
}

bool join(Client& c, const std::string& room, const std::vector<Client*>& serviced) {
    return c.room.join_room(room) && pump(serviced.empty() ? std::vector<Client*>{&c} : serviced,
                                          [&] { return c.room.in_room(); });
}

}  // namespace roomtest
