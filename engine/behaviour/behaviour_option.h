// Reading the `key=value` options of authored behaviour states and triggers ("seconds=2",
// "tags=Player,male"), with messages that say which option and why.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace behaviour_option {

// A finite number of at least `min`; false with `error` naming the option otherwise.
bool number(std::string_view key, std::string_view value, float min, float& out,
            std::string& error);
// "true" or "false".
bool flag(std::string_view key, std::string_view value, bool& out, std::string& error);
// Comma-separated, none empty ("Player,male").
bool names(std::string_view key, std::string_view value, std::vector<std::string>& out,
           std::string& error);
// The message for an option a kind does not take.
bool unknown(std::string_view what, std::string_view key, std::string& error);

}  // namespace behaviour_option

// `key=value` as authored text again, quoted whole when the value holds a blank.
std::string option_text(std::string_view key, std::string_view value);

}  // namespace engine
