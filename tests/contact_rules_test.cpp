// The ordered contact tables' runner: what a rule matches (tag, exact name, name prefix, any
// of several), rules whose condition fails are passed over, a Stop ends the handling, and each
// rule sees the object as the rules before it left it.
#include "game/pet/contact_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "game/pet/kockaskript.h"
#include "test_options.h"

namespace {

using game::ContactFlow;
using game::ContactMatch;
using game::ContactRule;
using game::MatchBy;

std::vector<std::string> g_applied;

template <int N, ContactFlow flow = ContactFlow::Continue>
ContactFlow note(game::kockaskript&, engine::Object&) {
    g_applied.push_back(std::to_string(N));
    return flow;
}
ContactFlow retag(game::kockaskript&, engine::Object& o) {
    g_applied.push_back("retag");
    o.set_tag("Untagged");
    return ContactFlow::Continue;
}
bool never(const game::kockaskript&, const engine::Object&) {
    return false;
}
bool named_long(const game::kockaskript&, const engine::Object& o) {
    return o.name().size() > 6;
}

constexpr ContactRule kTable[] = {
    {{MatchBy::Name, {"Pisk1", "Pisk2"}}, nullptr, note<1>},
    {{MatchBy::Prefix, {"arm", "chair"}}, nullptr, note<2>},
    {{MatchBy::Prefix, {"arm"}}, named_long, note<3>},
    {{MatchBy::Tag, {"meal"}}, nullptr, retag},
    {{MatchBy::Tag, {"meal", "snack"}}, nullptr, note<4>},  // after the retag: a meal is gone
    {{MatchBy::Tag, {"slide"}}, nullptr, note<5, ContactFlow::Stop>},
    {{MatchBy::Tag, {"slide", "toy"}}, nullptr, note<6>},
    {{MatchBy::Name, {"Pisk1"}}, never, note<7>},
};

class ContactRules : public ::testing::Test {
  protected:
    engine::Engine e{testkit::engine_options()};
    game::kockaskript pet;  // the handlers above never reach it
};

TEST_F(ContactRules, RulesApplyTopToBottomUntilOneStops) {
    struct Case {
        const char* name;
        const char* tag;
        std::vector<std::string> applied;
    };
    const Case cases[] = {
        {"Pisk2", "Untagged", {"1"}},                  // any of the names; the last rule never
        {"Pisk", "Untagged", {}},                      // a name is matched whole
        {"armchair", "Untagged", {"2", "3"}},          // every rule that holds, in order
        {"arm", "Untagged", {"2"}},                    // its condition passes the third over
        {"chair_kitchen", "Untagged", {"2"}},          // any of the prefixes
        {"Arm", "Untagged", {}},                       // names and tags are case-sensitive
        {"plate", "meal", {"retag"}},                  // later rules see the new tag
        {"cookie", "snack", {"4"}},                    //
        {"ramp", "slide", {"5"}},                      // a Stop ends the handling
        {"ball", "toy", {"6"}},                        //
        {"armchair_slide", "slide", {"2", "3", "5"}},  // rows before the Stop still apply
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.tag);
        engine::Object* o = e.world().create_object(c.name);
        o->set_tag(c.tag);
        g_applied.clear();
        game::run_contact_rules(kTable, pet, *o);
        EXPECT_EQ(g_applied, c.applied);
    }
}

TEST(ContactMatch, EmptyAlternativesMatchNothing) {
    engine::Engine e{testkit::engine_options()};
    engine::Object* nameless = e.world().create_object("");
    for (MatchBy by : {MatchBy::Tag, MatchBy::Name, MatchBy::Prefix})
        EXPECT_FALSE((ContactMatch{by, {}}.matches(*nameless))) << int(by);
}

}  // namespace
