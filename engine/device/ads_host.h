// AdsHost: the native advertising layer as the engine reaches it: interstitial and rewarded
// ads with their outcome, and the banner. The silent host (the default) never shows one.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class AdResult { Unavailable, Closed, Rewarded, Failed };
using AdDone = std::function<void(AdResult)>;

class AdsHost {
  public:
    virtual ~AdsHost() = default;
    // `network` names the ad network (or the scene's ad object) asked; `done` runs once.
    virtual void show_interstitial(std::string_view network, AdDone done) = 0;
    virtual void show_rewarded(std::string_view network, AdDone done) = 0;
    virtual void show_banner(std::string_view network, bool visible) = 0;
};

// Answers every request at once with Unavailable and shows nothing.
class SilentAdsHost final : public AdsHost {
  public:
    void show_interstitial(std::string_view, AdDone done) override { answer(done); }
    void show_rewarded(std::string_view, AdDone done) override { answer(done); }
    void show_banner(std::string_view, bool) override {}

  private:
    static void answer(const AdDone& done) {
        if (done) done(AdResult::Unavailable);
    }
};

}  // namespace engine
