// The game's look against stored pictures: a few real scenes drawn in the window under Xvfb at a
// fixed frame time (the same picture every run), halved, and compared with the references in
// tests/fixtures/look with a tolerance, so that an accidental change to the look is seen while
// the small differences of another processor's software renderer are not. After a wanted change
// to the look, `BH_UPDATE_LOOK=1 ctest --preset release -R LookReference` writes the references
// again (look at them before committing). Skipped where xvfb-run is not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/render/image.h"
#include "engine/render/png_file.h"
#include "window_run.h"

namespace {

namespace fs = std::filesystem;
using engine::Image;

const fs::path kReferences = fs::path(BH_SOURCE_DIR) / "tests/fixtures/look";

// How far a picture may drift before it counts as a different look. A pixel whose largest
// channel difference is above kChangedAt counts as changed.
constexpr int kChangedAt = 48;
constexpr double kMaxChangedShare = 0.01;  // of the pixels
constexpr double kMaxMeanDifference = 4.0;  // per channel, 0 to 255

struct Difference {
    double changed_share = 0;
    double mean = 0;
};

Difference compare(const Image& a, const Image& b) {
    Difference d;
    long changed = 0;
    double sum = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int worst = 0;
        for (std::size_t ch = 0; ch < 3; ++ch) {
            const int diff = std::abs(int(a.rgba[i + ch]) - int(b.rgba[i + ch]));
            worst = std::max(worst, diff);
            sum += diff;
        }
        changed += worst > kChangedAt;
    }
    const double pixels = double(a.rgba.size() / 4);
    d.changed_share = pixels > 0 ? double(changed) / pixels : 1;
    d.mean = pixels > 0 ? sum / (3 * pixels) : 255;
    return d;
}

// Where the pictures of a failed comparison go for a look.
fs::path actual_dir() {
    return fs::temp_directory_path() / "barkhollow-look";
}

struct Shot {
    const char* name;   // the reference's file name, without .png
    const char* scene;  // --scene
    double after;       // seconds of game time
    bool returning;     // a profile past the first run's language window
};

class LookReference : public ::testing::TestWithParam<Shot> {
  protected:
    void SetUp() override {
        if (!testkit::on_path("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
        dir_ = fs::temp_directory_path() /
               ("bh-look-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_P(LookReference, LooksAsItsStoredPicture) {
    const Shot& s = GetParam();
    if (s.returning) {
        engine::Prefs prefs(dir_ / "profile.db");
        prefs.set_int("ad", 0);  // the first start has run: no first-start writes
        prefs.set_int("language", 0);
        prefs.set_int("languageOkno", 0);
        prefs.set_int("coins", 1250);
    }
    const fs::path png = dir_ / "shot.png";
    char after[32];
    std::snprintf(after, sizeof after, "%.3f", s.after);
    ASSERT_EQ(testkit::run_in_window(dir_,
                                     {"--scene", s.scene, "--frame-time", "0.0166666667",
                                      "--after", after, "--screenshot", png.string()},
                                     "", BH_DATA_DIR),
              0)
        << testkit::window_stderr(dir_);
    std::optional<Image> full = engine::read_png(png);
    ASSERT_TRUE(full) << testkit::window_stderr(dir_);
    const Image shot = engine::downsampled(*full);

    const fs::path reference = kReferences / (std::string(s.name) + ".png");
    if (const char* update = std::getenv("BH_UPDATE_LOOK"); update && *update == '1') {
        fs::create_directories(kReferences);
        ASSERT_TRUE(engine::write_png(reference, shot));
        GTEST_SKIP() << "wrote " << reference;
    }
    std::optional<Image> want = engine::read_png(reference);
    ASSERT_TRUE(want) << "no reference picture " << reference
                      << " (BH_UPDATE_LOOK=1 writes it)";
    ASSERT_EQ(want->width, shot.width);
    ASSERT_EQ(want->height, shot.height);
    const Difference d = compare(shot, *want);
    if (d.changed_share > kMaxChangedShare || d.mean > kMaxMeanDifference) {
        fs::create_directories(actual_dir());
        const fs::path out = actual_dir() / (std::string(s.name) + ".png");
        engine::write_png(out, shot);
        ADD_FAILURE() << s.name << " no longer looks as " << reference << ": "
                      << d.changed_share * 100 << "% of the pixels changed (at most "
                      << kMaxChangedShare * 100 << "%), mean difference " << d.mean
                      << " (at most " << kMaxMeanDifference << "); this run's picture is " << out;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, LookReference,
                         ::testing::Values(Shot{"menu", "menu", 2.0, true},
                                           Shot{"dum1", "dum1", 1.0, false},
                                           Shot{"vanoce_level", "Vanoce_level", 1.0, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// The comparison itself: the same picture passes, a small shift of colour passes, a changed
// corner does not.
TEST(LookCompare, ToleratesNoiseButNotAChangedPart) {
    Image a(100, 100, {120, 160, 200, 255});
    EXPECT_EQ(compare(a, a).changed_share, 0);
    Image noisy = a;
    for (std::size_t i = 0; i < noisy.rgba.size(); i += 4 * 7)
        noisy.rgba[i] = uint8_t(noisy.rgba[i] + 3);
    const Difference n = compare(noisy, a);
    EXPECT_LE(n.changed_share, kMaxChangedShare);
    EXPECT_LE(n.mean, kMaxMeanDifference);
    Image corner = a;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x)
            corner.set(x, y, {255, 0, 0, 255});
    EXPECT_GT(compare(corner, a).changed_share, kMaxChangedShare);
}

}  // namespace
