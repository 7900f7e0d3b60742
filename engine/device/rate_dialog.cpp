// The rating dialog's look, its answers and its hold on the back key and the pointer.
#include "engine/device/rate_dialog.h"

#include <algorithm>
#include <limits>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/ui/gui.h"
#include "engine/ui/modal_layer.h"

namespace engine {

namespace {

// Lower depths draw above: nothing the game draws comes over the question.
constexpr int kDepth = -1000000;

// The pause window's colours, so the question looks like the rest of the game.
constexpr Color kCream{1.0f, 0.97f, 0.88f, 1.0f};
constexpr Color kInk{0.15f, 0.12f, 0.25f, 1.0f};
constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.55f};

}  // namespace

void RateDialog::bind(ClassBinder<RateDialog>& b) {
    b.field("title", &RateDialog::title)
        .field("message", &RateDialog::message)
        .field("store_link", &RateDialog::store_link);
}

RateDialog* RateDialog::show(Engine& engine, const RateDialogRequest& request, RatingDone done) {
    register_engine_types();
    Object* root =
        create_modal_layer(engine.world(), "RateDialog", std::numeric_limits<int>::max());
    auto* dialog = root->add_component<RateDialog>();
    dialog->title = request.title;
    dialog->message = request.message;
    dialog->store_link = request.store_link;
    dialog->done_ = std::move(done);
    add_back_key_handler(engine, dialog->id(), [](Component& c, Input& in) {
        auto& d = static_cast<RateDialog&>(c);
        if (d.answered()) return false;
        if (in.take_back()) d.answer(RatingResult::Closed);
        return true;
    });
    return dialog;
}

void RateDialog::answer(RatingResult r) {
    if (answered_) return;
    world().destroy(object());
    finish(r);
}

void RateDialog::finish(RatingResult r) {
    answered_ = true;
    // The callback may load a scene or ask for another dialog: this one is done first.
    RatingDone done = std::move(done_);
    done_ = nullptr;
    if (done) done(r);
}

void RateDialog::on_destroy() {
    // Gone with its scene (or the engine) before anyone answered.
    if (!answered_) finish(RatingResult::Closed);
}

void RateDialog::make_skin() {
    skinned_ = true;
    GuiStyle shade;
    shade.name = "shade";
    shade.background = shade.hover_background = shade.active_background = kShade;
    skin_.set_style(shade);
    GuiStyle panel;
    panel.name = "panel";
    panel.background = kCream;
    panel.padding = {32, 32, 22, 26};
    skin_.set_style(panel);
    GuiStyle heading;
    heading.name = "heading";
    heading.text_color = kInk;
    heading.font_size = 40;
    heading.bold = true;
    heading.alignment = UiAlign::MiddleCenter;
    skin_.set_style(heading);
    GuiStyle text;
    text.name = "message";
    text.text_color = kInk;
    text.font_size = 17;
    text.word_wrap = true;
    skin_.set_style(text);
    skin_.set_style(sprite_button_style("rate", {0.45f, 0.85f, 0.45f, 1}, kInk, 22));
    skin_.set_style(sprite_button_style("later", {0.95f, 0.8f, 0.35f, 1}, kInk, 22));
    skin_.set_style(sprite_button_style("decline", {0.86f, 0.84f, 0.8f, 1}, kInk, 22));
}

void RateDialog::on_gui() {
    if (answered_) return;
    if (!skinned_) make_skin();
    gui::set_skin(&skin_);
    gui::set_depth(kDepth);
    const float sw = float(gui::screen_width()), sh = float(gui::screen_height());
    // The shade covers the screen and takes every press that misses the panel.
    gui::begin_area({0, 0, sw, sh});
    gui::button({0, 0, sw, sh}, " ", "shade");
    gui::end_area();

    const float w = std::min(840.0f, sw - 24), h = std::min(480.0f, sh - 24);
    gui::begin_area({(sw - w) / 2, (sh - h) / 2, w, h}, "panel");
    gui::label(title, gui::size(w - 64, 52), "heading");
    // Five gold stars under the title: what the player is asked for.
    constexpr float kStar = 34, kGap = 8;
    const float stars_x = (w - 5 * kStar - 4 * kGap) / 2;
    for (int i = 0; i < 5; ++i)
        gui::sprite({stars_x + float(i) * (kStar + kGap), 78, kStar, kStar}, "Star Center");
    gui::space(kStar + 16);
    gui::label(message, gui::width(w - 64), "message");
    gui::flexible_space();
    // Each space between the buttons is 8 px and the layout's 4 px either side of it.
    const float bw = (w - 64 - 2 * 16) / 3;
    RatingResult pressed = RatingResult::Closed;
    bool any = false;
    gui::begin_horizontal();
    if (gui::button(kRateNow, gui::size(bw, 56), "rate")) pressed = RatingResult::Rated, any = true;
    gui::space(8);
    if (gui::button(kRemindLater, gui::size(bw, 56), "later"))
        pressed = RatingResult::Remind, any = true;
    gui::space(8);
    if (gui::button(kNoThanks, gui::size(bw, 56), "decline"))
        pressed = RatingResult::Declined, any = true;
    gui::end_horizontal();
    gui::end_area();
    if (any) answer(pressed);
}

}  // namespace engine
