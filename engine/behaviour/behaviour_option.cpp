// Option values of behaviour states and triggers.
#include "engine/behaviour/behaviour_option.h"

#include <cmath>

#include "engine/anim/anim_text.h"

namespace engine::behaviour_option {

// Reads option values from text and writes options back as key=value tokens. The readers set `out`
// only once the whole value is accepted; otherwise they return false with a message naming the
// option, and `out` keeps its earlier value.
bool number(std::string_view key, std::string_view value, float min, float& out,
            std::string& error) {
    float v = 0.0f;
    // NaN is not below any minimum, so it needs the finite test. The minimum itself is accepted.
    if (!AnimText::number(value, v) || !std::isfinite(v) || v < min) {
        error = "option " + std::string(key) + " wants a number of at least " +
                AnimText::format(min) + ", not \"" + std::string(value) + "\"";
        return false;
    }
    out = v;
    return true;
}

// Only the exact lowercase words pass.
bool flag(std::string_view key, std::string_view value, bool& out, std::string& error) {
    if (value != "true" && value != "false") {
        error = "option " + std::string(key) + " wants true or false, not \"" +
                std::string(value) + "\"";
        return false;
    }
    out = value == "true";
    return true;
}

bool names(std::string_view key, std::string_view value, std::vector<std::string>& out,
           std::string& error) {
    // Collected apart, so a bad name late in the list leaves `out` untouched.
    std::vector<std::string> list;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = value.find(',', start);
        // For the last name `comma` is npos, and substr cuts the oversized length at the end.
        // "a,b" gives "a", then "b"; "", "a," and "a,,b" fail on an empty name.
        const std::string_view one = value.substr(start, comma - start);
        if (one.empty()) {
            error = "option " + std::string(key) + " has an empty name in \"" +
                    std::string(value) + "\"";
            return false;
        }
        list.emplace_back(one);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    out = std::move(list);
    return true;
}

// Returns false in every case, so a caller can return the call directly.
bool unknown(std::string_view what, std::string_view key, std::string& error) {
    error = std::string(what) + " has no option \"" + std::string(key) + "\"";
    return false;
}

}  // namespace engine::behaviour_option

namespace engine {

// Quotes go round the whole token, not just the value: key "k" with value "a b" gives "k=a b"
// inside one pair.
std::string option_text(std::string_view key, std::string_view value) {
    std::string token = std::string(key) + "=" + std::string(value);
    if (value.find_first_of(" \t") != std::string_view::npos) return "\"" + token + "\"";
    return token;
}

}  // namespace engine
