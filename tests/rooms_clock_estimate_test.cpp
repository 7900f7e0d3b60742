// The shared clock's estimate over a slow, jittery link, simulated: exchanges whose legs take
// 100 ms ± 20 ms each, seeded; the estimate must stay well inside the jitter, and an exchange
// held up on one side must not drag it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "rooms/client/clock_estimate.h"

namespace {

constexpr double kServerAhead = 1234.5;  // s: the server's clock minus the client's

// One ping and its pong: sent at `local`, `out` s to the server, `back` s to return.
void exchange(rooms::ClockEstimate& c, double local, double out, double back) {
    c.add(local, local + out + back, local + out + kServerAhead);
}

double error_of(const rooms::ClockEstimate& c, double local) {
    return std::abs(c.server_time(local) - (local + kServerAhead));
}

TEST(RoomsClockEstimate, OverAJitteryLinkTheEstimateStaysWellInsideTheJitter) {
    // As a client sees it a few seconds after joining: its quick pings and four slow ones.
    std::vector<double> errors;
    for (unsigned seed = 1; seed <= 400; ++seed) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> leg(0.080, 0.120);
        rooms::ClockEstimate c;
        double t = 0;
        for (int i = 0; i < 14; ++i, t += i < 10 ? 0.05 : 1.0) exchange(c, t, leg(rng), leg(rng));
        errors.push_back(error_of(c, t));
    }
    std::sort(errors.begin(), errors.end());
    // The quickest exchange alone is off by up to the whole jitter of a leg (20 ms); here it
    // gave a median of 2.7 ms and a worst of 12.3 ms.
    EXPECT_LT(errors[errors.size() / 2], 0.0025) << "median";
    EXPECT_LT(errors.back(), 0.010) << "worst of 400 seeds";
}

TEST(RoomsClockEstimate, AnExchangeHeldUpOnOneSideLeavesTheEstimateAlone) {
    rooms::ClockEstimate c;
    double t = 0;
    for (int i = 0; i < 6; ++i, t += 0.05) exchange(c, t, 0.1, 0.1);
    ASSERT_LT(error_of(c, t), 1e-9);
    // A pong read 80 ms late (the client was busy) and a ping queued 60 ms at the server.
    exchange(c, t, 0.1, 0.18);
    exchange(c, t + 0.05, 0.16, 0.1);
    EXPECT_LT(error_of(c, t + 0.1), 1e-9);
    EXPECT_NEAR(c.round_trip_ms(), 200, 40);
}

}  // namespace
