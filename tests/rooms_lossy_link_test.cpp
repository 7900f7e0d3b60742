// The room service over a bad link: 10% of the UDP lost on arrival at each side and 100 ms
// (±20) of delay each way, made of network namespaces by tests/rooms_lossy_link.sh. The server
// and a near player sit on one side, a far player on the other, all in this process: each
// socket is made inside its side's namespace. Skipped where the link cannot be made.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

#include "rooms_harness.h"

namespace {

using namespace rooms;
using roomtest::Client;

std::string run(const std::string& command, int& status) {
    std::string out;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return status = -1, "cannot run " + command;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), int(buf.size()), p)) out += buf.data();
    status = pclose(p);
    return out;
}

// The link's namespaces for as long as the fixture lives; down in its destructor, and the
// script's watchdog takes them down should this process die first.
class LossyLink {
  public:
    LossyLink() {
        dir_ = "/tmp/bh_lossy_" + std::to_string(getpid());
        int status = 0;
        const std::string out = run(script_ + " up " + dir_ + " " + std::to_string(getpid()) + " 100 20 1", status);
        if (status != 0) {
            why_not_ = out.empty() ? "the link script failed" : out;
            return;
        }
        std::istringstream words(out);
        words >> server_ns_ >> client_ns_ >> server_ip_;
        up_ = !server_ip_.empty();
        if (!up_) why_not_ = "the link script said: " + out;
    }
    ~LossyLink() {
        int status = 0;
        run(script_ + " down " + dir_, status);
    }
    bool up() const { return up_; }
    const std::string& why_not() const { return why_not_; }
    const std::string& server_ns() const { return server_ns_; }
    const std::string& client_ns() const { return client_ns_; }
    const std::string& server_ip() const { return server_ip_; }

  private:
    std::string script_ = BH_SOURCE_DIR "/tests/rooms_lossy_link.sh";
    std::string dir_, server_ns_, client_ns_, server_ip_, why_not_;
    bool up_ = false;
};

// This thread inside a namespace until the scope ends: sockets made meanwhile stay there.
class InNamespace {
  public:
    explicit InNamespace(const std::string& name) {
        home_ = open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
        const int there = open(("/run/netns/" + name).c_str(), O_RDONLY | O_CLOEXEC);
        ok_ = home_ >= 0 && there >= 0 && setns(there, CLONE_NEWNET) == 0;
        if (there >= 0) close(there);
    }
    ~InNamespace() {
        if (ok_) setns(home_, CLONE_NEWNET);
        if (home_ >= 0) close(home_);
    }
    bool ok() const { return ok_; }

  private:
    int home_ = -1;
    bool ok_ = false;
};

double seconds_now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

TEST(RoomsLossyLink, OrderedCallsStreamsAndTheClockHoldOverLossAndDelay) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root for network namespaces";
    LossyLink link;
    if (!link.up()) GTEST_SKIP() << "no lossy link here: " << link.why_not();

    std::unique_ptr<roomtest::Server> server;
    Client near("near"), far("far");
    {
        InNamespace in(link.server_ns());
        ASSERT_TRUE(in.ok());
        server = std::make_unique<roomtest::Server>(ServerOptions{}, 4096, link.server_ip());
        ASSERT_TRUE(roomtest::connect(near, *server));
    }
    {
        InNamespace in(link.client_ns());
        ASSERT_TRUE(in.ok());
        // Its socket is made here, in the far namespace; it stays there when serviced outside.
        ASSERT_TRUE(far.room.connect(server->address(), "0.9"));
    }
    // Both are serviced all along: over the slow link these steps take seconds, and a client
    // left unserviced that long is timed out by the server.
    using rooms::ClientState;
    ASSERT_TRUE(roomtest::pump({&near, &far},
                               [&] { return far.room.state() == ClientState::in_lobby; }))
        << server->log_text();
    ASSERT_TRUE(roomtest::create(far, "lossy", 0, {}, {&near, &far}));
    ASSERT_TRUE(roomtest::join(near, "lossy", {&near, &far})) << server->log_text();
    far.room.spawn("pet", {0, 0, 0});
    ASSERT_TRUE(roomtest::pump({&near, &far}, [&] { return !near.room.objects().empty(); }));
    const uint32_t pet = near.room.objects().begin()->first;

    // The far player's pet streams a counter at the default ten a second; when each value was
    // written is kept to see how stale the near player's copy runs.
    const double interval = 0.1;
    std::vector<double> written;
    bool writing = true;
    far.room.on.serialize = [&] {
        if (writing) written.push_back(seconds_now());
        far.room.write_stream(pet, {int32_t(written.size())});
    };
    int32_t near_newest = 0;
    bool went_back = false;
    near.room.on.stream = [&](uint16_t, uint32_t object, const Values& v) {
        if (object != pet || v.empty()) return;
        const int32_t n = std::get<int32_t>(v[0]);
        went_back |= n < near_newest;
        near_newest = std::max(near_newest, n);
    };
    std::vector<int32_t> at_near, at_far;
    near.room.on.rpc = [&](const RpcCall& c) {
        if (c.method == "there") at_near.push_back(std::get<int32_t>(c.args.at(0)));
    };
    far.room.on.rpc = [&](const RpcCall& c) {
        if (c.method == "back") at_far.push_back(std::get<int32_t>(c.args.at(0)));
    };

    constexpr int32_t kCalls = 100;
    std::vector<double> staleness, clock_error;
    const double start = seconds_now();
    int32_t sent = 0;
    while (seconds_now() - start < 6.0) {
        const double t = seconds_now() - start;
        if (sent < kCalls && t >= 0.04 * sent) {
            ++sent;
            ASSERT_TRUE(far.room.rpc(pet, "there", RpcTarget::others, {sent}));
            ASSERT_TRUE(near.room.rpc(pet, "back", RpcTarget::others, {sent}));
            ASSERT_TRUE(far.room.set_player_properties({{"sent", sent}}));
        }
        writing = t < 5.0;  // then the last value again and again, as a pet at rest
        near.room.service();
        far.room.service();
        if (near_newest > 0 && writing && t > 1.0)
            staleness.push_back(seconds_now() - written[size_t(near_newest) - 1]);
        // By now the clock has had its quick pings and a few more over the slow link.
        if (t > 4.0) clock_error.push_back(std::abs(far.room.server_time() - server->now()));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(roomtest::pump({&near, &far}, [&] {
        const Player* p = near.room.player(far.room.local_actor());
        return at_near.size() >= size_t(kCalls) && at_far.size() >= size_t(kCalls) && p &&
               p->props.contains("sent") && p->props.at("sent") == Value(kCalls);
    })) << at_near.size() << " and " << at_far.size() << " calls arrived";

    std::vector<int32_t> want(kCalls);
    for (int32_t i = 0; i < kCalls; ++i) want[size_t(i)] = i + 1;
    EXPECT_EQ(at_near, want) << "far to near: every call once, in order";
    EXPECT_EQ(at_far, want) << "near to far: every call once, in order";

    EXPECT_FALSE(went_back) << "an older stream state after a newer one";
    EXPECT_EQ(near_newest, int32_t(written.size())) << "the state at rest reached the near player";
    // Sampled all along: beyond the link's own delay, the near copy is mostly within one send
    // interval of the newest written (a lost state costs one interval more until the next).
    const double median = percentile(staleness, 0.5), p90 = percentile(staleness, 0.9);
    std::printf("stream staleness: median %.0f ms, 90th %.0f ms; clock error max %.1f ms; round trip %d ms\n",
                median * 1000, p90 * 1000, percentile(clock_error, 1.0) * 1000, far.room.round_trip_ms());
    EXPECT_LE(median, 0.100 + interval) << "a link of 100 ms and one interval";
    EXPECT_LE(p90, 0.120 + 2 * interval);
    ASSERT_FALSE(clock_error.empty());
    EXPECT_LE(percentile(clock_error, 1.0), 0.020) << "the shared clock within 20 ms";
    EXPECT_GE(far.room.round_trip_ms(), 160) << "the link really is slow";
    EXPECT_TRUE(near.drops.empty() && far.drops.empty());
}

}  // namespace
