// Reading JSON that comes from outside (scene, template and catalogue files, runner values):
// nesting is bounded while parsing, numbers out of range are refused with their line and column,
// and field values are taken only when they fit what the engine stores.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/value.h"

namespace engine {

// Deeper than any file we write by far (scenes reach ~17), and shallow enough that every
// recursive walk over a parsed document (copies, dumps, the value reader) stays cheap on the stack.
inline constexpr std::size_t kMaxJsonDepth = 128;

// Where and why a text is not JSON we accept; line and column count from 1.
struct JsonProblem {
    std::size_t line = 0, column = 0;
    std::string reason;   // "not valid JSON", "the number 1e400 is out of range", ...
    bool syntax = false;  // a plain syntax error, as opposed to a number or a depth refused
};

// Parses `text` into `out`; false with the problem. Never throws for bad text.
bool read_json(std::string_view text, nlohmann::json& out, JsonProblem& problem);

// Parses a file's text; a problem reads "shown_name:LINE:COL: reason".
bool parse_json_text(const std::string& text, const std::string& shown_name, nlohmann::json& out,
                     std::string& error);

// A field value from JSON: null, bool, numbers, strings and arrays of them. False with the
// reason (and "[k]: " steps into lists) for objects, integers beyond the 64-bit range and
// numbers that do not fit a float.
bool json_to_value(const nlohmann::json& j, Value& out, std::string& error);

}  // namespace engine
