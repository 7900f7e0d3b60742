// The levels' interfaces laid out at the screen sizes players have (16:9, 16:10, 4:3, 5:4,
// 21:9): every shown widget lies inside the screen, pieces that must stay apart do (the
// action buttons and the jump, the quest panel and the score, the banner and the rows), a
// pulsing quest row stays on screen, and the pause window and the end screen draw over
// everything they cover; in play, paused and at the level's end. Also: every pause window
// has its way back to the game and to the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "game_session.h"
#include "test_options.h"

namespace {

using engine::UiRect;

struct Size {
    int w, h;
};
constexpr Size kSizes[] = {{1280, 720}, {1920, 1080}, {1366, 768}, {1280, 800}, {1024, 768},
                           {800, 600},  {1280, 1024}, {2560, 1080}, {3440, 1440}};

// Pairs of interface pieces (paths from the interface root) that must not overlap when both
// show.
const std::pair<const char*, const char*> kApart[] = {
    {"Controls/ScratchButton", "Controls/JumpButton"},
    {"Controls/ScratchButton", "Controls/JumpSlider"},
    {"Controls/OpenButton", "Controls/JumpButton"},
    {"Controls/OpenButton", "Controls/JumpSlider"},
    {"Controls/OpenButton", "Controls/ScratchButton"},
    {"Controls/Joystick", "Controls/ScratchButton"},
    {"Controls/Joystick", "Controls/OpenButton"},
    {"Controls/Joystick", "Controls/JumpButton"},
    {"Controls/Joystick", "Quests/Panel"},
    {"Controls/PauseButton", "Quests/Panel"},
    {"Controls/PauseButton", "Score"},
    {"Quests/Panel", "Score"},
    {"Quests/Panel", "Controls/OpenButton"},
    {"Banner", "Quests/Panel"},
    {"Banner", "Score"},
    {"Banner", "Controls/Joystick"},
    {"Banner", "Controls/OpenButton"},
    {"Banner", "Controls/PauseButton"},
};
// Everything shown inside these (the quest rows, in any language) keeps clear of those.
const char* const kRowHolders[] = {"Quests", "QuestsRU"};
const char* const kClearOfRows[] = {"Controls/PauseButton", "Score", "Banner"};
// Windows that cover the game: whatever they overlap draws under them.
const char* const kModal[] = {"PauseWindow/Panel", "EndScreen/Panel"};

bool overlap(const UiRect& a, const UiRect& b) {
    const UiRect i = a.intersect(b);
    return i.w > 0.5f && i.h > 0.5f;
}

bool inside(const UiRect& r, const Size& s) {
    constexpr float kTol = 0.5f;
    return r.x >= -kTol && r.y >= -kTol && r.right() <= float(s.w) + kTol &&
           r.bottom() <= float(s.h) + kTol;
}

bool below(const engine::Object& o, const engine::Object& top) {
    for (const engine::Object* p = o.parent(); p; p = p->parent())
        if (p == &top) return true;
    return false;
}

std::vector<engine::Object*> descendants(const engine::Object& o) {
    std::vector<engine::Object*> out;
    for (engine::Object* c : o.children()) {
        out.push_back(c);
        for (engine::Object* d : descendants(*c))
            out.push_back(d);
    }
    return out;
}

std::string show(const UiRect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " +
           std::to_string(int(r.w)) + " x " + std::to_string(int(r.h)) + ")";
}

class LevelLayout : public ::testing::Test {
  protected:
    void SetUp() override {
        game_ = std::make_unique<testkit::GameSession>(BH_DATA_DIR);
        engine_ = &game_->engine();
        engine_->prefs().set_int("single", 1);
        engine_->prefs().set_int("language", 0);
    }
    void TearDown() override { engine_->ui().set_screen_size(1280, 720); }
    engine::UiSystem& ui() { return engine_->ui(); }
    std::vector<std::string> ok(const std::string& s) { return game_->ok(s); }

    void load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(engine_->scenes().load(scene, &error)) << error;
        engine_->frame(1.0 / 60);
        root_ = nullptr;
        for (engine::Object* r : engine_->world().roots())
            if (r->name() == "UIRoot") root_ = r;
    }
    // A piece of the interface, hidden or not; nullptr when the scene has none.
    engine::Object* piece(const std::string& path) {
        return root_ ? root_->find_child(path) : nullptr;
    }
    engine::Widget* shown_widget(const std::string& path) {
        engine::Object* o = piece(path);
        if (!o || !o->active_in_hierarchy()) return nullptr;
        for (engine::Widget* w : o->get_components<engine::Widget>())
            if (w->shown()) return w;
        return nullptr;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_->frame(1.0 / 60);
    }

    // Every check of the layout at every size, for the state the scene is in now.
    void check_layout(const std::string& state) {
        for (const Size& s : kSizes) {
            SCOPED_TRACE(state + " at " + std::to_string(s.w) + "x" + std::to_string(s.h));
            ui().set_screen_size(s.w, s.h);
            const std::vector<engine::Widget*> order = ui().widgets_in_order();
            std::map<const engine::Object*, std::size_t> drawn_at;
            for (std::size_t i = 0; i < order.size(); ++i) {
                const engine::Object& o = order[i]->object();
                drawn_at.emplace(&o, i);
                const UiRect r = ui().rect_of(o);
                EXPECT_TRUE(inside(r, s)) << o.path() << " " << show(r);
            }
            for (const auto& [a, b] : kApart) {
                engine::Widget* wa = shown_widget(a);
                engine::Widget* wb = shown_widget(b);
                if (!wa || !wb) continue;
                const UiRect ra = ui().rect_of(wa->object()), rb = ui().rect_of(wb->object());
                EXPECT_FALSE(overlap(ra, rb)) << a << " " << show(ra) << " and " << b << " "
                                              << show(rb);
            }
            for (const char* holder : kRowHolders) {
                engine::Object* h = piece(holder);
                if (!h || !h->active_in_hierarchy()) continue;
                for (const char* other : kClearOfRows) {
                    engine::Widget* wo = shown_widget(other);
                    if (!wo) continue;
                    const UiRect ro = ui().rect_of(wo->object());
                    for (engine::Object* row : descendants(*h)) {
                        if (!row->active_in_hierarchy() || !row->get_component<engine::Label>())
                            continue;
                        const UiRect rr = ui().rect_of(*row);
                        EXPECT_FALSE(overlap(rr, ro)) << row->path() << " " << show(rr) << " and "
                                                      << other << " " << show(ro);
                    }
                }
            }
            for (const char* m : kModal) {
                engine::Widget* window = shown_widget(m);
                if (!window) continue;
                const engine::Object& wo = window->object();
                const UiRect wr = ui().rect_of(wo);
                for (std::size_t i = 0; i < order.size(); ++i) {
                    const engine::Object& o = order[i]->object();
                    if (&o == &wo || below(o, wo) || !overlap(ui().rect_of(o), wr)) continue;
                    EXPECT_LT(i, drawn_at[&wo]) << o.path() << " draws over " << m;
                }
                // The window's own pieces sit side by side.
                std::vector<const engine::Object*> parts;
                for (const engine::Object* c : wo.children())
                    if (c->active_in_hierarchy() && c->name() != "Stars") parts.push_back(c);
                if (const engine::Object* stars = wo.find_child("Stars"))
                    for (const engine::Object* c : stars->children())
                        if (c->active_in_hierarchy()) parts.push_back(c);
                for (std::size_t i = 0; i < parts.size(); ++i)
                    for (std::size_t j = i + 1; j < parts.size(); ++j)
                        EXPECT_FALSE(overlap(ui().rect_of(*parts[i]), ui().rect_of(*parts[j])))
                            << parts[i]->path() << " and " << parts[j]->path();
            }
        }
    }

    // Pulses quest row 0 at every size and checks the drawn text at the pulse's peak.
    void check_pulse() {
        engine::Object* row = piece("Quests/Row0");
        if (!row || !row->active_in_hierarchy()) return;
        auto* label = row->get_component<engine::Label>();
        ASSERT_NE(label, nullptr);
        for (const Size& s : kSizes) {
            SCOPED_TRACE("row pulse at " + std::to_string(s.w) + "x" + std::to_string(s.h));
            ui().set_screen_size(s.w, s.h);
            label->highlight();
            frames(int(label->highlight_seconds * 30));  // halfway: the largest
            const engine::UiDrawList& list = ui().draw_list();
            int found = 0;
            for (std::size_t i = 0; i < list.size(); ++i)
                if (list[i].kind == engine::UiCmdKind::Text && list[i].text == label->text()) {
                    ++found;
                    EXPECT_GT(list[i].rect.w, ui().rect_of(*row).w * 1.1f) << "not pulsing";
                    EXPECT_TRUE(inside(list[i].rect, s)) << show(list[i].rect);
                    if (engine::Widget* banner = shown_widget("Banner")) {
                        EXPECT_FALSE(overlap(list[i].rect, ui().rect_of(banner->object())));
                    }
                }
            EXPECT_EQ(found, 1);
        }
    }

    std::unique_ptr<testkit::GameSession> game_;
    engine::Engine* engine_ = nullptr;
    engine::Object* root_ = nullptr;
};

TEST_F(LevelLayout, EveryLevelFitsTheScreenInPlayPausedAndAtTheEnd) {
    std::set<std::string> with_interface;
    std::vector<std::pair<std::string, int>> runs;  // scene, language
    for (const std::string& scene : engine_->scenes().scene_names())
        runs.emplace_back(scene, 0);
    // Russian shows prepared rows of its own.
    for (const char* scene : {"dum1", "Vanoce_level", "kancelare"})
        runs.emplace_back(scene, 1);
    for (const auto& [scene, language] : runs) {
        SCOPED_TRACE(scene + " in language " + std::to_string(language));
        engine_->prefs().set_int("language", language);
        load(scene);
        if (!root_) continue;
        with_interface.insert(scene);
        // In play, with every control that comes and goes shown.
        for (const char* p : {"Controls/ScratchButton", "Controls/OpenButton"})
            if (engine::Object* o = piece(p)) o->set_active(true);
        check_layout("in play");
        if (piece("Banner")) {
            // A quest done: the banner shows while its row pulses.
            ok("call #Player advanceQuest koberce\ncall #Player advanceQuest koberce\n"
               "call #Player advanceQuest koberce");
            ASSERT_TRUE(shown_widget("Banner"));
            check_layout("quest done");
        }
        check_pulse();
        if (piece("Controls/PauseButton")) {
            ok("call #Player pauza");
            check_layout("paused");
            ok("call #Player pauza");
        }
        if (piece("EndScreen")) {
            ok("set #Player.kockaskript.skore 450\ncall #Player ukazKonec");
            // Stars and the no-star message never show together, but neither may cover the
            // other's place.
            piece("EndScreen/Panel/NoStarMessage")->set_active(true);
            check_layout("at the end");
        }
    }
    for (const char* level : {"sandbox", "dum1", "dum2", "Vanoce_level"})
        EXPECT_TRUE(with_interface.count(level)) << level;
}

TEST_F(LevelLayout, EveryPauseWindowResumesAndLeadsToTheMenu) {
    for (const char* scene : {"sandbox", "dum1", "dum2", "market", "Vanoce_level"}) {
        SCOPED_TRACE(scene);
        load(scene);
        ASSERT_NE(piece("Controls/PauseButton"), nullptr);
        std::string error;
        ASSERT_TRUE(piece("Controls/PauseButton")->get_component<engine::Button>()->click(error))
            << error;
        EXPECT_EQ(ok("timescale")[0], "0.0");
        // The window shows buttons bound to the pause (again) and to the menu, with captions.
        std::map<std::string, engine::Button*> by_operation;
        for (engine::Object* o : descendants(*piece("PauseWindow")))
            if (auto* b = o->get_component<engine::Button>(); b && b->accepts_press())
                by_operation[b->operation] = b;
        ASSERT_TRUE(by_operation.count("pauza"));
        ASSERT_TRUE(by_operation.count("tomenu"));
        for (const auto& [op, b] : by_operation) {
            bool captioned = !b->text.empty();
            for (engine::Object* c : descendants(b->object()))
                if (auto* l = c->get_component<engine::Label>()) captioned |= !l->text().empty();
            EXPECT_TRUE(captioned) << op;
        }
        // A tap on the middle of the resume button reaches it through the window.
        const UiRect r = ui().rect_of(by_operation["pauza"]->object());
        ui().queue_pointer(1, r.center(), engine::UiSystem::PointerPhase::Down);
        frames(1);
        ui().queue_pointer(1, r.center(), engine::UiSystem::PointerPhase::Up);
        frames(1);
        EXPECT_EQ(ok("timescale")[0], "1.0");
        EXPECT_FALSE(piece("PauseWindow")->active_in_hierarchy());
        // Paused again, the menu button leaves the level.
        ok("call #Player pauza");
        ASSERT_TRUE(by_operation["tomenu"]->click(error)) << error;
        // The real menu builds over a few frames, 400 objects a frame.
        for (int i = 0; i < 30 && ok("scene")[0] != "\"menu\""; ++i)
            frames(1);
        EXPECT_EQ(ok("scene")[0], "\"menu\"");
    }
}

}  // namespace
