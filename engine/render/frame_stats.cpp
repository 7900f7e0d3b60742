// Frame times: a second of history for the readout, and the per-frame file.
#include "engine/render/frame_stats.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <vector>

#include "engine/ui/ui_draw_list.h"

namespace engine {

namespace {
// Each frame's time goes to an optional file and into a short history. The median and the rate are
// worked out from that history whenever the readout asks, so nothing needs resetting between
// frames. Only frames added after write_to succeeds reach the file.
constexpr double kWindow = 1.0;  // seconds the readout looks back
}  // namespace

void FrameStats::add(double start, double ms) {
    // The count runs on when a file is opened mid-run, so its first line need not be frame 0.
    if (file_.is_open()) file_ << frames_ << ' ' << ms << '\n';
    ++frames_;
    recent_.push_back({start, ms});
    // With starts 10.0, 10.5 and 11.2 the cut is at 10.2 and the first goes. The newest always
    // stays, even after a long pause.
    while (recent_.size() > 1 && recent_.front().start < start - kWindow)
        recent_.pop_front();
}

double FrameStats::median_ms() const {
    if (recent_.empty()) return 0;
    std::vector<double> ms;
    ms.reserve(recent_.size());
    for (const Frame& f : recent_)
        ms.push_back(f.ms);
    const std::size_t mid = ms.size() / 2;
    // Nothing before mid is now greater than ms[mid], so for an even count the lower middle is the
    // largest of that front part: 4, 9, 6, 20 gives (6 + 9) / 2 = 7.5.
    std::nth_element(ms.begin(), ms.begin() + std::ptrdiff_t(mid), ms.end());
    if (ms.size() % 2) return ms[mid];
    const double upper = ms[mid];
    return (*std::max_element(ms.begin(), ms.begin() + std::ptrdiff_t(mid)) + upper) / 2;
}

double FrameStats::fps() const {
    // Frames between the first start kept and the latest: one fewer than kept.
    if (recent_.size() < 2) return 0;
    const double span = recent_.back().start - recent_.front().start;
    // 61 starts spanning one second make 60 fps; equal starts give 0 instead of a division by
    // zero.
    return span > 0 ? double(recent_.size() - 1) / span : 0;
}

std::string FrameStats::readout() const {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms  %.0f fps", median_ms(), fps());
    return text;
}

bool FrameStats::write_to(const std::filesystem::path& path, std::string* error) {
    file_.close();
    // Closing a stream with no open file sets its fail bit, so that is wiped before opening.
    file_.clear();
    // Cleared so that an older failure's code is not reported for this one.
    errno = 0;
    file_.open(path, std::ios::out | std::ios::trunc);
    file_ << std::fixed << std::setprecision(3);
    if (file_) return true;
    if (error) *error = errno ? std::strerror(errno) : "cannot be opened";
    return false;
}

void FrameStats::flush() {
    if (file_.is_open()) file_.flush();
}

void FrameStats::draw_readout(UiDrawList& list, int width, int height) const {
    const float w = 220, h = 30;
    const UiRect box{(float(width) - w) * 0.5f, float(height) - h - 8, w, h};
    list.set_clip(list.screen());
    list.set_layer({2, 0, 0, 0});  // above the widgets (0) and the immediate-mode pass (1)
    list.add_rect(box, {0.0f, 0.0f, 0.0f, 0.65f});
    UiTextStyle style;
    style.size = 18;
    style.align = UiAlign::MiddleCenter;
    list.add_text(box, readout(), style, {1.0f, 1.0f, 1.0f, 1.0f});
    list.sort();
}

}  // namespace engine
