// The desktop's rating dialog drawn in the game: its texts, each answer with exactly one
// callback, the store link handed to the opener as one argument, and the game below it
// getting no presses and no back key while it shows.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/services.h"
#include "engine/device/desktop/desktop_device_host.h"
#include "engine/device/rate_dialog.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/gui.h"
#include "engine/ui/ui_system.h"
#include "gui_probes.h"
#include "probe_components.h"
#include "temp_dir.h"
#include "test_options.h"
#include "ui_scene.h"

namespace {

namespace gui = engine::gui;
using engine::RatingResult;

// Hears the back key in its update, as the game's windows and pause do.
class BackListener : public engine::Component {
  public:
    int backs = 0;
    void update() override {
        if (services().input().take_back()) ++backs;
    }
};

const char kLink[] = "market://details?id=com.example.dog; echo $(id) 'it''s' \"x\" > /tmp/y";

class RateDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        probe::register_probe_types();
        probe::register_gui_probes();
        static bool once = [] {
            engine::ClassDb::global().add<BackListener>("BackListener");
            return true;
        }();
        (void)once;
        // The opener writes down the arguments it was started with.
        opener_ = dir_.file("opener");
        std::ofstream(opener_) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" +
                                      dir_.file("args").string() + "\"\n";
        ::chmod(opener_.c_str(), 0755);
        engine::DesktopOptions d;
        d.url_opener = opener_.string();
        d.notifier.bus_address = "unix:path=" + dir_.file("no-bus").string();
        host_ = std::make_unique<engine::DesktopDeviceHost>(d);
        engine::EngineOptions o =
            testkit::engine_options(std::filesystem::path(BH_FIXTURE_DIR) / "scenes/rating");
        o.device = host_.get();
        e_ = std::make_unique<engine::Engine>(o);
        host_->attach(*e_);
        std::string error;
        ASSERT_TRUE(e_->scenes().load("under", &error)) << error;
        counter_ = uitest::comp<probe::Probe>(e_->world(), "Counter");
        ASSERT_NE(counter_, nullptr);
        // An immediate-mode button of the game in the corner, under the dialog's shade.
        under_ = e_->world().create_object("Corner")->add_component<probe::GuiScript>();
        under_->draw = [this] {
            if (gui::button({20, 20, 200, 60}, "CORNER")) ++corner_presses_;
        };
        back_ = e_->world().create_object("Back")->add_component<BackListener>();
        frames(2);
    }

    // The engine goes first: a dialog still open answers as it goes, into answers_.
    void TearDown() override { e_.reset(); }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            e_->frame(uitest::kDt);
    }
    void show(std::string link = kLink) {
        host_->show_rate_dialog({"Rate Us", "Line one.\n\nLine two.", std::move(link)},
                                [this](RatingResult r) { answers_.push_back(r); });
        frames(2);
    }
    bool showing() const {
        const auto& t = e_->ui().gui_texts();
        return std::find(t.begin(), t.end(), "Rate Us") != t.end();
    }
    // Presses everywhere the game has something: the corner button, the middle, an edge.
    void tap_everywhere() {
        for (glm::vec2 p : {glm::vec2{120, 50}, glm::vec2{640, 360}, glm::vec2{1270, 700}})
            uitest::tap(*e_, p, {}, 0);
    }
    std::vector<std::string> opener_args() {
        const auto file = dir_.file("args");
        for (int i = 0; i < 1000 && !std::filesystem::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the write has finished
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);)
            lines.push_back(l);
        return lines;
    }

    testkit::TempDir dir_{"bh-rate"};
    std::filesystem::path opener_;
    std::unique_ptr<engine::DesktopDeviceHost> host_;
    std::unique_ptr<engine::Engine> e_;
    probe::Probe* counter_ = nullptr;
    probe::GuiScript* under_ = nullptr;
    BackListener* back_ = nullptr;
    int corner_presses_ = 0;
    std::vector<RatingResult> answers_;
};

TEST_F(RateDialogTest, ShowsTheTitleTheMessageAndThreeAnswersOverTheGame) {
    show();
    const auto& t = e_->ui().gui_texts();
    for (std::string_view s : {"Rate Us", "Line one.\n\nLine two.", "Rate now", "Remind me later",
                               "No, thanks"})
        EXPECT_NE(std::find(t.begin(), t.end(), s), t.end()) << s;
    // Its shade covers the screen over every widget and the game's own immediate-mode button.
    const auto& l = e_->ui().draw_list();
    std::size_t shade = l.size(), corner = l.size(), go = l.size();
    for (std::size_t i = 0; i < l.size(); ++i) {
        if (l[i].kind == engine::UiCmdKind::Rect && l[i].rect.w >= 1280 && l[i].rect.h >= 720 &&
            l[i].color.a > 0.3f && shade == l.size())
            shade = i;
        if (l[i].text == "CORNER") corner = i;
        if (l[i].text == "GO") go = i;
    }
    ASSERT_LT(shade, l.size());
    ASSERT_LT(corner, l.size());
    ASSERT_LT(go, l.size());
    EXPECT_GT(shade, corner);  // the list is in drawing order, back to front
    EXPECT_GT(shade, go);
    EXPECT_TRUE(answers_.empty());
}

TEST_F(RateDialogTest, EachButtonAnswersOnceAndOnlyRatingOpensTheLink) {
    struct Case {
        const char* button;
        RatingResult answer;
        bool opens;
    };
    for (const Case& c : {Case{"Remind me later", RatingResult::Remind, false},
                          Case{"No, thanks", RatingResult::Declined, false},
                          Case{"Rate now", RatingResult::Rated, true}}) {
        SCOPED_TRACE(c.button);
        answers_.clear();
        show();
        e_->ui().request_gui_click(c.button);
        frames(3);
        ASSERT_EQ(answers_, std::vector<RatingResult>{c.answer});
        EXPECT_FALSE(showing());
        // Gone for good: the back key and more frames answer nothing more.
        e_->input().queue_key(engine::Key::Escape, true);
        frames();
        e_->input().queue_key(engine::Key::Escape, false);
        frames();
        EXPECT_EQ(answers_.size(), 1u);
        if (!c.opens) {
            EXPECT_FALSE(std::filesystem::exists(dir_.file("args")));
        }
    }
    // The link reaches the opener as one argument, untouched: no shell ever read it.
    EXPECT_EQ(opener_args(), (std::vector<std::string>{"1", kLink}));
}

TEST_F(RateDialogTest, WhileItShowsTheGameBelowGetsNoPressesAndNoBackKey) {
    tap_everywhere();
    const int go_before = counter_->count;
    ASSERT_EQ(go_before, 3);  // the fixture's widget takes every press without the dialog
    ASSERT_EQ(corner_presses_, 1);
    show();
    tap_everywhere();
    EXPECT_EQ(counter_->count, go_before);
    EXPECT_EQ(corner_presses_, 1);
    EXPECT_TRUE(answers_.empty());
    EXPECT_TRUE(showing());
    // The back key closes the dialog and nothing else hears it.
    e_->input().queue_key(engine::Key::Escape, true);
    frames();
    e_->input().queue_key(engine::Key::Escape, false);
    frames(2);
    EXPECT_EQ(answers_, std::vector<RatingResult>{RatingResult::Closed});
    EXPECT_EQ(back_->backs, 0);
    EXPECT_FALSE(showing());
    // Afterwards the game has its presses and its back key again.
    tap_everywhere();
    EXPECT_EQ(counter_->count, go_before + 3);
    EXPECT_EQ(corner_presses_, 2);
    e_->input().queue_key(engine::Key::Escape, true);
    frames();
    EXPECT_EQ(back_->backs, 1);
}

TEST_F(RateDialogTest, LeavingTheSceneOrTheEngineUnansweredAnswersClosedOnce) {
    show();
    std::string error;
    ASSERT_TRUE(e_->scenes().load("next", &error)) << error;
    frames(2);
    EXPECT_EQ(answers_, std::vector<RatingResult>{RatingResult::Closed});
    EXPECT_FALSE(showing());
    show();
    e_.reset();
    EXPECT_EQ(answers_, (std::vector<RatingResult>{RatingResult::Closed, RatingResult::Closed}));
    EXPECT_FALSE(std::filesystem::exists(dir_.file("args")));
}

TEST(RateDialogHost, WithoutAnEngineOrAnOpenerTheHostSaysSoAndGoesOn) {
    testkit::TempDir dir("bh-rate");
    engine::DesktopOptions d;
    d.url_opener = (dir.dir() / "no-such-opener").string();
    d.notifier.bus_address = "unix:path=" + dir.file("no-bus").string();
    engine::DesktopDeviceHost host(d);
    std::vector<RatingResult> answers;
    const std::size_t before = engine::Log::count();
    host.show_rate_dialog({"Rate Us", "m", "market://x"},
                          [&](RatingResult r) { answers.push_back(r); });
    EXPECT_EQ(answers, std::vector<RatingResult>{RatingResult::Closed});
    host.open_url("market://details?id=x");
    host.open_url("--help");
    host.open_url("");
    const auto lines = engine::Log::since(before);
    auto said = [&](std::string_view s) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(s) != std::string::npos; });
    };
    EXPECT_TRUE(said("no game screen for the rate dialog"));
    EXPECT_TRUE(said("cannot open market://details?id=x"));
    EXPECT_TRUE(said("starts with '-'"));
    EXPECT_TRUE(said("the link is empty"));
}

}  // namespace
