// The log: diagnostic lines of the engine and the game, without levels. Each engine keeps its
// own lines (LogBuffer); every line also reaches the process's console: stderr (unless echo is
// off) and a bounded buffer that tests and the runner read, named after its engine when it has one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LogBuffer;

class Log {
  public:
    // Writes one line (a trailing newline is not needed and not added to the buffer): into the
    // log of the engine now running on this thread (see Scope), else straight to the console.
    static void write(std::string_view line);
    // Whether console lines are echoed to stderr; on by default. Benchmarks switch it off.
    static void set_echo(bool on);
    // Number of console lines written since start-up (monotonic, never reset by trimming).
    static std::size_t count();
    // Console lines with sequence numbers in [first, count()); older lines than it keeps are gone.
    static std::vector<std::string> since(std::size_t first);
    // Drops the buffered console lines (the count goes on).
    static void clear();
    // One line for the console as is: an engine's log names itself before it calls this.
    static void to_console(std::string_view line);

    // While a Scope lives, Log::write on this thread goes to `log` (code that does not know
    // its engine, such as the game's, lands in the right one). Scopes nest.
    class [[nodiscard]] Scope {
      public:
        explicit Scope(LogBuffer& log);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        LogBuffer* previous_;
    };
};

}  // namespace engine
