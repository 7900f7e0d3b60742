// The console's buffer (a bounded ring of the latest lines, echoed to stderr) and the
// per-thread choice of the engine log that unaddressed lines go to.
#include "engine/core/log.h"

#include <cstdio>
#include <deque>
#include <mutex>

#include "engine/core/log_buffer.h"

namespace engine {
namespace {

constexpr std::size_t kKeepLines = 20000;

// The console is the process's one output, like stderr itself: engines on other threads
// write to it too, hence the lock.
struct Console {
    std::mutex mutex;
    std::deque<std::string> lines;
    std::size_t first_seq = 0;  // sequence number of lines.front()
    bool echo = true;
};

Console& console() {
    static Console c;
    return c;
}

// The engine whose code runs now on this thread; a scope, restored as each engine call returns.
thread_local LogBuffer* t_current = nullptr;

}  // namespace

void Log::write(std::string_view line) {
    if (t_current)
        t_current->write(line);
    else
        to_console(line);
}

void Log::to_console(std::string_view line) {
    Console& c = console();
    std::lock_guard lock(c.mutex);
    if (c.echo) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    c.lines.emplace_back(line);
    if (c.lines.size() > kKeepLines) {
        c.lines.pop_front();
        ++c.first_seq;
    }
}

void Log::set_echo(bool on) {
    Console& c = console();
    std::lock_guard lock(c.mutex);
    c.echo = on;
}

std::size_t Log::count() {
    Console& c = console();
    std::lock_guard lock(c.mutex);
    return c.first_seq + c.lines.size();
}

std::vector<std::string> Log::since(std::size_t first) {
    Console& c = console();
    std::lock_guard lock(c.mutex);
    std::vector<std::string> out;
    std::size_t begin = first < c.first_seq ? 0 : first - c.first_seq;
    for (std::size_t i = begin; i < c.lines.size(); ++i)
        out.push_back(c.lines[i]);
    return out;
}

void Log::clear() {
    Console& c = console();
    std::lock_guard lock(c.mutex);
    c.first_seq += c.lines.size();
    c.lines.clear();
}

Log::Scope::Scope(LogBuffer& log) : previous_(t_current) {
    t_current = &log;
}

Log::Scope::~Scope() {
    t_current = previous_;
}

}  // namespace engine
