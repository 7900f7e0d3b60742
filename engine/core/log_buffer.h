// LogBuffer: one engine's log lines, kept apart from every other engine's in the process.
// Lines are kept as written; the console copy carries the engine's name when it has one.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LogBuffer {
  public:
    // An empty name sends lines to the console unchanged; else as "[name] line".
    explicit LogBuffer(std::string name = {});

    void write(std::string_view line);
    const std::string& name() const { return name_; }
    // Number of lines written to this log (monotonic, never reset by trimming or clear()).
    std::size_t count() const { return first_seq_ + lines_.size(); }
    // Lines with sequence numbers in [first, count()); older lines than it keeps are gone.
    std::vector<std::string> since(std::size_t first) const;
    void clear();

  private:
    std::string name_;
    std::deque<std::string> lines_;
    std::size_t first_seq_ = 0;  // sequence number of lines_.front()
};

}  // namespace engine
