// FrameStats: the window's frame times: the median and the rate over the last second for the
// on-screen readout, and one line per frame ("index ms") written to a file as it goes.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine {

class UiDrawList;

class FrameStats {
  public:
    // A frame that began at `start` seconds (any steady clock) and took `ms` milliseconds
    // to make (without the loop's pacing sleep).
    void add(double start, double ms);
    uint64_t frames() const { return frames_; }
    // Over the frames that began within the second before the latest one (0 before any).
    double median_ms() const;
    double fps() const;
    // "16.7 ms  60 fps": what the readout shows.
    std::string readout() const;

    // Writes every frame from now on to `path`, one "index ms" line each; false with the
    // reason in `error` when the file cannot be written.
    bool write_to(const std::filesystem::path& path, std::string* error);
    // Sends what is buffered to the file (also done when destroyed).
    void flush();

    // Adds the readout to an interface frame: a small box at the bottom centre of `width` ×
    // `height` pixels, above everything else.
    void draw_readout(UiDrawList& list, int width, int height) const;

  private:
    struct Frame {
        double start, ms;
    };
    std::deque<Frame> recent_;  // the last second
    uint64_t frames_ = 0;
    std::ofstream file_;
};

}  // namespace engine
