// The scene lint over every scene of the catalogue, and over small levels that show each fault
// it finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "game_session.h"
#include "scene_lint.h"

namespace {

// Runs the lint over two catalogues and judges the three lists of its report. The real data must
// give no faults, and named levels must appear among those counted. The small fixture catalogue
// must give a known list of faults and nothing more. This helper lays a list out one entry to a
// line, so a failed check shows what the lint found.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines)
        out += "  " + l + "\n";
    return out;
}

// Compares whole names, so "dum1" is not satisfied by "_dum1" or "dum1MPZahrada".
bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(SceneLint, EveryCatalogueSceneLoadsAndEveryRealLevelCanFinishItsQuests) {
    testkit::GameSession game(BH_DATA_DIR);
    const testkit::LintReport r = testkit::lint_catalogue(game.engine());
    // An empty fault list is not enough by itself: a level whose pet is not wired skips the quest
    // count, so the checks below name the levels that must have been counted.
    EXPECT_TRUE(r.faults.empty()) << joined(r.faults);
    // The built levels are counted, not passed over as placeholders.
    EXPECT_TRUE(contains(r.levels, "dum1")) << joined(r.levels);
    EXPECT_TRUE(contains(r.levels, "dum1MPZahrada")) << joined(r.levels);
    EXPECT_TRUE(contains(r.levels, "Vanoce_level")) << joined(r.levels);
    EXPECT_TRUE(contains(r.levels, "market")) << joined(r.levels);
    for (const char* house : {"dum2", "dum3", "dum4", "dum5", "dum6", "dum7", "_dum1", "_dum2",
                              "_dum3", "_dum4", "_dum5", "_dum6", "_dum7", "_dum8", "_dum9"})
        EXPECT_TRUE(contains(r.levels, house)) << house << "\n" << joined(r.levels);
    EXPECT_TRUE(contains(r.levels, "kancelare")) << joined(r.levels);
    EXPECT_FALSE(contains(r.placeholders, "dum1"));
    // Placeholders are printed rather than failed, which keeps them in sight when the test passes.
    std::cout << "levels still being built (not checked for their quests):\n"
              << joined(r.placeholders);
}

TEST(SceneLint, FindsUnreachableTargetsMissingTemplatesShortQuestsAndBrokenScenes) {
    // The fixtures borrow the names dum2 and dum3 because lint_scene counts quests only for names
    // it knows as levels. The yard is expected in no list at all.
    testkit::DataCopy data("lint", BH_FIXTURE_DIR "/scenes/lint", R"({
        "start": "dum2",
        "scenes": {"dum2": "lint_house.json", "dum3": "placeholder_level.json",
                   "dum4": "lint_broken.json", "yard": "yard.json"}})");
    testkit::GameSession game(data.dir());
    const testkit::LintReport r = testkit::lint_catalogue(game.engine());
    // Each entry is the start of a fault, and some stop early to leave the rest of the wording
    // free. Vase_glued gives two faults and, being unreachable, is not counted either, so vases
    // stands at 0 of 6.
    const char* const expected[] = {
        "dum2: \"carpet_flat\" (name starts with \"carpet\", counts koberce) needs a trigger",
        "dum2: \"GIANT_paper\" (name starts with \"GIANT\", counts mysi) needs a collider",
        "dum2: \"Vase_glued\" (Destructible Vaza=true, counts vases) needs a collider and a "
        "moving rigid body",
        "dum2: \"Vase_glued\" breaks into template \"no_such_shards\", which does not exist",
        // One good carpet of three; the solid one does not count.
        "dum2: quest koberce needs 3 (koberceMax 3) of name starts with \"carpet\", the scene "
        "has 1",
        "dum2: quest mysi needs 3 (mysiMax 3)",
        "dum2: quest vases needs 6 (maxVases 6) of Destructible Vaza=true, the scene has 0",
        "dum2: quest food needs 7 (foodMax 7) of tag \"meal\" or Destructible Vaza=false "
        "ukol=false, the scene has 1",
        "dum2: quest armchair needs 4 (armchairMax 4)",
        "dum4: does not load: ",
    };
    for (const char* e : expected) {
        const bool found = std::any_of(r.faults.begin(), r.faults.end(), [&](const std::string& f) {
            // Searching backwards from position 0 can match only at the very start of the fault.
            return f.rfind(e, 0) == 0;
        });
        EXPECT_TRUE(found) << "expected a fault starting with\n  " << e << "\nfound\n"
                           << joined(r.faults);
    }
    // No entry is the start of another, so equal counts mean that each fault found was expected.
    EXPECT_EQ(r.faults.size(), std::size(expected)) << joined(r.faults);
    EXPECT_EQ(r.placeholders, std::vector<std::string>{"dum3"});
    // A level with faults is still listed here: the list tells that its quests were counted, not
    // that they can be finished.
    EXPECT_EQ(r.levels, std::vector<std::string>{"dum2"});
}

}  // namespace
