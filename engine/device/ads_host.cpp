// The silent and the logging ad layers, and how a call reads in a log.
#include "engine/device/ads_host.h"

#include "engine/core/log.h"

namespace engine {

std::string_view ad_result_name(AdResult r) {
    // There is no default case, so compilers can warn when a new enumerator is not handled; the
    // return below catches values outside the enum.
    switch (r) {
        case AdResult::Unavailable:
            return "unavailable";
        case AdResult::Closed:
            return "closed";
        case AdResult::Rewarded:
            return "rewarded";
        case AdResult::Skipped:
            return "skipped";
    }
    return "unknown";
}

std::string describe_ad_call(std::string_view method, const std::vector<std::string>& args) {
    // For example, method "show" with arguments "a" and "b" reads: show "a" "b".
    std::string s(method);
    for (const std::string& a : args)
        s += " \"" + a + "\"";
    return s;
}

void LoggingAdsHost::call(std::string_view method, const std::vector<std::string>& args,
                          AdDone done) {
    // Written before `done` runs, so lines logged by the callback follow the call that caused
    // them.
    Log::write("ads: " + describe_ad_call(method, args));
    if (done) done(AdResult::Unavailable);
}

}  // namespace engine
