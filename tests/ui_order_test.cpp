// The interface keeps its drawing order and its widgets' placements from frame to frame: each
// change to the tree, a canvas, a widget's fields, its object or the screen shows on the next
// frame as it would on a fresh one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "ui_scene.h"

namespace {

using engine::Object;
using engine::UiRect;

// Two canvases: A (sort order 0) holding labels "1" and "2", B (sort order 1) holding "3".
struct TwoCanvases {
    // The order of these members matters: C++ initialises them as declared, so the engine comes
    // before the world reference taken from it, and label() runs during construction and relies on
    // w already being bound.
    std::unique_ptr<engine::Engine> e = uitest::make_engine();
    engine::World& w = e->world();
    Object* a = w.create_object("A");
    Object* b = w.create_object("B");
    engine::Canvas* ca = a->add_component<engine::Canvas>();
    engine::Canvas* cb = b->add_component<engine::Canvas>();
    Object* one = label(a, "1");
    Object* two = label(a, "2");
    Object* three = label(b, "3");

    // The object is named "L" plus its text, while the checks find labels by the text itself, so
    // each text in a scene has to be unique.
    Object* label(Object* parent, const std::string& text) {
        Object* o = w.create_object("L" + text, parent);
        auto* l = o->add_component<engine::Label>();
        l->set_text(text);
        // With anchor and pivot both at the upper left, an unmoved label starts at its parent's
        // upper left corner, which keeps the expected rectangles easy to work out.
        l->anchor = l->pivot = "upper_left";
        l->width = 100;
        l->height = 20;
        return o;
    }
    // Texts of the latest frame's widgets, back to front.
    std::string drawn() {
        std::string out;
        for (engine::Widget* x : e->ui().widgets_in_order())
            if (auto* l = dynamic_cast<engine::Label*>(x)) out += l->text();
        return out;
    }
    // Reads the draw list, so it reports what was actually painted. If the text is drawn no times
    // or more than once, the impossible negative rectangle makes the comparison fail.
    UiRect rect_drawn(const std::string& text) {
        auto cmds = uitest::texts_named(e->ui().draw_list(), text);
        return cmds.size() == 1 ? cmds[0]->rect : UiRect{-1, -1, -1, -1};
    }
};

TEST(UiFrameToFrame, TheDrawingOrderFollowsEachChangeOfTheTreeAndTheCanvases) {
    TwoCanvases t;
    t.cb->sort_order = 1;
    t.e->frame(uitest::kDt);
    ASSERT_EQ(t.drawn(), "123");
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* want;
    };
    // The steps build on each other, so their order cannot change. Once "1" hangs under "2" the
    // two move, hide and return together, a parent drawing before its child. Raising A to 2 puts
    // it after B's 1, turning "213" into "321".
    const Step steps[] = {
        {"a widget under a later sibling", [&] { t.one->set_parent(t.two, false); }, "213"},
        {"a canvas sorted up", [&] { t.ca->sort_order = 2; }, "321"},
        {"a widget hidden", [&] { t.two->set_active(false); }, "3"},
        {"and shown again", [&] { t.two->set_active(true); }, "321"},
        {"a widget moved to the other canvas", [&] { t.three->set_parent(t.a, false); }, "213"},
        {"a canvas put on a plain object between",
         [&] {
             // Mid joins A after "3", so tree order alone would give "321".
             Object* mid = t.w.create_object("Mid", t.a);
             t.two->set_parent(mid, false);
             // Sort order -1 puts Mid's "21" behind A's canvas at 2, hence "213"; raising it to 9
             // in the next step brings the pair back on top.
             mid->add_component<engine::Canvas>()->sort_order = -1;
         },
         "213"},
        {"its sort order raised", [&] { t.two->parent()->get_component<engine::Canvas>()->sort_order = 9; },
         "321"},
        {"a root destroyed before the others", [&] { t.b->destroy(); }, "321"},
        {"a widget's object made a root", [&] { t.two->set_parent(nullptr, false); }, "213"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        // The order is read only after a frame has run with the change in place.
        t.e->frame(uitest::kDt);
        EXPECT_EQ(t.drawn(), s.want);
    }
}

TEST(UiFrameToFrame, APlacementFollowsItsWidgetItsParentsAndTheScreen) {
    TwoCanvases t;
    auto* l1 = t.one->get_component<engine::Label>();
    auto* l2 = t.two->get_component<engine::Label>();
    t.two->set_parent(t.one, false);  // "2" hangs on "1"
    t.e->frame(uitest::kDt);
    struct Step {
        const char* what;
        std::function<void()> change;
        UiRect one, two;
    };
    // These steps accumulate too. Local y points up and screen y down, so position (10, -5) lands
    // at (10, 5). Anchoring "2" to the lower right of a 200 x 20 parent there puts its corner at
    // (210, 25); moving the pivot to that corner as well shifts it back by its own 100 x 20, to
    // (110, 5). Doubling its width then grows it leftwards to x = 10.
    const Step steps[] = {
        {"as built", [] {}, {0, 0, 100, 20}, {0, 0, 100, 20}},
        {"the parent moved", [&] { t.one->set_local_position({10, -5, 0}); }, {10, 5, 100, 20},
         {10, 5, 100, 20}},
        {"the parent resized", [&] { l1->width = 200; }, {10, 5, 200, 20}, {10, 5, 100, 20}},
        {"the child re-anchored", [&] { l2->anchor = "lower_right"; }, {10, 5, 200, 20},
         {210, 25, 100, 20}},
        {"the child re-pivoted", [&] { l2->pivot = "lower_right"; }, {10, 5, 200, 20},
         {110, 5, 100, 20}},
        {"the child scaled", [&] { t.two->set_local_scale({2, 1, 1}); }, {10, 5, 200, 20},
         {10, 5, 200, 20}},
        {"the child stretched",
         [&] {
             l2->anchor = "stretch";
             l2->pivot = "upper_left";
             // Stretched with zero width and height, the child takes exactly its parent's 200 x
             // 20.
             l2->width = l2->height = 0;
             // Undoes the doubled width of the step before, which would otherwise carry over into
             // this one.
             t.two->set_local_scale({1, 1, 1});
         },
         {10, 5, 200, 20},
         {10, 5, 200, 20}},
        {"a plain object put between, moved",
         [&] {
             Object* mid = t.w.create_object("Mid", t.a);
             t.one->set_parent(mid, false);
             // The offset adds to the label's own 10, giving x = 13; doubling the screen next
             // turns that into 26.
             mid->set_local_position({3, 0, 0});
         },
         {13, 5, 200, 20},
         {13, 5, 200, 20}},
        {"the screen doubled", [&] { t.e->ui().set_screen_size(2560, 1440); },
         {26, 10, 400, 40}, {26, 10, 400, 40}},
        {"the child taken to the canvas", [&] { t.two->set_parent(t.a, false); },
         {26, 10, 400, 40}, {0, 0, 2560, 1440}},
        {"a canvas put on the parent's own object",
         [&] { t.one->add_component<engine::Canvas>(); }, {0, 0, 2560, 1440},
         {0, 0, 2560, 1440}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        t.e->frame(uitest::kDt);
        uitest::expect_rect(t.rect_drawn("1"), s.one);
        uitest::expect_rect(t.rect_drawn("2"), s.two);
    }
}

}  // namespace
