// barkhollow-rooms-load: rooms of clients streaming state at a fixed rate through a room
// server, measured over a window after a warm-up; prints one JSON line.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "app/rooms_load_link.h"
#include "rooms/client/room_client.h"

namespace {

// Drives many room clients from a few threads and measures what the server passes on. Each thread
// takes its own Worker through connecting, creating rooms, joining and spawning, then reports
// ready and waits. Once every worker is ready or has failed, main sets a common start time and
// releases them; the counters are summed only after the threads are joined. Sent and received
// messages are both placed in the window by their sending time, so the delivered share compares
// the same messages. A single failed worker means no result line.
double seconds_now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Settings {
    std::string server;
    int rooms = 10, per_room = 5, threads = 4;
    double rate = 20, warmup = 3, seconds = 20;
    size_t size = 60;
    std::string prefix;  // room names of this run
};

// One thread's share of the rooms, and what it counted in the window.
struct Worker {
    struct Bot {
        rooms::RoomClient client;
        // 0 until this client's own spawned object has been seen; nothing is streamed before that.
        uint32_t object = 0;
    };
    // Declared before the bots so that the clients are destroyed first, while the LoadLinks their
    // links came from still exists.
    std::unique_ptr<loadtool::LoadLinks> links;
    std::vector<std::unique_ptr<Bot>> bots;
    // Room numbers of the whole run. The bots follow in blocks of per_room: with rooms {1, 5} and
    // 5 clients each, bots 0 to 4 belong to room 1 and bots 5 to 9 to room 5.
    std::vector<int> rooms;
    uint64_t sent = 0, received = 0;
    std::vector<double> pings;
    std::string failure;
    std::string last_refusal;
    // Set only when set-up succeeds; a worker that gives up fills `failure` instead, and main
    // waits for either.
    std::atomic<bool> ready{false};
};

// Services every bot until `done` holds or `limit` seconds pass.
bool pump(Worker& w, double limit, const std::function<bool()>& done) {
    const double end = seconds_now() + limit;
    // The condition is tested before the time limit, so one that already holds returns true
    // without any servicing. It runs every round and may act as well as test: callers use it to
    // repeat connects and joins.
    while (!done()) {
        if (seconds_now() > end) return false;
        w.links->poll();
        for (auto& b : w.bots) b->client.service();
        w.links->poll();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

void set_up_and_run(Worker& w, const Settings& s, const std::atomic<double>& start, const std::atomic<bool>& go) {
    rooms::ClientOptions quiet;
    quiet.log = [](std::string_view) {};
    quiet.send_rate = s.rate;
    quiet.poll_host = false;  // the shared host is polled once for all
    const size_t count = w.rooms.size() * size_t(s.per_room);
    w.links = std::make_unique<loadtool::LoadLinks>(count);
    if (!w.links->ok()) {
        w.failure = "cannot open a socket";
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        auto b = std::make_unique<Worker::Bot>();
        b->client.attach(w.links->make_link(), quiet);
        b->client.set_player_name("load " + std::to_string(i));
        // A refusal does not end the set-up by itself. The waits below try again or run out of
        // time, and then quote the latest reason in `failure`.
        b->client.on.join_failed = [&w](rooms::Operation, rooms::Reason, const std::string& why) { w.last_refusal = why; };
        b->client.on.refused = [&w](rooms::Operation, rooms::Reason, const std::string& why) { w.last_refusal = why; };
        b->client.connect(s.server, "load");
        w.bots.push_back(std::move(b));
    }
    auto all = [&](auto pred) {
        return std::all_of(w.bots.begin(), w.bots.end(), [&](auto& b) { return pred(*b); });
    };
    // An attempt that failed (a server still busy with an earlier run's goodbyes) is made again.
    if (!pump(w, 60, [&] {
            return all([&](Worker::Bot& b) {
                // The search stops at the first client not yet in the lobby, so a later one that
                // has dropped is connected again only when those before it are in.
                if (b.client.state() == rooms::ClientState::disconnected) b.client.connect(s.server, "load");
                return b.client.state() == rooms::ClientState::in_lobby;
            });
        })) {
        w.failure = "not every client connected";
        return;
    }
    // The first bot of each block creates the room, sized to be full once the rest of its block
    // has joined.
    for (size_t r = 0; r < w.rooms.size(); ++r) {
        rooms::RoomOptions o;
        o.max_players = uint8_t(s.per_room);
        w.bots[r * size_t(s.per_room)]->client.create_room(s.prefix + std::to_string(w.rooms[r]), o);
    }
    auto creator = [&](size_t i) { return i % size_t(s.per_room) == 0; };
    // The others are sent to join only after every creator is inside, since they need an existing
    // room to enter.
    if (!pump(w, 30, [&] {
            for (size_t i = 0; i < w.bots.size(); i += size_t(s.per_room))
                if (!w.bots[i]->client.in_room()) return false;
            return true;
        })) {
        // Creators back in the lobby are counted apart, which tells a creation that was turned
        // down from one still unanswered.
        size_t out = 0, lobby = 0;
        for (size_t i = 0; i < w.bots.size(); i += size_t(s.per_room)) {
            out += !w.bots[i]->client.in_room();
            lobby += w.bots[i]->client.state() == rooms::ClientState::in_lobby;
        }
        w.failure = std::to_string(out) + " rooms were not created, " + std::to_string(lobby) +
                    " creators back in the lobby (" + w.last_refusal + ")";
        return;
    }
    for (size_t i = 0; i < w.bots.size(); ++i)
        if (!creator(i)) w.bots[i]->client.join_room(s.prefix + std::to_string(w.rooms[i / size_t(s.per_room)]));
    // A join that came back refused (or never went) is asked again.
    auto room_of = [&](size_t i) { return s.prefix + std::to_string(w.rooms[i / size_t(s.per_room)]); };
    if (!pump(w, 60, [&] {
            bool in = true;
            for (size_t i = 0; i < w.bots.size(); ++i) {
                rooms::RoomClient& c = w.bots[i]->client;
                // The loop does not stop at the first client outside, so each round asks again for
                // every client waiting in the lobby.
                if (c.state() == rooms::ClientState::in_lobby) c.join_room(room_of(i));
                in &= c.in_room();
            }
            return in;
        })) {
        size_t out = 0;
        std::string states;
        for (auto& b : w.bots)
            if (!b->client.in_room()) ++out, states += std::string(" ") + rooms::state_name(b->client.state());
        w.failure = std::to_string(out) + " clients did not get into their rooms (" + w.last_refusal + "):" + states;
        return;
    }
    std::vector<uint32_t> requests;
    for (auto& b : w.bots) requests.push_back(b->client.spawn("pet", {}));
    if (!pump(w, 30, [&] {
            for (size_t i = 0; i < w.bots.size(); ++i) {
                Worker::Bot& b = *w.bots[i];
                // A client also sees the objects of the others in its room; owner and request
                // number together pick out the one it asked for.
                for (const auto& [id, o] : b.client.objects())
                    if (o.owner == b.client.local_actor() && o.request == requests[i]) b.object = id;
            }
            return std::all_of(w.bots.begin(), w.bots.end(), [](auto& b) { return b->object != 0; });
        })) {
        std::string states;
        for (auto& b : w.bots)
            if (!b->object)
                states += std::string(" ") + rooms::state_name(b->client.state()) + " seeing " +
                          std::to_string(b->client.objects().size()) + " objects";
        w.failure = "not every client's object was made (" + w.last_refusal + "):" + states;
        return;
    }
    // The payload: when it was sent, and padding to the message size asked for.
    const size_t overhead = 1 + 4 + 4 + 2 + 9 + 3;
    // At the default size of 60 the overhead of 23 leaves 37 bytes of padding. The comparison
    // keeps the unsigned subtraction from wrapping round.
    const std::string padding(s.size > overhead ? s.size - overhead : 0, 'x');
    for (auto& bp : w.bots) {
        Worker::Bot* b = bp.get();
        b->client.on.serialize = [&w, b, &padding, &start, &s] {
            if (!b->object) return;
            const double t = seconds_now();
            b->client.write_stream(b->object, {t, padding});
            const double from = start.load() + s.warmup;
            if (t >= from && t < from + s.seconds) ++w.sent;
        };
        b->client.on.stream = [&w, &start, &s](uint16_t, uint32_t, const rooms::Values& v) {
            // The first value is the sender's clock reading. It can be compared here because both
            // ends run in this process on the same steady clock.
            const double* t = v.empty() ? nullptr : std::get_if<double>(&v[0]);
            const double from = start.load() + s.warmup;
            // Judged by sending time, not arrival: in a window from 103 to 123, a message sent at
            // 122.99 and received at 123.02 counts on both sides.
            if (t && *t >= from && *t < from + s.seconds) ++w.received;
        };
        b->client.on.pong = [&w, &start, &s](double rtt) {
            const double t = seconds_now(), from = start.load() + s.warmup;
            // A pong is placed by its arrival, and its round trip is stored in milliseconds.
            if (t >= from && t < from + s.seconds) w.pings.push_back(rtt * 1000);
        };
    }
    w.ready = true;
    while (!go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Late deliveries of the window's last messages still count: a second's grace.
    const double end = start.load() + s.warmup + s.seconds + 1.0;
    while (seconds_now() < end) {
        w.links->poll();
        for (auto& b : w.bots) b->client.service();
        w.links->poll();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

// Kept apart from the set-up so that each early return there still reaches the goodbyes.
void run_worker(Worker& w, const Settings& s, const std::atomic<double>& start, const std::atomic<bool>& go) {
    set_up_and_run(w, s, start, go);
    // Goodbyes, also after a failed set-up, so the server does not hold the links until they
    // time out.
    for (auto& b : w.bots) b->client.disconnect();
    // The result is not used: after two seconds the thread ends whether or not all links have
    // closed.
    if (w.links) pump(w, 2, [&] {
        return std::all_of(w.bots.begin(), w.bots.end(),
                           [](auto& b) { return b->client.state() == rooms::ClientState::disconnected; });
    });
}

// Sorts the caller's vector in place and picks one element without interpolating: for 10 values
// and p = 0.5 that is index 5, the sixth smallest. An empty vector gives 0, and the index is held
// to the last element for p = 1.
double percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Load for a Barkhollow room server: rooms of clients streaming at a fixed rate"};
    Settings s;
    app.add_option("--server", s.server, "the room server, HOST:PORT")->required();
    app.add_option("--rooms", s.rooms, "rooms")->check(CLI::Range(1, 5000))->capture_default_str();
    app.add_option("--clients-per-room", s.per_room, "clients in each room")->check(CLI::Range(2, 32))->capture_default_str();
    app.add_option("--rate", s.rate, "stream messages a second per client")->check(CLI::Range(0.1, 1000.0))->capture_default_str();
    app.add_option("--size", s.size, "bytes of each stream message")->check(CLI::Range(24, 4000))->capture_default_str();
    app.add_option("--warmup", s.warmup, "seconds before the measured window")->check(CLI::NonNegativeNumber)->capture_default_str();
    app.add_option("--seconds", s.seconds, "seconds measured")->check(CLI::PositiveNumber)->capture_default_str();
    app.add_option("--threads", s.threads, "client threads of this process")->check(CLI::Range(1, 64))->capture_default_str();
    CLI11_PARSE(app, argc, argv);
    engine::Log::set_echo(false);
    // The clock in milliseconds, cut to its last five digits, makes it unlikely that runs close
    // together ask for the same room names.
    s.prefix = "load " + std::to_string(uint64_t(seconds_now() * 1000) % 100000) + " ";

    std::vector<std::unique_ptr<Worker>> workers;
    // No more workers than rooms, so none is idle and a room is never split between threads. Ten
    // rooms on four threads are dealt out as 0, 4, 8 to the first, 1, 5, 9 to the second, and so
    // on.
    for (int t = 0; t < std::min(s.threads, s.rooms); ++t) workers.push_back(std::make_unique<Worker>());
    for (int r = 0; r < s.rooms; ++r) workers[size_t(r) % workers.size()]->rooms.push_back(r);
    // A start this far off keeps everything outside the window until the real time is set.
    std::atomic<double> start{1e300};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (auto& w : workers) threads.emplace_back([&, wp = w.get()] { run_worker(*wp, s, start, go); });
    // Every worker set up (or given up), then the clock starts for all at once.
    while (!std::all_of(workers.begin(), workers.end(), [](auto& w) { return w->ready || !w->failure.empty(); }))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    start = seconds_now();
    // Must follow the store to `start`: a worker that sees `go` works out its end time at once,
    // and with the placeholder value it would practically never finish.
    go = true;
    for (auto& t : threads) t.join();

    uint64_t sent = 0, received = 0;
    std::vector<double> pings;
    for (auto& w : workers) {
        if (!w->failure.empty()) {
            std::cerr << "barkhollow-rooms-load: " << w->failure << "\n";
            return 1;
        }
        sent += w->sent;
        received += w->received;
        pings.insert(pings.end(), w->pings.begin(), w->pings.end());
    }
    // Each message should reach everyone in the room but its sender. By default 50 clients at 20 a
    // second for 20 seconds send 20000 messages, so 80000 deliveries are expected, or 4000 a
    // second.
    const double expected = double(sent) * double(s.per_room - 1);
    std::printf("{\"deliveries_per_s\": %.0f, \"ping_p50_ms\": %.2f, \"ping_p99_ms\": %.2f, "
                "\"delivered_share\": %.5f, \"clients\": %d}\n",
                double(received) / s.seconds, percentile(pings, 0.5), percentile(pings, 0.99),
                expected > 0 ? double(received) / expected : 0.0, s.rooms * s.per_room);
    return 0;
}
