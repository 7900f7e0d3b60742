// Cutting command lines into words and reading and writing their numbers.
#include "app/runner/command_text.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace runner {

namespace {
// Cuts script lines into words and converts numbers from and to text. The views handed back point
// into the caller's text, so they are valid only as long as it is. The parsers accept a number
// only when it uses up the whole text, while float_text and json_text go the other way and return
// strings of their own.
bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}
}  // namespace

std::string_view trim(std::string_view s) {
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// " key  w down" gives the word "key" and the rest "w down"; a single word leaves the rest empty.
std::string_view first_word(std::string_view s, std::string_view& rest) {
    s = trim(s);
    std::size_t end = s.find_first_of(" \t");
    std::string_view word = s.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : trim(s.substr(end));
    return word;
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    for (std::size_t at = 0;;) {
        at = s.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos) break;
        std::size_t end = s.find_first_of(" \t\r", at);
        out.push_back(s.substr(at, end == std::string_view::npos ? end : end - at));
        if (end == std::string_view::npos) break;
        at = end;
    }
    return out;
}

bool split_last(std::string_view s, std::string_view& head, std::string_view& last) {
    s = trim(s);
    std::size_t at = s.find_last_of(" \t");
    if (at == std::string_view::npos) return false;
    head = trim(s.substr(0, at));
    last = s.substr(at + 1);
    return !head.empty() && !last.empty();
}

std::string_view strip_comment(std::string_view line) {
    std::string_view t = trim(line);
    if (!t.empty() && t.front() == '#') return {};
    // Starts at 1 because the character before is looked at. "load a # note" has its # at index 7
    // between blanks, so "load a " is returned, trailing blank included.
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i] != '#' || (line[i - 1] != ' ' && line[i - 1] != '\t')) continue;
        if (i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t')
            return line.substr(0, i);
    }
    return line;
}

bool parse_int(std::string_view s, int64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars stops at the first character that does not fit, so "12x" is caught by the pointer
    // test and an overflow by ec.
    return ec == std::errc() && p == s.data() + s.size();
}

bool parse_seconds(std::string_view s, double& out) {
    // The cut is at the first slash and both sides are parsed by this same function, so "1/2/4"
    // means 1/(2/4), which is 2.
    std::size_t slash = s.find('/');
    if (slash != std::string_view::npos) {
        double a, b;
        if (!parse_seconds(s.substr(0, slash), a) || !parse_seconds(s.substr(slash + 1), b) ||
            b == 0)
            return false;
        out = a / b;
        return std::isfinite(out);
    }
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

bool parse_float(std::string_view s, float& out) {
    // from_chars refuses a leading plus, so one is taken off first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

std::string float_text(double d) {
    // Fields are single precision: print the shortest text that reads back as the same float.
    float f = float(d);
    if (!std::isfinite(f)) return "null";
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, f);
    std::string s(buf, p);
    // to_chars writes 3 as "3", which becomes "3.0"; "1e+20" already shows it is a float and
    // stays.
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

std::string json_text(std::string_view s) {
    return nlohmann::json(std::string(s))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace runner
