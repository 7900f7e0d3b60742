// How a house-ad card looks, counts down and answers.
#include "game/ads/house_ad_card.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/gui.h"
#include "engine/ui/modal_layer.h"

namespace game {

namespace {

// Below the rating dialog (which asks something of the player), above everything the game draws.
constexpr int kDepth = -900000;
constexpr int kSortOrder = std::numeric_limits<int>::max() - 1;

constexpr engine::Color kCream{1.0f, 0.97f, 0.88f, 1.0f};
constexpr engine::Color kInk{0.15f, 0.12f, 0.25f, 1.0f};
constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color kBar{0.45f, 0.85f, 0.45f, 1};
constexpr engine::Color kGrey{0.86f, 0.84f, 0.8f, 1};  // the close button and the empty bar

engine::GuiStyle flat(std::string name, engine::Color c) {
    engine::GuiStyle s;
    s.name = std::move(name);
    s.background = s.hover_background = s.active_background = c;
    return s;
}

engine::GuiStyle sheet(std::string name, std::string sprite, engine::Color c) {
    engine::GuiStyle s = flat(std::move(name), c);
    s.sprite = std::move(sprite);
    return s;
}

engine::GuiStyle text_style(std::string name, float size, bool bold, engine::UiAlign align,
                            engine::Color ink = kInk) {
    engine::GuiStyle s;
    s.name = std::move(name);
    s.text_color = ink;
    s.font_size = size;
    s.bold = bold;
    s.alignment = align;
    s.word_wrap = true;
    return s;
}

// Whole seconds left, rounded up: "3" until the last third has gone.
int seconds_left(float total, float shown) {
    return std::max(0, int(std::ceil(total - shown - 1e-4f)));
}

}  // namespace

void HouseAdCard::bind(engine::ClassBinder<HouseAdCard>& b) {
    b.field("shown", &HouseAdCard::shown).method("close", &HouseAdCard::close);
}

HouseAdCard* HouseAdCard::show(engine::Engine& engine, HouseAd ad, engine::AdDone done) {
    // A strip takes no presses but its own: only full-screen cards hold the game below.
    engine::Object* root = ad.kind == HouseAd::Kind::Strip
                               ? engine.world().create_object("HouseAd")
                               : engine::create_modal_layer(engine.world(), "HouseAd", kSortOrder);
    ad.pictures = std::clamp(ad.pictures, 0, 5);
    ad.seconds = std::max(ad.seconds, 0.1f);
    ad.close_after = std::clamp(ad.close_after, 0.0f, ad.seconds);
    auto* card = root->add_component<HouseAdCard>();
    card->ad = std::move(ad);
    card->done_ = std::move(done);
    if (card->ad.kind == HouseAd::Kind::Strip) return card;

    engine::add_back_key_handler(engine, card->id(), [](engine::Component& c, engine::Input& in) {
        auto& self = static_cast<HouseAdCard&>(c);
        if (self.answered()) return false;
        if (self.can_close() && in.take_back()) self.close();
        return true;
    });
    return card;
}

bool HouseAdCard::close() {
    if (answered_ || !can_close()) return false;
    world().destroy(object());
    finish(ad.kind == HouseAd::Kind::Rewarded ? engine::AdResult::Skipped
                                              : engine::AdResult::Closed);
    return true;
}

void HouseAdCard::update() {
    if (answered_) return;
    // Real time: a paused level (time scale 0) must not keep the card up for ever.
    shown += services().time().unscaled_delta();
    if (shown < ad.seconds) return;
    world().destroy(object());
    finish(ad.kind == HouseAd::Kind::Rewarded ? engine::AdResult::Rewarded
                                              : engine::AdResult::Closed);
}

void HouseAdCard::finish(engine::AdResult r) {
    answered_ = true;
    // The answer may pay, load a scene or ask for another card: this one is done first.
    engine::AdDone done = std::move(done_);
    done_ = nullptr;
    if (done) done(r);
}

void HouseAdCard::on_destroy() {
    // Gone with its scene (or the engine) before its end: nothing was watched to the end.
    if (!answered_)
        finish(ad.kind == HouseAd::Kind::Rewarded ? engine::AdResult::Skipped
                                                  : engine::AdResult::Closed);
}

void HouseAdCard::make_skin() {
    skinned_ = true;
    skin_.set_style(flat("shade", kShade));
    // The interface's own rounded sheets and pills, so a card looks like the game's windows.
    skin_.set_style(sheet("panel", "Panel", kCream));
    skin_.set_style(sheet("band", "Button", ad.colour));
    skin_.set_style(sheet("bar back", "Button", kGrey));
    skin_.set_style(sheet("bar", "Button", kBar));
    engine::GuiStyle title = text_style("title", 38, true, engine::UiAlign::MiddleCenter);
    title.font = "title";
    skin_.set_style(title);
    skin_.set_style(text_style("text", 20, false, engine::UiAlign::MiddleCenter));
    skin_.set_style(text_style("count", 18, true, engine::UiAlign::MiddleCenter));
    skin_.set_style(text_style("strip title", 22, true, engine::UiAlign::MiddleLeft));
    skin_.set_style(text_style("strip text", 16, false, engine::UiAlign::MiddleLeft));
    skin_.set_style(text_style("tag", 13, true, engine::UiAlign::MiddleCenter));
    skin_.set_style(engine::sprite_button_style("close", kGrey, kInk, 22));
}

void HouseAdCard::on_gui() {
    if (answered_) return;
    if (!skinned_) make_skin();
    engine::gui::set_skin(&skin_);
    engine::gui::set_depth(kDepth);
    const float sw = float(engine::gui::screen_width()), sh = float(engine::gui::screen_height());
    if (ad.kind == HouseAd::Kind::Strip)
        draw_strip(sw, sh);
    else
        draw_card(sw, sh);
}

void HouseAdCard::draw_card(float sw, float sh) {
    namespace gui = engine::gui;
    // The shade covers the screen and takes every press that misses the card.
    gui::begin_area({0, 0, sw, sh});
    gui::button({0, 0, sw, sh}, " ", "shade");
    gui::end_area();

    const float w = std::min(760.0f, sw - 24), h = std::min(500.0f, sh - 24);
    const float x = (sw - w) / 2, y = (sh - h) / 2;
    gui::box({x, y, w, h}, " ", "panel");
    gui::box({x + 18, y + 16, w - 36, 76}, " ", "band");
    gui::label({x + 40, y + 22, w - 80, 64}, ad.title, "title");
    gui::label({x + w - 76, y + 96, 52, 20}, "AD", "tag");

    // The picture: one large sprite, or a row of them.
    const float pic = ad.pictures > 1 ? 84.0f : 140.0f, gap = 14;
    const float row = float(ad.pictures) * pic + float(std::max(0, ad.pictures - 1)) * gap;
    for (int i = 0; i < ad.pictures; ++i)
        gui::sprite({x + (w - row) / 2 + float(i) * (pic + gap), y + 112 + (140 - pic) / 2, pic,
                     pic},
                    ad.picture);
    gui::label({x + 32, y + 266, w - 64, 96}, ad.text, "text");

    const float by = y + h - 82;
    if (ad.kind == HouseAd::Kind::Rewarded) {
        const float t = std::clamp(shown / ad.seconds, 0.0f, 1.0f);
        const float bw = w - 64 - 190;
        gui::box({x + 32, by + 18, bw, 22}, " ", "bar back");
        // The pill keeps its round ends: the bar starts as wide as it is tall.
        if (t > 0) gui::box({x + 32, by + 18, std::max(22.0f, bw * t), 22}, " ", "bar");
        gui::label({x + 32, by - 6, bw, 24},
                   "Reward in " + std::to_string(seconds_left(ad.seconds, shown)), "count");
        if (gui::button({x + w - 32 - 170, by, 170, 56}, kSkip, "close")) close();
        return;
    }
    const bool ready = can_close();
    gui::set_enabled(ready);
    const std::string caption =
        ready ? std::string(kClose)
              : std::string(kClose) + " in " + std::to_string(seconds_left(ad.close_after, shown));
    if (gui::button({x + (w - 220) / 2, by, 220, 56}, caption, "close")) close();
    gui::set_enabled(true);
}

void HouseAdCard::draw_strip(float sw, float sh) {
    namespace gui = engine::gui;
    const float w = std::min(760.0f, sw - 24), h = 76;
    const float x = (sw - w) / 2, y = sh - h - 8;
    gui::box({x, y, w, h}, " ", "panel");
    gui::box({x + 10, y + 12, 10, h - 24}, " ", "band");
    if (ad.pictures > 0) gui::sprite({x + 20, y + 8, 60, 60}, ad.picture);
    gui::label({x + 92, y + 6, w - 92 - 80, 32}, ad.title, "strip title");
    gui::label({x + 92, y + 38, w - 92 - 80, 30}, ad.text, "strip text");
    gui::label({x + w - 70, y + 4, 40, 16}, "AD", "tag");
    if (gui::button({x + w - 64, y + 22, 52, 44}, "X", "close")) close();
}

}  // namespace game
