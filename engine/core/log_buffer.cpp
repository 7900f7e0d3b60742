// An engine's bounded ring of its latest lines, each passed on to the console.
#include "engine/core/log_buffer.h"

#include "engine/core/log.h"

namespace engine {
namespace {

// Stores each line as given and forwards it to the shared console, adding the name prefix only to
// that copy. Trimming and clearing advance first_seq_, so sequence numbers handed out earlier keep
// their meaning for since().
constexpr std::size_t kKeepLines = 20000;

}  // namespace

LogBuffer::LogBuffer(std::string name) : name_(std::move(name)) {}

void LogBuffer::write(std::string_view line) {
    if (name_.empty()) {
        Log::to_console(line);
    } else {
        std::string named;
        named.reserve(name_.size() + 3 + line.size());
        named.append("[").append(name_).append("] ").append(line);
        Log::to_console(named);
    }
    lines_.emplace_back(line);
    if (lines_.size() > kKeepLines) {
        lines_.pop_front();
        ++first_seq_;
    }
}

std::vector<std::string> LogBuffer::since(std::size_t first) const {
    std::vector<std::string> out;
    // With first_seq_ at 100, asking from 40 starts at index 0 and from 130 at index 30.
    std::size_t begin = first < first_seq_ ? 0 : first - first_seq_;
    for (std::size_t i = begin; i < lines_.size(); ++i)
        out.push_back(lines_[i]);
    return out;
}

void LogBuffer::clear() {
    first_seq_ += lines_.size();
    lines_.clear();
}

}  // namespace engine
