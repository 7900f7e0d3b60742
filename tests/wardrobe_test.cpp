// The wardrobe and shop in the real menu scene, driven through the runner as a player would:
// what each entry offers (choose or buy) on a fresh profile, purchases and refusals, wearing
// browsed items, the pendant's dependence on the collar, the camera's close-up and the
// flights to and from the pet houses, and every accessory visibly worn on the stage pet.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "game/menu/wardrobe.h"
#include "game_session.h"
#include "test_options.h"
#include "visible_bounds.h"

namespace {
using game::Wardrobe;
using nlohmann::json;

const std::string kFrame = "MenuUI/MainWindow/WardrobeFrame/";
const char* const kKindNames[] = {"Skin", "Hat", "House", "Glasses", "Flag", "Collar",
                                  "Pendant"};
// The operation that opens each kind, and its arrows' suffix.
const char* const kOpen[] = {"choose", "choose2", "Kocicidum", "choose3", "choose4", "choose5",
                             "choose6"};
const char* const kSuffix[] = {"", "2", "3", "4", "5", "6", "7"};

class WardrobeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game_ = std::make_unique<testkit::GameSession>(BH_DATA_DIR);
        ok("load menu");
    }
    std::vector<std::string> ok(const std::string& script) { return game_->ok(script); }
    std::string one(const std::string& line) {
        const std::vector<std::string> out = ok(line);
        return out.empty() ? "" : out.back();
    }
    bool shown(const std::string& target) { return one("shown " + target) == "true"; }
    int pref(const std::string& key) {
        const std::string v = one("pref get " + key);
        return v == "null" ? 0 : std::stoi(v);
    }
    int field(const std::string& name) { return std::stoi(one("get Menu.mainmenu." + name)); }
    bool choose_shown(std::size_t kind) {
        return shown(kFrame + "Choose" + kKindNames[kind]);
    }
    bool buy_shown(std::size_t kind) { return shown(kFrame + "Buy" + kKindNames[kind]); }
    std::vector<std::string> sounding() {
        return json::parse(one("get Menu/Sounds.AudioSource.sounding")).get<std::vector<std::string>>();
    }
    void open(std::size_t kind) {
        ok(std::string("call Menu ") + kOpen[kind]);
        if (kind == Wardrobe::kHouse) ok("run 5.1");
    }
    engine::Object* at(const std::string& path) {
        return testkit::object_at(game_->engine().world(), path);
    }
    glm::vec3 eye() { return at("MenuCameraRig/Eye")->position(); }
    // Whether each of the menu's 31 controls is active itself.
    std::vector<bool> controls() {
        std::vector<bool> out;
        for (int i = 0; i < 31; ++i)
            out.push_back(one("get Menu.mainmenu.tlacitka[" + std::to_string(i) + "].active") ==
                          "true");
        return out;
    }

    std::unique_ptr<testkit::GameSession> game_;
};

TEST_F(WardrobeTest, AFreshProfileOffersEveryFreeEntryAndSellsTheRestRoundTheWholeList) {
    for (std::size_t k = 0; k < Wardrobe::kKinds; ++k) {
        const auto& kind = Wardrobe::kinds()[k];
        SCOPED_TRACE(kind.name);
        if (k == Wardrobe::kPendant) ok("pref set collar int 1\ncall Menu nastavitZpet");
        ok("call Menu nastavitZpet");
        if (k == Wardrobe::kPendant) ok("call Menu choose5\ncall Menu right6");
        open(k);
        // Right through every entry and once more round to 0, then left from 0 to the last.
        for (int step = 1; step <= kind.entries; ++step) {
            ok(std::string("click ") + kFrame + "ArrowRight" + kKindNames[k]);
            const int n = step % kind.entries;
            ASSERT_EQ(field(std::string("index") + (k ? kSuffix[k] : "")), n);
            EXPECT_EQ(choose_shown(k), n < kind.free_entries) << "entry " << n;
            EXPECT_EQ(buy_shown(k), n >= kind.free_entries) << "entry " << n;
        }
        ok(std::string("click ") + kFrame + "ArrowLeft" + kKindNames[k]);
        EXPECT_EQ(field(std::string("index") + (k ? kSuffix[k] : "")), kind.last());
        if (k == Wardrobe::kHouse) {
            ok("call Menu Kocicidumzpatky\nrun 5.1");
        } else {
            ok("call Menu nastavitZpet\ncall Menu pomocnaNaChoose");
        }
        ok(std::string("set Menu.mainmenu.index") + (k ? kSuffix[k] : "") + " 0");
    }
}

TEST_F(WardrobeTest, PurchasesTakeThePriceOrPlayTheRefusalAndChangeNothing) {
    struct Case {
        std::size_t kind;
        int entry, coins;
        bool bought;
    };
    const Case cases[] = {
        {Wardrobe::kSkin, 2, 2000, true},    {Wardrobe::kSkin, 2, 1999, false},
        {Wardrobe::kHat, 5, 500, true},      {Wardrobe::kHat, 5, 499, false},
        {Wardrobe::kHouse, 3, 5000, true},   {Wardrobe::kHouse, 3, 4999, false},
        {Wardrobe::kGlasses, 33, 501, true}, {Wardrobe::kCollar, 25, 0, false},
    };
    const char* const kBuy[] = {"buy",      "buyHat",     "buyHouse",  "buyBrejle",
                                "buyFlags", "buyCollar", "buyPendant"};
    for (const Case& c : cases) {
        const auto& kind = Wardrobe::kinds()[c.kind];
        SCOPED_TRACE(std::string(kind.name) + " with " + std::to_string(c.coins));
        game_ = std::make_unique<testkit::GameSession>(BH_DATA_DIR);
        ok("load menu\npref set coins int " + std::to_string(c.coins));
        open(c.kind);
        for (int i = 0; i < c.entry; ++i)
            ok(std::string("call Menu right") + kSuffix[c.kind]);
        ASSERT_TRUE(buy_shown(c.kind));
        const std::string owned =
            std::string(kind.owned) + std::to_string(c.entry);
        ok(std::string("call Menu ") + kBuy[c.kind]);
        EXPECT_EQ(pref("coins"), c.bought ? c.coins - kind.price : c.coins);
        EXPECT_EQ(pref(owned), c.bought ? 1 : 0);
        EXPECT_EQ(choose_shown(c.kind), c.bought);
        EXPECT_EQ(buy_shown(c.kind), !c.bought);
        EXPECT_EQ(sounding(), std::vector<std::string>{c.bought ? "buy" : "refuse"});
    }
    // A house is bought, never worn: nothing stores a chosen house.
    EXPECT_EQ(pref("domecek"), 0);
    ok("call Menu Kocicidumzpatky\nrun 5.1");
    EXPECT_EQ(pref("domecek"), 0);
}

TEST_F(WardrobeTest, ChoosingAnotherKindWearsTheBoughtBrowsedHatButNotAFreeOne) {
    // A bought hat browsed to and left unchosen is worn as soon as anything is chosen.
    ok("pref set cepice3 int 1\ncall Menu choose2\ncall Menu right2\ncall Menu right2\n"
       "call Menu right2\ncall Menu choose3\ncall Menu chooseGlasses");
    EXPECT_EQ(pref("cepice"), 3);
    EXPECT_TRUE(shown("MenuPet/Model/Head/Hats/Hat3"));
    EXPECT_EQ(sounding(), std::vector<std::string>{"choose"});
    // Browsing back to the free hat 0 keeps hat 3 on.
    ok("call Menu choose2\ncall Menu left2\ncall Menu left2\ncall Menu left2\n"
       "call Menu choose3\ncall Menu chooseGlasses");
    EXPECT_EQ(field("index2"), 0);
    EXPECT_EQ(pref("cepice"), 3);
    EXPECT_TRUE(shown("MenuPet/Model/Head/Hats/Hat3"));
    // A coat bought and browsed is worn the same way; a free coat needs its own choice.
    ok("pref set 4 int 1\ncall Menu choose\ncall Menu right\ncall Menu right\ncall Menu right\n"
       "call Menu right\ncall Menu choose4\ncall Menu chooseFlag");
    EXPECT_EQ(pref("skin"), 4);
    EXPECT_EQ(one("get MenuPet/Model.MeshRenderer.main_texture"), "\"pet_coat_4\"");
}

TEST_F(WardrobeTest, WithoutACollarThePendantArrowsDoNothingAndNoPendantShows) {
    ok("pref set pendant int 5\npref set pendant5 int 1\nload menu\ncall Menu choose6");
    for (const char* op : {"right7", "left7", "right7"})
        ok(std::string("call Menu ") + op);
    EXPECT_EQ(field("index7"), 5);
    for (int n = 0; n < 17; ++n)
        EXPECT_FALSE(shown("MenuPet/Model/Pendants/Pendant" + std::to_string(n))) << n;
    EXPECT_FALSE(choose_shown(Wardrobe::kPendant));
    EXPECT_FALSE(buy_shown(Wardrobe::kPendant));
    // Browsing to a collar hangs the pendant on it; back to collar 0 takes it off again.
    ok("call Menu choose5\ncall Menu right6");
    EXPECT_TRUE(shown("MenuPet/Model/Pendants/Pendant5"));
    ok("call Menu left6");
    EXPECT_FALSE(shown("MenuPet/Model/Pendants/Pendant5"));
}

TEST_F(WardrobeTest, TheHouseViewFliesThereInFiveSecondsAndBackRestoringTheControls) {
    auto controls = [&] {
        std::vector<bool> out;
        for (int i = 0; i < 31; ++i)
            out.push_back(one("get Menu.mainmenu.tlacitka[" + std::to_string(i) + "].active") ==
                          "true");
        return out;
    };
    // Coming back shows every control but the windows' and the categories' own.
    std::vector<bool> main_screen(31, true);
    for (int i : {7, 9, 12, 13, 15, 16, 19, 20, 21, 22, 23})
        main_screen[std::size_t(i)] = false;
    const glm::vec3 rest = eye();
    ok("click MenuUI/MainWindow/WardrobeRow/Category6\nrun 2.5");
    EXPECT_FALSE(shown(kFrame + "BuyHouse"));  // still flying, every control hidden
    for (bool on : controls())
        EXPECT_FALSE(on);
    const glm::vec3 midway = eye();
    ok("run 2.6");
    const glm::vec3 there = eye();
    EXPECT_GT(midway.x, rest.x + 1.0f);
    EXPECT_GT(there.x, midway.x + 1.0f);
    EXPECT_TRUE(buy_shown(Wardrobe::kHouse));
    EXPECT_TRUE(shown(kFrame + "ArrowRightHouse"));
    EXPECT_FALSE(shown("MenuUI/MainWindow/WardrobeRow"));
    EXPECT_TRUE(shown("MenuUI/MainWindow/HouseBack"));

    // Browse to house 2 and buy it; the next visit opens on house 0's buttons all the same.
    ok("pref set coins int 5000\ncall Menu right3\ncall Menu right3\ncall Menu buyHouse");
    EXPECT_EQ(pref("domecek2"), 1);
    ok("click MenuUI/MainWindow/HouseBack/Back\nrun 2.5");
    EXPECT_LT(eye().x, there.x - 1.0f);
    ok("run 2.6");
    EXPECT_LT(glm::distance(eye(), rest), 1e-3f);
    EXPECT_EQ(controls(), main_screen);
    EXPECT_TRUE(shown("MenuUI/MainWindow/WardrobeRow"));
    ok("call Menu Kocicidum\nrun 5.1");
    EXPECT_EQ(field("index3"), 2);
    EXPECT_TRUE(buy_shown(Wardrobe::kHouse));
    EXPECT_FALSE(choose_shown(Wardrobe::kHouse));
}

// The flight back shows every control but a list, so the wardrobe's back buttons and caption
// stand on the main screen: either back button, or the back key, puts them away, silently,
// and the next press of the key finds a main screen with nothing to close.
TEST_F(WardrobeTest, BackAfterTheHousesLeavesACleanMainScreen) {
    const std::string escape = "input key escape down\nframes 1\ninput key escape up\nframes 1";
    const char* const ways[] = {"click MenuUI/MainWindow/WardrobeBack/Back\nframes 1",
                                "click MenuUI/MainWindow/HouseBack/Back\nframes 1",
                                escape.c_str()};
    std::vector<bool> clean(31, true);
    for (int i : {0, 1, 3, 6, 7, 9, 12, 13, 15, 16, 19, 20, 21, 22, 23})
        clean[std::size_t(i)] = false;
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        game_ = std::make_unique<testkit::GameSession>(BH_DATA_DIR);
        ok("load menu\ncall Menu Kocicidum\nrun 5.1\ncall Menu Kocicidumzpatky\nrun 5.1");
        ASSERT_TRUE(shown("MenuUI/MainWindow/WardrobeBack/Back"));
        ASSERT_TRUE(shown("MenuUI/MainWindow/WardrobeCaption"));
        const glm::vec3 rest = eye();
        ok(way);
        EXPECT_EQ(controls(), clean);
        EXPECT_TRUE(sounding().empty()) << "no choice was made";
        EXPECT_LT(glm::distance(eye(), rest), 1e-3f) << "no flight";
        ok(escape);
        EXPECT_EQ(controls(), clean);
        // The wardrobe still opens as ever.
        ok("click MenuUI/MainWindow/WardrobeRow/Category1");
        EXPECT_TRUE(shown("MenuUI/MainWindow/WardrobeBack/Back"));
        EXPECT_TRUE(choose_shown(Wardrobe::kHat));
    }
}

TEST_F(WardrobeTest, TheCloseUpFliesInForGlassesAndOutForTheFarKinds) {
    const glm::vec3 rest = eye();
    ok("call Menu choose3\nrun 1.5");
    EXPECT_EQ(one("get Menu.mainmenu.zazoomovany"), "true");
    EXPECT_EQ(one("get MenuPet.animator.postavi"), "true");
    const glm::vec3 near = eye();
    EXPECT_GT(glm::distance(near, rest), 1.0f);
    // Choosing keeps the close-up; a far kind flies back out.
    ok("call Menu chooseGlasses\nrun 1.5");
    EXPECT_LT(glm::distance(eye(), near), 1e-3f);
    ok("call Menu choose4\nrun 1.5");
    EXPECT_EQ(one("get Menu.mainmenu.zazoomovany"), "false");
    EXPECT_EQ(one("get MenuPet.animator.postavi"), "false");
    EXPECT_LT(glm::distance(eye(), rest), 1e-3f);
}

// Every entry of every accessory kind, worn through the profile: entry 0 shows nothing,
// every other one shows meshes at its place on the pet, and no two entries look alike.
TEST_F(WardrobeTest, EveryAccessoryShowsWhereItIsWornAndLooksUnlikeTheOthers) {
    struct Kind {
        const char *key, *group, *item;
        int entries;
        // Where it sits against the head's centre: above, in front, round the neck, on the
        // back (-1 below / behind, +1 above / in front, 0 either).
        int up, forward;
    };
    const Kind kinds[] = {{"cepice", "Head/Hats", "Hat", 18, +1, 0},
                          {"brejle", "Head/Glasses", "Glasses", 34, 0, +1},
                          {"flags", "Flags", "Flag", 28, +1, -1},
                          {"collar", "Collars", "Collar", 26, -1, -1},
                          {"pendant", "Pendants", "Pendant", 17, -1, 0}};
    ok("pref set collar int 1\ncall Menu nastavitZpet");
    engine::Object* head = at("MenuPet/Model/Head");
    ASSERT_NE(head, nullptr);
    const glm::vec3 centre = head->position();
    const glm::vec3 fwd = head->forward();
    for (const Kind& k : kinds) {
        std::set<std::string> looks;
        for (int n = 0; n < k.entries; ++n) {
            SCOPED_TRACE(std::string(k.item) + std::to_string(n));
            if (std::string(k.key) == "collar" && n == 0) continue;  // no pendant without it
            ok(std::string("pref set ") + k.key + " int " + std::to_string(n) +
               "\ncall Menu nastavitZpet");
            engine::Object* o =
                at("MenuPet/Model/" + std::string(k.group) + "/" + k.item + std::to_string(n));
            ASSERT_NE(o, nullptr);
            testkit::Bounds b;
            testkit::add_visible(*o, b);
            if (n == 0) {
                EXPECT_TRUE(b.empty());
                continue;
            }
            ASSERT_TRUE(o->active_in_hierarchy());
            ASSERT_FALSE(b.empty());
            const glm::vec3 mid = (b.lo + b.hi) * 0.5f;
            if (k.up) {
                EXPECT_GT(float(k.up) * (mid.y - centre.y), 0.0f);
            }
            if (k.forward) {
                EXPECT_GT(float(k.forward) * glm::dot(mid - centre, fwd), 0.0f);
            }
            EXPECT_LT(glm::distance(mid, centre), 1.2f);  // on the pet, not beside it
            std::ostringstream look;
            engine::for_each_in_tree(*o, [&](const engine::Object& p) {
                for (const engine::MeshRenderer* r : p.get_components<engine::MeshRenderer>())
                    look << r->mesh << ' ' << r->color.r << ' ' << r->color.g << ' '
                         << r->color.b << ' ' << p.local_position().x << ' '
                         << p.local_position().y << ' ' << p.local_scale().x << ';';
                return true;
            });
            EXPECT_TRUE(looks.insert(look.str()).second) << "looks like an earlier one";
        }
    }
}

}  // namespace
