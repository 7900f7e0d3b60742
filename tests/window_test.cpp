// The real game in a real window under Xvfb: screenshots of fixture scenes show the shown
// camera's sky and the objects' colours (and not those of switched-off renderers or of the
// other camera), the defaults without camera or light, the sun's shadows, the frame-time
// readout and stats file, particles blended over the picture, the window's title, a bad scene
// name fails without a picture, a level opened in the window plays as a single-player level,
// without a scene the game reaches the menu, and a new player's mouse clicks take it from the
// language window into the first house. Skipped where xvfb-run is not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/object.h"
#include "engine/prefs/prefs.h"
#include "engine/render/png_file.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widget.h"
#include "game_session.h"
#include "test_options.h"
#include "window_run.h"

namespace {
namespace fs = std::filesystem;
using engine::Image;
using engine::Rgba;

const fs::path kData = fs::path(BH_FIXTURE_DIR) / "render";

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!testkit::on_path("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
        dir_ = fs::temp_directory_path() /
               ("bh-window-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    // Runs the game under its own X server (see window_run.h), its stderr kept in the test's
    // folder.
    int run(const std::vector<std::string>& game_args, const std::string& keys = "",
            const fs::path& data = kData) {
        return testkit::run_in_window(dir_, game_args, keys, data);
    }

    // A screenshot of `scene` after a few frames, read back.
    Image shot(const std::string& scene, const std::vector<std::string>& extra = {}) {
        const fs::path png = dir_ / (scene + ".png");
        std::vector<std::string> args{"--scene",    scene,     "--screenshot",
                                      png.string(), "--after", "0.1"};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(run(args), 0) << stderr_text();
        auto img = engine::read_png(png);
        EXPECT_TRUE(img.has_value()) << stderr_text();
        return img ? *img : Image();
    }

    std::string stderr_text() const { return testkit::window_stderr(dir_); }

    fs::path dir_;
};

// Pixels within `tol` of a colour (each channel).
int count_near(const Image& img, Rgba want, int tol) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const Rgba c = img.at(x, y);
            n += std::abs(c.r - want.r) <= tol && std::abs(c.g - want.g) <= tol &&
                 std::abs(c.b - want.b) <= tol;
        }
    return n;
}

// Pixels where one channel clearly leads: the hue of a lit or shaded surface.
int count_hue(const Image& img, int channel) {
    int n = 0;
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
        const int c[3] = {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]};
        const int others = std::max(c[(channel + 1) % 3], c[(channel + 2) % 3]);
        n += c[channel] > 60 && c[channel] > others * 2;
    }
    return n;
}

int distinct_colours(const Image& img) {
    std::set<uint32_t> seen;
    for (std::size_t i = 0; i < img.rgba.size(); i += 4)
        seen.insert(uint32_t(img.rgba[i]) << 16 | uint32_t(img.rgba[i + 1]) << 8 | img.rgba[i + 2]);
    return int(seen.size());
}

float mean_brightness(const Image& img) {
    double sum = 0;
    for (std::size_t i = 0; i < img.rgba.size(); i += 4)
        sum += img.rgba[i] + img.rgba[i + 1] + img.rgba[i + 2];
    return float(sum / (img.rgba.size() / 4 * 3));
}

TEST_F(WindowTest, TheShownCameraDrawsTheSceneButNotWhatIsSwitchedOff) {
    const Image img = shot("lit");
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);
    const int total = img.width * img.height;
    EXPECT_GT(distinct_colours(img), 50);
    // The deeper camera's sky (0.40, 0.70, 0.95) fills the top; the other camera's yellow sky
    // never shows.
    EXPECT_GT(count_near(img, {102, 179, 242, 255}, 3), total / 10);
    EXPECT_EQ(count_near(img, {255, 255, 0, 255}, 40), 0);
    EXPECT_GT(count_hue(img, 0), 2000);  // the red box
    EXPECT_GT(count_hue(img, 2), 2000);  // the blue ball (the sky is not blue enough to count)
    // The magenta renderer is switched off and the cyan one's object is inactive.
    EXPECT_EQ(count_near(img, {255, 0, 255, 255}, 60), 0);
    EXPECT_EQ(count_near(img, {0, 255, 255, 255}, 60), 0);
}

TEST_F(WindowTest, ASceneWithoutCameraOrLightStillShowsItsObjects) {
    const Image img = shot("bare");
    const int total = img.width * img.height;
    // The default sky is the camera's default clear colour (0.55, 0.80, 0.97).
    EXPECT_GT(count_near(img, {140, 204, 247, 255}, 3), total / 4);
    EXPECT_GT(count_hue(img, 1), total / 50);  // the green box, framed by the default view
}

TEST_F(WindowTest, TheSunCastsShadowsFromQualityOneUp) {
    // Quality 0 has no shadows: the same view is brighter wherever a shadow falls.
    const Image plain = shot("lit", {"--quality", "0"});
    const Image shaded = shot("lit", {"--quality", "3"});
    ASSERT_EQ(plain.rgba.size(), shaded.rgba.size());
    int darker = 0, lighter = 0;
    for (std::size_t i = 0; i < plain.rgba.size(); i += 4) {
        const int a = plain.rgba[i] + plain.rgba[i + 1] + plain.rgba[i + 2];
        const int b = shaded.rgba[i] + shaded.rgba[i + 1] + shaded.rgba[i + 2];
        darker += b < a - 60;
        lighter += b > a + 60;
    }
    EXPECT_GT(darker, 1500);
    EXPECT_LT(lighter, darker / 20);  // only silhouettes differ: the levels of detail differ too
    EXPECT_LT(mean_brightness(shaded), mean_brightness(plain));
}

TEST_F(WindowTest, TexturesTileAndOverlaysShowOverTheCoat) {
    const Image img = shot("textured");
    const int total = img.width * img.height;
    int light = 0, grey = 0, golden = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const Rgba c = img.at(x, y);
            light += c.r > 235 && c.g > 235 && c.b > 235;
            grey += c.r > 140 && c.r < 200 && c.b > c.r + 10;  // the checker's blue-grey squares
            golden += c.r > 200 && c.g > 140 && c.g < 215 && c.b < 140;
        }
    // The floor repeats its checker: both squares cover much of the view.
    EXPECT_GT(light, total / 6);
    EXPECT_GT(grey, total / 6);
    // The coat shows where the jumper leaves it clear, the jumper's red where it does not.
    EXPECT_GT(golden, 5000);
    EXPECT_GT(count_hue(img, 0), 5000);
}

TEST_F(WindowTest, SteeringKeysReachTheGameThroughTheWindow) {
    if (!testkit::on_path("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    // Seen from above the bar runs up the screen; held Right turns it by 90 degrees a second,
    // so after the key it lies across: wider than tall. The key is held for real time while
    // a loaded machine's frames (each at most 0.1 s of game time) may run the game slower:
    // 1.1 s turns it 99 degrees, and anything from 45 to 135 reads as across.
    const fs::path png = dir_ / "steer.png";
    const int status =
        run({"--scene", "steer", "--screenshot", png.string(), "--after", "4"},
            "xdotool search --sync --name Barkhollow windowfocus --sync keydown Right "
            "sleep 1.1 keyup Right");
    ASSERT_EQ(status, 0) << stderr_text();
    const auto img = engine::read_png(png);
    ASSERT_TRUE(img.has_value());
    int lo_x = img->width, hi_x = 0, lo_y = img->height, hi_y = 0;
    for (int y = 0; y < img->height; ++y)
        for (int x = 0; x < img->width; ++x) {
            const Rgba c = img->at(x, y);
            if (c.r > 60 && c.r > 2 * std::max(c.g, c.b))
                lo_x = std::min(lo_x, x), hi_x = std::max(hi_x, x), lo_y = std::min(lo_y, y),
                hi_y = std::max(hi_y, y);
        }
    ASSERT_LT(lo_x, hi_x) << "the bar is not on the screen";
    EXPECT_GT(hi_x - lo_x, hi_y - lo_y);
}

TEST_F(WindowTest, ParticlesDrawBlendedOverTheSceneAndBehindWhatHidesThem) {
    const Image img = shot("particles", {"--seed", "7"});
    ASSERT_EQ(img.width, 1280);
    auto magenta = [](Rgba c) { return c.r > 200 && c.b > 200 && c.g < 60; };
    // The shown emitter's particles sit at x 484 on the middle row as a round blob.
    int blob = 0;
    for (int y = 300; y < 420; ++y)
        for (int x = 420; x < 550; ++x)
            blob += magenta(img.at(x, y));
    EXPECT_GT(blob, 1500);
    EXPECT_LT(blob, 130 * 120 / 2) << "round, not the billboards' squares";
    EXPECT_FALSE(magenta(img.at(430, 305))) << "the billboard's corner stays clear";
    EXPECT_EQ(img.at(484, 360).a, 255) << "blending keeps the picture opaque";
    // The switched-off emitter (right) draws nothing; the one behind the grey box is hidden.
    for (int y = 280; y < 440; ++y)
        for (int x = 560; x < 1280; ++x)
            ASSERT_FALSE(magenta(img.at(x, y))) << x << "," << y;
}

TEST_F(WindowTest, TheWindowIsTitledWithTheGamesName) {
    if (!testkit::on_path("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    const fs::path png = dir_ / "title.png", name = dir_ / "name.txt";
    ASSERT_EQ(run({"--scene", "bare", "--screenshot", png.string(), "--after", "2"},
                  "xdotool search --sync --name Barkhollow getwindowname > " + name.string()),
              0)
        << stderr_text();
    std::ifstream in(name);
    std::string title;
    std::getline(in, title);
    EXPECT_EQ(title, "Barkhollow");
    // The desktop entry calls the game by the same name.
    std::ifstream entry(fs::path(BH_SOURCE_DIR) / "tools/barkhollow.desktop");
    std::string line, entry_name;
    while (std::getline(entry, line))
        if (line.rfind("Name=", 0) == 0) entry_name = line.substr(5);
    EXPECT_EQ(entry_name, title);
}

TEST_F(WindowTest, SpritesDrawTheirImagesAndAnUnknownNameDrawsFlatOnce) {
    const Image img = shot("stars");
    ASSERT_EQ(img.width, 1280);
    auto gold = [](Rgba c) { return c.r > 200 && c.g > 150 && c.b < 110; };
    auto sky = [](Rgba c) { return c.r < 40 && c.g < 40 && c.b < 50; };
    // 200-pixel sprites centred at x 420, 640 and 860; the stars' middles sit a little low.
    EXPECT_TRUE(gold(img.at(420, 366)));
    const Rgba empty = img.at(640, 366);
    EXPECT_FALSE(gold(empty));
    EXPECT_LT(std::abs(int(empty.r) - int(empty.b)), 40) << "the empty star is grey";
    // Both are star shapes: the corners of their squares show the sky; the flat square does not.
    for (int x : {420, 640}) {
        EXPECT_TRUE(sky(img.at(x - 90, 270))) << x;
        EXPECT_TRUE(sky(img.at(x + 90, 450))) << x;
    }
    for (const auto& [x, y] : {std::pair{770, 270}, {860, 366}, {950, 450}})
        EXPECT_EQ(img.at(x, y), (Rgba{255, 0, 255, 255})) << x << "," << y;
    const std::string log = stderr_text();
    const std::string line = "no sprite image called \"Nothing Here\"";
    const std::size_t first = log.find(line);
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << "logged once, not every frame";
}

// Pixels of the frame-time readout's box (bottom centre) that are dark, and that are bright
// (its text).
std::pair<int, int> readout_pixels(const Image& img) {
    int dark = 0, bright = 0;
    for (int y = img.height - 36; y < img.height - 10; ++y)
        for (int x = img.width / 2 - 105; x < img.width / 2 + 105; ++x) {
            const Rgba c = img.at(x, y);
            const int v = (c.r + c.g + c.b) / 3;
            dark += v < 110;
            bright += v > 190;
        }
    return {dark, bright};
}

TEST_F(WindowTest, FrameStatsGetALinePerFrameAndF3ShowsTheReadout) {
    if (!testkit::on_path("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    const fs::path stats = dir_ / "frames.txt", plain_png = dir_ / "plain.png",
                   readout_png = dir_ / "readout.png";
    ASSERT_EQ(run({"--scene", "lit", "--screenshot", plain_png.string(), "--after", "3",
                   "--frame-stats", stats.string()}),
              0)
        << stderr_text();
    // Each frame adds at most 0.1 s to the game's clock: 3 s take 30 frames or more.
    std::ifstream in(stats);
    int lines = 0;
    for (std::string line; std::getline(in, line); ++lines) {
        std::istringstream fields(line);
        long index = -1;
        double ms = -1;
        ASSERT_TRUE(fields >> index >> ms) << "line " << lines << ": " << line;
        EXPECT_EQ(index, lines);
        EXPECT_GT(ms, 0) << line;
        EXPECT_TRUE(std::isfinite(ms)) << line;
    }
    EXPECT_GE(lines, 30);

    ASSERT_EQ(run({"--scene", "lit", "--screenshot", readout_png.string(), "--after", "3"},
                  "xdotool search --sync --name Barkhollow windowfocus --sync key F3"),
              0)
        << stderr_text();
    const auto plain = engine::read_png(plain_png), shown = engine::read_png(readout_png);
    ASSERT_TRUE(plain && shown);
    const int box = 210 * 26;
    const auto [plain_dark, plain_bright] = readout_pixels(*plain);
    const auto [dark, bright] = readout_pixels(*shown);
    EXPECT_LT(plain_dark, box / 10);  // the lit floor
    EXPECT_GT(dark, box / 2);         // the readout's box
    EXPECT_GT(bright, 100);           // and its text
    (void)plain_bright;
}

TEST_F(WindowTest, AnUnwritableFrameStatsFileIsRefusedBeforeTheWindowOpens) {
    const fs::path png = dir_ / "none.png", stats = dir_ / "no such folder" / "frames.txt";
    EXPECT_EQ(run({"--scene", "lit", "--screenshot", png.string(), "--frame-stats",
                   stats.string()}),
              1);
    EXPECT_FALSE(fs::exists(png));
    EXPECT_NE(stderr_text().find(stats.string()), std::string::npos) << stderr_text();
}

TEST_F(WindowTest, ABadSceneNameFailsWithoutAPicture) {
    const fs::path png = dir_ / "none.png";
    EXPECT_EQ(run({"--scene", "attic", "--screenshot", png.string()}), 2);
    EXPECT_FALSE(fs::exists(png));
    EXPECT_NE(stderr_text().find("attic"), std::string::npos);
}

TEST_F(WindowTest, ALevelOpenedInTheWindowPlaysAsASinglePlayerLevel) {
    // As the play command opens the first house: no menu ran, the profile is fresh.
    struct Case {
        const char* scene;
        bool single;  // "single" = 1 stored, as the level's button would; else nothing
    };
    for (const Case& c : {Case{"dum1", true}, Case{"sandbox", false}}) {
        SCOPED_TRACE(c.scene);
        fs::remove(dir_ / "profile.db");
        const fs::path png = dir_ / "level.png";
        ASSERT_EQ(run({"--scene", c.scene, "--screenshot", png.string(), "--after", "0.2"}, "",
                      BH_DATA_DIR),
                  0)
            << stderr_text();
        engine::Prefs profile(dir_ / "profile.db");
        EXPECT_EQ(profile.has_key("single"), c.single);
        EXPECT_EQ(profile.get_int("single"), c.single ? 1 : 0);
    }
}

// The play command without arguments: the start scene, its bar, then the menu, whose start
// fills a fresh profile.
TEST_F(WindowTest, WithoutASceneTheGameStartsAtTheStartSceneAndReachesTheMenu) {
    const fs::path png = dir_ / "menu.png";
    ASSERT_EQ(run({"--screenshot", png.string(), "--after", "1.5"}, "", BH_DATA_DIR), 0)
        << stderr_text();
    EXPECT_NE(stderr_text().find("Loading complete"), std::string::npos) << stderr_text();
    engine::Prefs profile(dir_ / "profile.db");
    EXPECT_EQ(profile.get_int("languageOkno"), 1);
    EXPECT_EQ(profile.get_int("level2"), 4);
    auto img = engine::read_png(png);
    ASSERT_TRUE(img.has_value());
    EXPECT_GT(distinct_colours(*img), 200);  // a stage, a puppy and the menu, not a bare sky
}

// Where a player clicks for each button on the way from the first-run language window to the
// first house, found as a headless game on the same data lays the menu out at the window's
// size (so a moved button moves the click with it), each checked to be what a press there
// reaches, and pressed there before the next is looked up.
std::vector<std::pair<int, int>> front_door_clicks(const std::vector<std::string>& buttons) {
    testkit::GameSession game(BH_DATA_DIR);
    engine::UiSystem& ui = game.engine().ui();
    ui.set_screen_size(1280, 720);
    game.ok("load menu\nframes 1");
    std::vector<std::pair<int, int>> points;
    for (const std::string& path : buttons) {
        engine::Object* button = testkit::object_at(game.engine().world(), path);
        EXPECT_NE(button, nullptr) << path;
        if (!button) return {};
        const glm::vec2 at = ui.rect_of(*button).center();
        const engine::Widget* hit = ui.widget_at(at);
        const engine::Object* o = hit ? &hit->object() : nullptr;
        while (o && o != button)
            o = o->parent();
        EXPECT_EQ(o, button) << path << ": a press there reaches "
                             << (hit ? hit->object().path() : std::string("nothing"));
        points.emplace_back(int(at.x), int(at.y));
        ui.queue_pointer(0, at, engine::UiSystem::PointerPhase::Down);
        ui.queue_pointer(0, at, engine::UiSystem::PointerPhase::Up);
        game.ok("frames 2");
    }
    return points;
}

TEST_F(WindowTest, ANewPlayersClicksGoFromTheLanguageWindowIntoTheFirstHouse) {
    if (!testkit::on_path("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    const std::vector<std::pair<int, int>> clicks =
        front_door_clicks({"MenuUI/LanguageWindow/LanguageButtons/Panel/Lang_FRA",
                           "MenuUI/MainWindow/MainButtons/PlayButton",
                           "MenuUI/LevelWindow/Page0/Level1/Play"});
    ASSERT_EQ(clicks.size(), 3u);
    // The clicks wait for the menu (the start screen's "Loading complete", then a moment for
    // the menu's first frames) and give each screen a moment to follow the last click: a click
    // that comes too early is lost, and the test fails on what it did not reach.
    const std::string log = (dir_ / "stderr.txt").string();
    // The wait gives up after a minute or when the game has gone, so a game that never gets
    // there leaves no shell behind.
    std::string keys = "w=$(xdotool search --sync --name Barkhollow | head -n 1); n=0; "
                       "until grep -q 'Loading complete' '" + log + "' || [ $n -ge 600 ] || "
                       "! kill -0 $game 2>/dev/null; do sleep 0.1; n=$((n+1)); done; sleep 2";
    for (const auto& [x, y] : clicks)
        keys += "; xdotool mousemove --window $w " + std::to_string(x) + " " +
                std::to_string(y) + " click 1; sleep 1";
    const fs::path png = dir_ / "house.png";
    ASSERT_EQ(run({"--screenshot", png.string(), "--after", "12"}, keys, BH_DATA_DIR), 0)
        << stderr_text();
    const std::string err = stderr_text();
    const std::size_t menu = err.find("Loading complete");
    ASSERT_NE(menu, std::string::npos) << err;
    EXPECT_NE(err.find("load done", menu), std::string::npos) << "the first house never loaded\n"
                                                              << err;
    engine::Prefs profile(dir_ / "profile.db");
    EXPECT_EQ(profile.get_int("language"), 9) << "the click missed the French button";
    EXPECT_EQ(profile.get_int("languageOkno"), 0);
    EXPECT_EQ(profile.get_int("single"), 1) << "the level button was not pressed";
    const auto img = engine::read_png(png);
    ASSERT_TRUE(img.has_value());
    EXPECT_GT(distinct_colours(*img), 200);
}

}  // namespace
