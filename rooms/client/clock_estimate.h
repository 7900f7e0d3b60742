// ClockEstimate: the server's clock as this client sees it, from ping and pong pairs: the
// offsets of the quickest recent exchanges (the least queueing in them), and a smoothed round
// trip.
#pragma once

#include <array>
#include <cstddef>

namespace rooms {

class ClockEstimate {
  public:
    // A pong: sent at local `sent`, back at local `received`, the server's clock `server`.
    void add(double sent, double received, double server);
    // A first guess before any pong, from a message that carries the server's time.
    void seed(double local, double server);
    bool known() const { return count_ > 0 || seeded_; }
    double server_time(double local) const { return local + offset_; }
    // Milliseconds; 0 before the first pong.
    int round_trip_ms() const { return int(rtt_ * 1000 + 0.5); }

    // Seconds: exchanges whose round trip is within this of the quickest's count with it.
    static constexpr double kNearQuickest = 0.010;

  private:
    struct Sample {
        double rtt, offset;
    };
    std::array<Sample, 16> samples_{};
    size_t count_ = 0, next_ = 0;
    double offset_ = 0, rtt_ = 0;
    bool seeded_ = false;
};

}  // namespace rooms
