// The window's frame times: the readout's median and rate look back one second, the stats file
// gets one "index ms" line per frame, an unwritable file is refused with its reason, and the
// readout sits above the rest of the interface.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/render/frame_stats.h"
#include "engine/ui/ui_draw_list.h"
#include "temp_dir.h"

namespace {

TEST(RenderFrameStats, TheReadoutLooksBackOneSecond) {
    engine::FrameStats s;
    EXPECT_EQ(s.median_ms(), 0);
    EXPECT_EQ(s.fps(), 0);
    // Two seconds of slow 50 ms frames at 20 a second, then one second of 60 a second at 10
    // ms with a few stalls: the readout shows only the last second, and stalls do not move
    // the median.
    double t = 0;
    for (int i = 0; i < 40; ++i, t += 0.05)
        s.add(t, 50);
    for (int i = 0; i < 60; ++i, t += 1.0 / 60)
        s.add(t, i % 20 == 0 ? 95 : 10);
    EXPECT_EQ(s.frames(), 100u);
    EXPECT_DOUBLE_EQ(s.median_ms(), 10);
    EXPECT_NEAR(s.fps(), 60, 1);
    EXPECT_EQ(s.readout(), "10.0 ms  60 fps");
    // An even count takes the middle two.
    engine::FrameStats even;
    even.add(0, 4);
    even.add(0.1, 8);
    EXPECT_DOUBLE_EQ(even.median_ms(), 6);
    EXPECT_NEAR(even.fps(), 10, 1e-9);
}

TEST(RenderFrameStats, TheFileGetsOneLinePerFrameAndABadPathIsRefused) {
    testkit::TempDir dir("bh-frame-stats");
    engine::FrameStats s;
    s.add(0, 3);  // before the file: not written
    std::string error;
    ASSERT_TRUE(s.write_to(dir.dir() / "frames.txt", &error)) << error;
    for (int i = 0; i < 3; ++i)
        s.add(0.1 * (i + 1), 16.25 + i);
    s.flush();
    std::ifstream in(dir.dir() / "frames.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "1 16.250\n2 17.250\n3 18.250\n");

    engine::FrameStats bad;
    EXPECT_FALSE(bad.write_to(dir.dir() / "no such folder" / "frames.txt", &error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    bad.add(0, 1);  // still counts, writes nowhere
    EXPECT_EQ(bad.frames(), 1u);
}

TEST(RenderFrameStats, TheReadoutDrawsAboveTheInterface) {
    engine::FrameStats s;
    s.add(0, 12.5);
    s.add(0.5, 12.5);
    engine::UiDrawList list;
    list.clear({0, 0, 1280, 720});
    engine::UiLayer top_window;
    top_window.band = 1;
    top_window.window = 1;
    top_window.root = 99;
    list.set_layer(top_window);
    list.add_rect({600, 680, 100, 40}, {1, 0, 0, 1});  // an interface window where it goes
    list.sort();
    s.draw_readout(list, 1280, 720);
    ASSERT_EQ(list.size(), 3u);
    const engine::UiDrawCmd& text = list[list.order().back()];
    EXPECT_EQ(text.kind, engine::UiCmdKind::Text);
    EXPECT_EQ(text.text, "12.5 ms  2 fps");
    EXPECT_EQ(list[list.order().front()].color.r, 1);  // the window is further back
    // At the bottom centre, on the screen.
    EXPECT_NEAR(text.rect.x + text.rect.w / 2, 640, 1);
    EXPECT_LE(text.rect.bottom(), 720);
    EXPECT_GT(text.rect.y, 600);
}

}  // namespace
