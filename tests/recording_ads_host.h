// RecordingAdsHost: an ad layer for tests that writes down every call in order and keeps
// what it was asked to show open until the test answers it.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/device/ads_host.h"

namespace testkit {

class RecordingAdsHost final : public engine::AdsHost {
  public:
    // The call as "METHOD" or "METHOD \"ARG\"...".
    std::vector<std::string> calls;

    void call(std::string_view method, const std::vector<std::string>& args,
              engine::AdDone done) override {
        calls.push_back(engine::describe_ad_call(method, args));
        open_.push_back(std::move(done));
    }
    // Answers the oldest call not answered yet; false when none is left.
    bool answer(engine::AdResult r) {
        if (open_.empty()) return false;
        engine::AdDone done = std::move(open_.front());
        open_.pop_front();
        if (done) done(r);
        return true;
    }
    std::size_t open() const { return open_.size(); }

  private:
    std::deque<engine::AdDone> open_;
};

}  // namespace testkit
