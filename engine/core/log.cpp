// The engine log's buffer: a bounded ring of the latest lines, echoed to stderr.
#include "engine/core/log.h"

#include <cstdio>
#include <deque>

namespace engine {
namespace {

constexpr std::size_t kKeepLines = 20000;

struct LogState {
    std::deque<std::string> lines;
    std::size_t first_seq = 0;  // sequence number of lines.front()
    bool echo = true;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void Log::write(std::string_view line) {
    LogState& s = state();
    if (s.echo) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    s.lines.emplace_back(line);
    if (s.lines.size() > kKeepLines) {
        s.lines.pop_front();
        ++s.first_seq;
    }
}

void Log::set_echo(bool on) {
    state().echo = on;
}

std::size_t Log::count() {
    const LogState& s = state();
    return s.first_seq + s.lines.size();
}

std::vector<std::string> Log::since(std::size_t first) {
    const LogState& s = state();
    std::vector<std::string> out;
    std::size_t begin = first < s.first_seq ? 0 : first - s.first_seq;
    for (std::size_t i = begin; i < s.lines.size(); ++i)
        out.push_back(s.lines[i]);
    return out;
}

void Log::clear() {
    LogState& s = state();
    s.first_seq += s.lines.size();
    s.lines.clear();
}

}  // namespace engine
