// The engine log: diagnostic lines of the engine and the game, without levels.
// Every line goes to stderr (unless echo is off) and to a buffer that tests and the runner read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
  public:
    // Writes one line (a trailing newline is not needed and not added to the buffer).
    static void write(std::string_view line);
    // Whether lines are echoed to stderr; on by default. Benchmarks switch it off.
    static void set_echo(bool on);
    // Number of lines written since start-up (monotonic, never reset by trimming).
    static std::size_t count();
    // Lines with sequence numbers in [first, count()); older lines than the buffer keeps are gone.
    static std::vector<std::string> since(std::size_t first);
    // Drops the buffered lines (the count goes on).
    static void clear();
};

}  // namespace engine
