// AdsHost: the native advertising layer as the engine reaches it. The game calls one of the
// layer's methods by name with text arguments and goes on at once; whatever the call showed
// answers once, when it is over. The silent host (the default) shows nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AdResult {
    Unavailable,  // nothing shown: no such method, no ad, another one showing
    Closed,       // shown and closed (an interstitial, a banner, a page)
    Rewarded,     // a rewarded ad watched to its end: the game pays
    Skipped,      // a rewarded ad left before its end: nothing paid
};
using AdDone = std::function<void(AdResult)>;
std::string_view ad_result_name(AdResult r);  // "rewarded", "skipped"...

class AdsHost {
  public:
    virtual ~AdsHost() = default;
    // Never fails visibly: a method the layer lacks is dropped and answered Unavailable.
    // `done` (may be empty) runs exactly once, possibly before this returns.
    virtual void call(std::string_view method, const std::vector<std::string>& args,
                      AdDone done) = 0;
};

// Answers every call at once with Unavailable and shows nothing.
class SilentAdsHost final : public AdsHost {
  public:
    void call(std::string_view, const std::vector<std::string>&, AdDone done) override {
        if (done) done(AdResult::Unavailable);
    }
};

// The ad layer of headless runs: every call becomes a line of the engine's log
// ("ads: METHOD ARG..."), answered Unavailable: nobody is there to watch.
class LoggingAdsHost final : public AdsHost {
  public:
    void call(std::string_view method, const std::vector<std::string>& args,
              AdDone done) override;
};

// One line naming a call, for logs: the method, then each argument in double quotes.
std::string describe_ad_call(std::string_view method, const std::vector<std::string>& args);

}  // namespace engine
