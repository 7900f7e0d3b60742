// The runner's words and numbers: how a command line is cut into words and how its numbers and
// answers are read and written. Every command group parses through these, so a blank or a
// fraction means the same to all of them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

// Without leading and trailing blanks (spaces, tabs, the \r of a CRLF file).
std::string_view trim(std::string_view s);
// The first word; `rest` keeps everything after the blanks that follow it.
std::string_view first_word(std::string_view s, std::string_view& rest);
// Every blank-separated word.
std::vector<std::string_view> words(std::string_view s);
// `s` cut at its last blank (key names may hold blanks: "left shift down"); false when there
// is no blank or either side is empty.
bool split_last(std::string_view s, std::string_view& head, std::string_view& last);
// The line without its comment: "#" at the start, or standing alone as a word ("load a  # note");
// "#Player" right after a command is a tag target, not a comment.
std::string_view strip_comment(std::string_view line);

bool parse_int(std::string_view s, int64_t& out);
// A number of seconds: decimal ("0.25") or a fraction ("1/60"); finite.
bool parse_seconds(std::string_view s, double& out);
// A finite float, a leading '+' allowed.
bool parse_float(std::string_view s, float& out);

// The shortest text that reads back as the same float ("null" when not finite).
std::string float_text(double d);
// A JSON string; broken UTF-8 prints replaced instead of stopping the script.
std::string json_text(std::string_view s);

}  // namespace runner
