// The menu's banner strip for the studio's other games: its rotation across starts through the
// profile, switched-off banners, the back key, a tap and its store page, the Amazon build's
// silence, bad stored numbers and scene lists, and where the strip stands at every screen shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/device/rate_dialog.h"
#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/render_registry.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widget.h"
#include "game/menu/store_links.h"
#include "game_session.h"
#include "recording_device_host.h"
#include "temp_dir.h"
#include "test_options.h"
#include "visible_bounds.h"
#include "engine/render/mesh_renderer.h"

namespace {

constexpr int kAny = INT_MIN;
constexpr int kHidden = -1;    // the strip is not shown at all
constexpr int kNoBanner = -2;  // the strip shows with no banner on it
constexpr int kSeveral = -3;   // more than one banner at once

// A whole profile as text per key, for before/after compares.
std::map<std::string, std::string> dump(const engine::Prefs& p) {
    std::map<std::string, std::string> out;
    for (const std::string& k : p.keys())
        out[k] = std::to_string(int(*p.type_of(k))) + ":" + std::to_string(p.get_int(k)) + ":" +
                 std::to_string(p.get_float(k)) + ":" + p.get_string(k);
    return out;
}

engine::UiRect unite(const engine::UiRect& a, const engine::UiRect& b) {
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.right(), b.right()) - x, std::max(a.bottom(), b.bottom()) - y};
}

std::string show(glm::vec2 lo, glm::vec2 hi) {
    return std::to_string(int(lo.x)) + "," + std::to_string(int(lo.y)) + " - " +
           std::to_string(int(hi.x)) + "," + std::to_string(int(hi.y));
}

bool has(const std::string& log, const std::string& part) {
    return log.find(part) != std::string::npos;
}

class BannerBase : public ::testing::Test {
  protected:
    void session(const std::filesystem::path& data) {
        engine::EngineOptions o = testkit::engine_options(data);
        o.device = &device_;
        game_ = std::make_unique<testkit::GameSession>(o);
    }
    std::vector<std::string> ok(const std::string& s) { return game_->ok(s); }
    engine::Engine& engine() { return game_->engine(); }
    engine::Prefs& prefs() { return engine().prefs(); }
    int pref(const std::string& key) { return prefs().get_int(key); }
    std::string log() { return ok("log").front(); }
    void escape() { ok("input key escape down\nframes 1\ninput key escape up\nframes 1"); }
    std::vector<std::string> opened() {
        std::vector<std::string> out;
        for (const auto& c : device_.of("open_url"))
            out.push_back(c.url);
        return out;
    }

    // Which banner of the strip at `strip` (children `prefix`0, 1, 2) shows.
    int showing(const std::string& strip, const std::string& prefix) {
        engine::Object* s = testkit::object_at(engine().world(), strip);
        if (!s || !s->active_in_hierarchy()) return kHidden;
        int shown = kNoBanner;
        for (int i = 0; i < 3; ++i) {
            engine::Object* b = s->find_child(prefix + std::to_string(i));
            if (b && b->active_in_hierarchy()) shown = shown == kNoBanner ? i : kSeveral;
        }
        return shown;
    }

    testkit::RecordingDeviceHost device_;
    std::unique_ptr<testkit::GameSession> game_;
};

// ---- The real menu ----------------------------------------------------------------------------

const std::string kStrip = "MenuUI/MainWindow/MainButtons/Poutac";

class Banner : public BannerBase {
  protected:
    void SetUp() override { session(BH_DATA_DIR); }
    int banner() { return showing(kStrip, "Banner"); }

    // Each step's lines, then the banner shown and the stored keys (kAny: not checked).
    struct Step {
        const char* script;
        int banner, index, nahoda, poutac;
    };
    void play(const std::vector<Step>& steps) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& s = steps[i];
            SCOPED_TRACE("step " + std::to_string(i) + ": " + s.script);
            ok(s.script);
            EXPECT_EQ(banner(), s.banner);
            if (s.index != kAny) {
                EXPECT_EQ(pref("index"), s.index);
            }
            if (s.nahoda != kAny) {
                EXPECT_EQ(pref("indexNahoda"), s.nahoda);
            }
            if (s.poutac != kAny) {
                EXPECT_EQ(pref("poutac"), s.poutac);
            }
        }
    }
};

TEST_F(Banner, TheRotationGoesOnAcrossStartsAndEveryThirdStartShowsNothing) {
    prefs().set_int("FirstStartGame", 5);
    play({
        {"load menu", 0, 0, 0, 0},  // the first start ever
        {"run 5.9", 0, 0, 0, 1},
        {"run 0.2", 1, 1, 0, 1},
        {"run 6", 2, 2, 0, 1},
        {"run 6", 0, 0, 0, 1},
        {"load menu", 1, 1, 1, 1},  // the one after the stored index
        {"run 6", 2, 2, 1, 1},
        {"load menu", kHidden, 2, 2, 1},  // the third start: nothing
        {"run 7", kHidden, 2, 2, 1},
        {"load menu", 0, 0, 0, 1},  // the fourth: on from the stored index, round past the last
        {"run 6", 1, 1, 0, 1},
    });
    EXPECT_EQ(pref("FirstStart"), 1);
    EXPECT_FALSE(prefs().has_key("FirstStartGame"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pref("vypnout" + std::to_string(i)), 0);
    EXPECT_FALSE(prefs().has_key("vypnout3"));
}

TEST_F(Banner, AShortStartASwitchedOffBannerAndEveryBannerSwitchedOff) {
    play({
        {"load menu", 0, 0, 0, 0},
        // Gone within the second: the next start begins at banner 0 again, counter untouched.
        {"run 0.5\nload menu", 0, 0, 0, 0},
        {"pref set vypnout1 int 1\nload menu", 0, 0, 0, 0},
        {"run 6", 2, 2, 0, 1},
        {"run 6", 0, 0, 0, 1},
        {"run 6", 2, 2, 0, 1},
        {"pref set vypnout0 int 1\npref set vypnout2 int 1\nload menu", kHidden, 2, 0, 1},
        {"run 7\nload menu", kHidden, 2, 0, 1},
    });
    const std::string lines = log();
    EXPECT_TRUE(has(lines, "\"invisible\",\"vypnuto\"")) << lines;
    EXPECT_EQ(ok("get " + kStrip + ".Poutac.cislo"), std::vector<std::string>{"3"});
}

TEST_F(Banner, TheBackKeyAdvancesAtOnceUnlessSomethingElseAnswersIt) {
    ok("load menu\npref set languageOkno int 0\nrun 1.1\nload menu\nrun 3");
    ASSERT_EQ(banner(), 1);
    escape();
    EXPECT_EQ(banner(), 2);
    EXPECT_EQ(pref("index"), 2);
    ok("run 5.9");  // six seconds from the key, not from the last change
    EXPECT_EQ(banner(), 2);
    ok("run 0.15");
    EXPECT_EQ(banner(), 0);

    // The level window takes the strip away with the main window; the key closes the window.
    ok("call Menu play");
    EXPECT_EQ(banner(), kHidden);
    escape();
    EXPECT_EQ(banner(), 0);
    EXPECT_EQ(ok("shown MenuUI/LevelWindow"), std::vector<std::string>{"false"});

    // The rating question holds the key: it closes, the banner stays.
    bool closed = false;
    engine::RateDialog::show(engine(), {"Rate Us", "?", "market://x"},
                             [&](engine::RatingResult r) {
                                 closed = r == engine::RatingResult::Closed;
                             });
    ok("frames 1");
    escape();
    EXPECT_TRUE(closed);
    EXPECT_EQ(banner(), 0);
    EXPECT_EQ(pref("index"), 0);
}

TEST_F(Banner, ATapOpensTheGamesStorePageAndTheStripGoesASecondLater) {
    ok("pref set language int 0\npref set languageOkno int 0\nload menu\nrun 12.1");
    ASSERT_EQ(banner(), 2);
    const auto ids = nlohmann::json::parse(ok("get " + kStrip + ".Poutac.ID_hry").front());
    ASSERT_EQ(ids.size(), 3u);
    const std::string third = ids[2];
    EXPECT_EQ(ok("get " + kStrip + "/Banner2.poutacID.ID_hry").front(), "\"" + third + "\"");
    EXPECT_EQ(third.rfind("com.barkhollow.", 0), 0u) << third;
    log();
    ok("click " + kStrip + "/Banner2");
    EXPECT_EQ(opened(), std::vector<std::string>{"market://details?id=" + third});
    EXPECT_EQ(pref("vypnout2"), 1);
    EXPECT_EQ(pref("vypnout0") + pref("vypnout1"), 0);
    ok("run 0.9");
    EXPECT_EQ(banner(), 2);
    ok("run 0.2");
    EXPECT_EQ(banner(), kHidden);
    EXPECT_TRUE(has(log(), "\"invisible\""));
    // It never comes back: the next starts go round the other two.
    ok("load menu\nrun 6.1\nload menu");
    EXPECT_EQ(banner(), kHidden);  // every third start
    ok("load menu");
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(banner(), 2);
        EXPECT_GE(banner(), 0);
        ok("run 6");
    }
}

// The menu scene leaves the store flavour to the build, for the banner as for the rating.
TEST_F(Banner, TheStoreFlavourIsTheBuilds) {
    ok("load menu");
    const std::string flavour = game::store_links::kAmazonBuild ? "true" : "false";
    EXPECT_EQ(ok("get " + kStrip + ".Poutac.amazon"), std::vector<std::string>{flavour});
    EXPECT_EQ(ok("get Menu.mainmenu.amazon"), std::vector<std::string>{flavour});
    std::ifstream in(std::string(BH_DATA_DIR) + "/menu.json");
    const std::string scene((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(scene.empty());
    EXPECT_FALSE(has(scene, "\"amazon\""));
}

// Every screen shape players have: the strip lies on the screen, over no other widget of the
// main screen, and clear of the pet.
TEST_F(Banner, TheStripCoversNothingOfTheMainScreenAtAnyShape) {
    ok("load menu\npref set languageOkno int 0\nload menu\nframes 2");
    engine::UiSystem& ui = engine().ui();
    engine::Object* strip = testkit::object_at(engine().world(), kStrip);
    ASSERT_NE(strip, nullptr);
    const engine::Object* pet = testkit::object_at(engine().world(), "MenuPet");
    ASSERT_NE(pet, nullptr);
    struct Size {
        int w, h;
    };
    for (Size s : {Size{1280, 720}, {1920, 1080}, {1366, 768}, {1280, 800}, {1024, 768},
                   {2560, 1080}, {3440, 1440}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        ui.set_screen_size(s.w, s.h);
        engine().frame(1.0 / 60);
        engine::UiRect mine = ui.rect_of(*strip);
        for (engine::Object* c : strip->children())
            if (c->active_in_hierarchy()) mine = unite(mine, ui.rect_of(*c));
        EXPECT_GE(mine.x, 0);
        EXPECT_GE(mine.y, 0);
        EXPECT_LE(mine.right(), float(s.w));
        EXPECT_LE(mine.bottom(), float(s.h));
        for (engine::Widget* w : ui.widgets_in_order()) {
            if (!w->shown()) continue;
            bool ours = false;
            for (const engine::Object* o = &w->object(); o; o = o->parent())
                ours = ours || o == strip;
            if (ours || w->object().path().rfind("MenuUI/MainWindow", 0) != 0) continue;
            const engine::UiRect other = w->screen_rect(), cut = mine.intersect(other);
            EXPECT_FALSE(cut.w > 0.5f && cut.h > 0.5f) << w->object().path();
        }
        const engine::Camera* eye = engine::Camera::shown(engine().render_registry());
        ASSERT_NE(eye, nullptr);
        // Each part's box, turned with it: a little wider than the part, never narrower.
        glm::vec2 lo(1e9f), hi(-1e9f);
        engine::for_each_in_tree(*pet, [&](const engine::Object& n) {
            if (!n.active_in_hierarchy()) return false;
            for (const engine::MeshRenderer* r : n.get_components<engine::MeshRenderer>()) {
                const glm::mat4 m = r->mesh_to_world();
                for (int i = 0; i < 8; ++i) {
                    const glm::vec4 c = testkit::shape_corner(*r, i);
                    const glm::vec2 at(eye->world_to_screen(glm::vec3(m * c), s.w, s.h));
                    lo = glm::min(lo, at);
                    hi = glm::max(hi, at);
                }
            }
            return true;
        });
        const engine::UiRect cut = mine.intersect({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
        EXPECT_FALSE(cut.w > 0 && cut.h > 0) << "the pet within " << show(lo, hi);
    }
    ui.set_screen_size(1280, 720);
}

// ---- A bare strip: the Amazon build and bad data ------------------------------------------

// The fixture's menu with other Poutac fields, in a folder of its own.
class BannerFixture : public BannerBase {
  protected:
    void with(const nlohmann::json& fields) {
        const std::filesystem::path from = std::filesystem::path(BH_FIXTURE_DIR) /
                                           "scenes/banner";
        nlohmann::json scene = nlohmann::json::parse(std::ifstream(from / "menu.json"));
        if (fields.is_object())
            scene["objects"][0]["children"][0]["components"][1]["fields"].update(fields);
        std::ofstream(dir_.file("menu.json")) << scene.dump();
        std::filesystem::copy_file(from / "catalogue.json", dir_.file("catalogue.json"),
                                   std::filesystem::copy_options::overwrite_existing);
        session(dir_.dir());
    }
    int banner() { return showing("UI/Strip", "B"); }

    testkit::TempDir dir_{"bh-banner"};
};

TEST_F(BannerFixture, TheAmazonBuildReadsWritesAndShowsNothing) {
    for (bool amazon : {false, true}) {
        SCOPED_TRACE(amazon ? "amazon" : "google");
        with({{"amazon", amazon}});
        ok("pref set poutac int 1\npref set index int 1\npref set indexNahoda int 1\n"
           "pref set FirstStartGame int 3");
        const auto before = dump(prefs());
        ok("load menu\nrun 7");
        escape();
        ok("call UI/Strip Odkliknuto\nrun 1.1");
        EXPECT_EQ(dump(prefs()) == before, amazon);
        EXPECT_EQ(banner(), amazon ? kNoBanner : kHidden);  // a tap hides the strip
        EXPECT_EQ(opened().empty(), amazon);
        device_.clear();
    }
}

TEST_F(BannerFixture, OutsideTheMenuTheStripShowsNoBanner) {
    with({});
    ok("load elsewhere");
    EXPECT_EQ(pref("FirstStart"), 1);
    EXPECT_EQ(banner(), kNoBanner);
    ok("run 6.1");  // nothing shown, nothing to change
    EXPECT_EQ(banner(), kNoBanner);
    EXPECT_EQ(pref("index"), 0);
    escape();  // the key still moves the rotation on
    EXPECT_EQ(banner(), kNoBanner);
    EXPECT_EQ(pref("index"), 1);
    ok("load menu");  // the same strip in the menu
    EXPECT_EQ(banner(), 2);
}

TEST_F(BannerFixture, BadListsAndStoredNumbersEndInABannerOrNoneAndALogLine) {
    using J = nlohmann::json;
    const J null;
    const std::string returning = "pref set FirstStart int 1\npref set poutac int 1\n";
    struct Case {
        const char* what;
        nlohmann::json fields;
        std::string profile;
        int first, next;  // the banners at the start and 6 s later
        const char* line;  // in the log; "" none expected
    };
    const Case cases[] = {
        {"a package short", {{"ID_hry", J::array({"com.example.zero"})}}, "", 0, 1,
         "Poutac on UI/Strip: ID_hry has 1 packages for 3 banners"},
        {"an empty entry", {{"poutac", J::array({"B0", null, "B2"})}}, returning, 2, 0, ""},
        {"empty ends", {{"poutac", J::array({null, "B1", null})}}, returning + "pref set index int 1", 1, 1,
         ""},
        {"all empty", {{"poutac", J::array({null, null, null})}}, "", kHidden, kHidden,
         "Poutac on UI/Strip: no banner of poutac is left to show"},
        {"no banners", {{"poutac", J::array()}}, "", kHidden, kHidden,
         "Poutac on UI/Strip: poutac lists no banners"},
        {"index past the end", {}, returning + "pref set index int 7", 0, 1, ""},
        {"index at the top", {}, returning + "pref set index int 2147483647", 0, 1, ""},
        {"index negative", {}, returning + "pref set index int -7", 0, 1,
         "Poutac on UI/Strip: stored index -7 is no banner"},
        {"counter past 2", {}, returning + "pref set indexNahoda int 7", 1, 2,
         "stored indexNahoda 7 is outside 0..2"},
        {"counter at the top", {}, returning + "pref set indexNahoda int 2147483647", 1, 2,
         "stored indexNahoda 2147483647 is outside 0..2"},
        {"counter negative", {}, returning + "pref set indexNahoda int -3", 1, 2,
         "stored indexNahoda -3 is outside 0..2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        with(c.fields);
        if (!c.profile.empty()) ok(c.profile);
        ok("load menu");
        EXPECT_EQ(banner(), c.first);
        const std::string lines = log();
        if (*c.line) {
            EXPECT_TRUE(has(lines, c.line)) << lines;
        }
        ok("run 6.1");
        EXPECT_EQ(banner(), c.next);
        const int stored = pref("indexNahoda");
        EXPECT_TRUE(stored >= 0 && stored <= 2) << stored;
    }
}

TEST_F(BannerFixture, ATapWithoutAPackageOrOffTheListOpensNothing) {
    with({{"ID_hry", nlohmann::json::array({"com.example.zero", ""})}});
    ok("load menu\nrun 6.1");
    ASSERT_EQ(banner(), 1);
    log();
    ok("click UI/Strip/B1");
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(has(log(), "Poutac on UI/Strip: ID_hry has no package for banner 1"));
    EXPECT_EQ(pref("vypnout1"), 1);  // switched off all the same
    // An index from outside the list: a line, nothing stored, nothing opened.
    ok("set UI/Strip.Poutac.Index 9\ncall UI/Strip Odkliknuto");
    EXPECT_TRUE(has(log(), "Index 9 is no banner of poutac"));
    EXPECT_FALSE(prefs().has_key("vypnout9"));
    ok("set UI/Strip.Poutac.Index -4\ncall UI/Strip Kontrola");
    EXPECT_TRUE(has(log(), "Index -4 is no banner of poutac; banner 0 follows"));
    EXPECT_EQ(ok("get UI/Strip.Poutac.Index"), std::vector<std::string>{"0"});
    EXPECT_EQ(pref("index"), 0);
    ok("run 1.1");
    EXPECT_EQ(banner(), kHidden);
    EXPECT_TRUE(opened().empty());
}

}  // namespace
