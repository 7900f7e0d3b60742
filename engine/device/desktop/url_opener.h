// UrlOpener: hands a link to the desktop's opener program (xdg-open), started directly with
// the link as its single argument: no shell ever sees the text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace engine {

class UrlOpener {
  public:
    // `program` is looked up on PATH unless it holds a slash.
    explicit UrlOpener(std::string program = "xdg-open");
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // Starts the opener and returns at once; false (with a log line) when the link is not one
    // to pass on or the program cannot start.
    bool open(std::string_view url);

  private:
    void reap();  // openers that have finished, without waiting for the others

    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace engine
