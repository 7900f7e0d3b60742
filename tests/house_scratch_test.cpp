// Scratching in the first house played through the runner as a player would: a carpet and
// the armchair beside it touched together or one after the other, and the pause pressed in
// the middle of a scratch. Whatever the order, each renamed thing is one more on its quest.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_session.h"

namespace {

const char* kScratch = "UIRoot/Controls/ScratchButton";

class HouseScratch : public ::testing::Test {
  protected:
    void SetUp() override {
        game_ = std::make_unique<testkit::GameSession>(BH_DATA_DIR);
        ok("pref set single int 1\nload dum1\nrun 0.5");
    }
    std::vector<std::string> ok(const std::string& script) { return game_->ok(script); }
    std::string get(const std::string& query) {
        const std::vector<std::string> lines = ok(query);
        return lines.empty() ? std::string() : lines.back();
    }
    std::string field(const std::string& name) { return get("get #Player.kockaskript." + name); }
    bool shown(const std::string& path) { return get("shown " + path) == "true"; }
    // How many things scratches have renamed so far.
    std::size_t renamed() { return nlohmann::json::parse(get("find xx")).size(); }

    std::unique_ptr<testkit::GameSession> game_;
};

// The living-room armchair stands at the carpet's west edge: walking west along the carpet
// the pet touches both before the armchair stops it.
TEST_F(HouseScratch, ACarpetAndItsArmchairCountWhatTheScratchRenames) {
    struct Case {
        const char* how;
        bool backs_off;       // steps back off the armchair, still on the carpet
        const char* carpets;  // counted after the scratch
        const char* armchairs;
        std::size_t renamed;
    };
    const Case cases[] = {
        {"touching both", false, "1", "1", 2},
        {"backed off the armchair", true, "1", "0", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ok("load dum1\nrun 0.5\nteleport #Player -5.8 0 4.2\nset Pet.rotation [0, -90, 0]\n"
           "run 0.2\nteleport #Player -6.35 0 4.2\nrun 0.2");
        ASSERT_EQ(field("koberec"), "true");
        ASSERT_EQ(field("kreslo"), "true");
        if (c.backs_off) {
            ok("input axis Vertical -0.5\nrun 0.4\ninput axis Vertical 0\nrun 0.2");
            ASSERT_EQ(field("koberec"), "true");
            ASSERT_EQ(field("kreslo"), "false");
            EXPECT_EQ(field("kolidujiciObjekt"), "\"LivingRoom/carpet_living\"");
        }
        ASSERT_TRUE(shown(kScratch));
        ok(std::string("click ") + kScratch + "\nrun 5.5");
        EXPECT_EQ(field("koberce"), c.carpets);
        EXPECT_EQ(field("armchair"), c.armchairs);
        EXPECT_EQ(renamed(), c.renamed);
        EXPECT_EQ(get("find carpet_living"), "[]");
        if (!c.backs_off) continue;

        // The armchair left behind is still there to scratch.
        const std::string chair = get("get LivingRoom/armchair_living_1.position");
        ASSERT_FALSE(chair.empty()) << "the armchair kept its name";
        ok("teleport #Player LivingRoom/armchair_living_1 0 1 0\nrun 0.4");
        ASSERT_TRUE(shown(kScratch));
        ok(std::string("click ") + kScratch + "\nrun 5.5");
        EXPECT_EQ(field("armchair"), "1");
    }
}

TEST_F(HouseScratch, ResumingFromThePauseMidScratchKeepsTheScratchsControls) {
    ok("teleport #Player LivingRoom/carpet_living\nrun 0.4");
    ok(std::string("click ") + kScratch + "\nrun 1");
    ok("click UIRoot/Controls/PauseButton\nframes 1\nclick UIRoot/PauseWindow/Panel/ResumeButton"
       "\nframes 1");
    EXPECT_EQ(get("timescale"), "1.0");
    for (const char* hidden : {"UIRoot/Controls/Joystick", "UIRoot/Controls/JumpButton", kScratch,
                               "Pet/Cameras/NormalCamera"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    EXPECT_TRUE(shown("Pet/Cameras/CloseCamera"));

    // Carried onto the bedroom carpet meanwhile, a second press reaches the pet.
    ok("teleport #Player Bedroom/carpet_bedroom\nrun 0.4");
    EXPECT_FALSE(shown(kScratch)) << "the running scratch keeps its button down";
    ok("call #Player skrabani\nrun 4");
    EXPECT_EQ(field("koberce"), "1");
    EXPECT_EQ(renamed(), 1u);

    // The scratch over, the carpet under the pet is armed and scratches as its own.
    EXPECT_TRUE(shown("UIRoot/Controls/Joystick"));
    ASSERT_TRUE(shown(kScratch));
    ok(std::string("click ") + kScratch + "\nrun 5.5");
    EXPECT_EQ(field("koberce"), "2");
    EXPECT_EQ(renamed(), 2u);
}

}  // namespace
