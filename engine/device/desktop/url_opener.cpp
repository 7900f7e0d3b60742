// Starting the opener with posix_spawn and collecting it when it ends.
#include "engine/device/desktop/url_opener.h"

#include <cerrno>
#include <cstring>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/log.h"

// Passed to posix_spawnp, so the opener inherits the game's environment.
extern char** environ;

namespace engine {

UrlOpener::UrlOpener(std::string program) : program_(std::move(program)) {}

UrlOpener::~UrlOpener() {
    reap();
}

// With WNOHANG waitpid gives 0 for a child still running, which stays listed. A collected pid or
// an error (-1) drops the entry.
void UrlOpener::reap() {
    std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool UrlOpener::open(std::string_view url) {
    // Collecting here keeps finished openers from piling up as zombies during a long run.
    reap();
    std::string why;
    if (url.empty())
        why = "the link is empty";
    else if (url.find('\0') != std::string_view::npos)
        why = "the link holds a NUL character";
    else if (url.front() == '-')
        why = "the link starts with '-', which the opener would take for an option";
    if (!why.empty()) {
        Log::write("device: not opening \"" + std::string(url) + "\": " + why);
        return false;
    }
    // A string_view need not end in NUL, and argv wants writable char pointers, hence the copy.
    std::string link(url);
    char* argv[] = {program_.data(), link.data(), nullptr};
    pid_t pid = 0;
    // Returns the error number itself and leaves errno out of it.
    const int r = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ);
    if (r != 0) {
        Log::write("device: cannot open " + link + ": " + program_ + ": " + std::strerror(r));
        return false;
    }
    children_.push_back(pid);
    Log::write("device: opening " + link + " with " + program_);
    return true;
}

}  // namespace engine
