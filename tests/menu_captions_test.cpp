// Every caption of the menu (its ten label sets, the wardrobe's, the buttons' own texts) fits
// the widget it is drawn in, in every language and with a large coin count, measured with the
// face each is drawn in at the reference size.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/font_library.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widget.h"
#include "game_session.h"
#include "test_options.h"

namespace {

TEST(MenuCaptions, EveryCaptionFitsItsWidgetInEveryLanguage) {
    testkit::GameSession game(BH_DATA_DIR);
    game.ok("load menu\npref set coins int 9999999\npref set languageOkno int 0");
    engine::UiSystem& ui = game.engine().ui();
    // A caption a few pixels short of its widget's edges still reads as inside it.
    constexpr float kMargin = 6.0f;
    for (int lang = 0; lang < 10; ++lang) {
        SCOPED_TRACE("language " + std::to_string(lang));
        game.ok("pref set language int " + std::to_string(lang) +
                "\ncall Menu nastavitJazyk\nframes 1");
        std::ostringstream overflowing;
        int measured = 0;
        for (engine::Object* root : game.engine().world().roots())
            engine::for_each_in_tree(*root, [&](const engine::Object& o) {
                std::string text, align = "center", font;
                float size = 0;
                bool wrap = false, bold = false;
                if (const auto* l = o.get_component<engine::Label>()) {
                    text = l->text(), size = l->font_size, wrap = l->wrap, bold = l->bold;
                    align = l->alignment, font = l->font;
                } else if (const auto* b = o.get_component<engine::Button>()) {
                    text = b->text, size = b->font_size, font = b->font;
                }
                if (text.empty()) return true;
                // The headless screen is the reference size: one reference pixel each.
                const engine::UiRect r = ui.rect_of(o);
                glm::vec2 m = ui.fonts().measure(text, size, wrap ? r.w : 0.0f, font);
                if (bold) m.x += std::max(1.0f, size / 24);  // drawn twice, a little apart
                ++measured;
                // Where the text's ink runs across, and the widget it must stay inside: its
                // own, and the panel or button it hangs in, through a caption it sits beside;
                // a plain holder in between places it beside its widget on purpose (a price).
                const float lo = align.find("left") != std::string::npos ? r.x
                                 : align.find("right") != std::string::npos
                                     ? r.x + r.w - m.x
                                     : r.x + (r.w - m.x) / 2;
                engine::UiRect in{lo - kMargin, r.y, m.x + 2 * kMargin, r.h};
                for (const engine::Object* p = o.parent(); p; p = p->parent()) {
                    if (!p->get_component<engine::Widget>()) break;
                    if (p->get_component<engine::Label>()) continue;
                    in = ui.rect_of(*p);
                    break;
                }
                const bool fits = wrap || m.x + 1 <= r.w - kMargin;
                const bool inside = lo >= in.x + kMargin / 2 - 1 &&
                                    lo + m.x <= in.x + in.w - kMargin / 2 + 1;
                if (!fits || !inside || m.y > r.h)
                    overflowing << "\n  " << o.path() << " \"" << text << "\": " << m.x << " x "
                                << m.y << " at " << lo << " in " << r.x << "+" << r.w << " x "
                                << r.h << ", within " << in.x << "+" << in.w;
                return true;
            });
        EXPECT_GT(measured, 200);
        EXPECT_EQ(overflowing.str(), "");
    }
}

}  // namespace
