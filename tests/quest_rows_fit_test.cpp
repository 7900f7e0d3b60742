// The quest rows of the garden, the supermarket and the offices in every language: each caption
// shown, with its counter, fits the row it is written in, so that none runs out of the quest
// panel or under the row's tick.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/font_library.h"
#include "engine/ui/label.h"
#include "game/profile/profile_keys.h"
#include "game_session.h"

namespace {

TEST(QuestRowsFit, EveryShownCaptionFitsItsRowInEveryLanguage) {
    for (const char* scene : {"dum1MPZahrada", "market", "kancelare"}) {
        for (int language = 0; language < 10; ++language) {
            SCOPED_TRACE(std::string(scene) + " language " + std::to_string(language));
            testkit::GameSession game(BH_DATA_DIR);
            engine::Prefs& prefs = game.engine().prefs();
            game::profile::first_start(prefs);
            prefs.set_int("single", 1);
            prefs.set_int(game::profile::kLanguage, language);
            game.ok("load " + std::string(scene) + "\nrun 0.5");
            int shown = 0;
            for (const char* holder : {"UIRoot/Quests", "UIRoot/QuestsRU"}) {
                engine::Object* rows = game.engine().world().find(holder);
                ASSERT_NE(rows, nullptr) << holder;
                for (engine::Object* row : rows->children()) {
                    auto* l = row->get_component<engine::Label>();
                    if (!l || !row->active_in_hierarchy() || l->text().empty()) continue;
                    ++shown;
                    const float w = game.engine().fonts().measure(l->text(), l->font_size).x;
                    EXPECT_LE(w, l->width) << row->path() << " \"" << l->text() << "\"";
                }
            }
            EXPECT_GE(shown, 6);
        }
    }
}

}  // namespace
