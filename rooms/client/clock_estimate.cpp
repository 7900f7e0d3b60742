// The shared clock's estimate.
#include "rooms/client/clock_estimate.h"

namespace rooms {

void ClockEstimate::seed(double local, double server) {
    if (count_ > 0) return;
    offset_ = server - local;
    seeded_ = true;
}

void ClockEstimate::add(double sent, double received, double server) {
    const double rtt = received - sent;
    if (rtt < 0) return;
    samples_[next_] = {rtt, server - (sent + received) / 2};
    next_ = (next_ + 1) % samples_.size();
    if (count_ < samples_.size()) ++count_;
    const Sample* best = &samples_[0];
    for (size_t i = 1; i < count_; ++i)
        if (samples_[i].rtt < best->rtt) best = &samples_[i];
    // The quickest exchanges had the least queueing, but each still splits its round trip
    // unevenly by chance: the mean over those nearly as quick halves the worst of that.
    double sum = 0;
    int near = 0;
    for (size_t i = 0; i < count_; ++i)
        if (samples_[i].rtt <= best->rtt + kNearQuickest) {
            sum += samples_[i].offset;
            ++near;
        }
    offset_ = sum / near;
    rtt_ = count_ == 1 ? rtt : rtt_ * 0.8 + rtt * 0.2;
}

}  // namespace rooms
