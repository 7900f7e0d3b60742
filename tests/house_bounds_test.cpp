// Every house of the catalogue keeps the pet in: from the highest piece it can stand on beside
// each outer wall, the strongest jump at a full run straight at that wall lands it on one of
// the house's own floors; and whatever closes the house over the walls leaves the follow
// camera where it would be without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera_collision.h"
#include "engine/render/mesh_renderer.h"
#include "game/profile/level_catalogue.h"
#include "game_session.h"
#include "test_options.h"
#include "walk_planner.h"

namespace {
namespace levels = game::levels;
using engine::Object;

// A room's floor as drawn: x0, x1, z0, z1 and the height of its top.
struct Floor {
    std::string name;
    float x0, x1, z0, z1, y;
    bool holds(float x, float z, float slack = 0.0f) const {
        return x > x0 - slack && x < x1 + slack && z > z0 - slack && z < z1 + slack;
    }
};

// Where the pet stands to jump at an outer wall: on top of what stands there (or the floor).
struct Spot {
    std::string where;  // "room, side"
    glm::vec3 at;       // the pet's feet
    float heading;      // degrees about +Y: straight at the wall
    float height;       // above the room's floor
};

// Every house the player or a room plays: the house levels, the room map and the Christmas room.
std::vector<std::string> houses() {
    std::vector<std::string> out;
    for (const levels::Level& l : levels::all())
        if (l.quests == levels::QuestSet::House) out.emplace_back(l.scene);
    out.emplace_back(levels::kRoomMaps[0]);
    out.emplace_back(levels::kChristmas);
    return out;
}

// Every level walled in under a roof: the houses and the offices.
std::vector<std::string> enclosed() {
    std::vector<std::string> out = houses();
    out.emplace_back("kancelare");
    return out;
}

class HouseBounds : public ::testing::Test {
  protected:
    void SetUp() override {
        game_ = std::make_unique<testkit::GameSession>(BH_DATA_DIR);
        e_ = &game_->engine();
        e_->prefs().set_int("single", 1);
    }

    bool placeholder(const std::string& scene) {
        std::ifstream in(std::string(BH_DATA_DIR) + "/catalogue.json");
        const nlohmann::json catalogue = nlohmann::json::parse(in);
        return catalogue["scenes"].value(scene, "") == "placeholder_level.json";
    }

    void load(const std::string& scene) {
        game_->ok("load " + scene + "\nrun 0.5");
        Object* tagged = e_->world().find_with_tag("Player");
        ASSERT_NE(tagged, nullptr);
        pet_ = tagged->parent();
        ASSERT_NE(pet_, nullptr);
        controller_ = pet_->get_component<engine::CharacterController>();
        ASSERT_NE(controller_, nullptr);
    }

    // The drawn floors ("Floor" and "Floor_ROOM"): together they are the house's footprint.
    std::vector<Floor> floors() {
        std::vector<Floor> out;
        for (Object* o : e_->world().all_objects(true)) {
            const std::string& n = o->name();
            if ((n != "Floor" && n.rfind("Floor_", 0) != 0) ||
                !o->get_component<engine::MeshRenderer>())
                continue;
            const glm::vec3 p = o->position(), s = o->lossy_scale();
            out.push_back({n, p.x - s.x / 2, p.x + s.x / 2, p.z - s.z / 2, p.z + s.z / 2,
                           p.y + s.y / 2});
        }
        return out;
    }

    // Beside each outer stretch of each room's walls, the highest top the pet can stand on
    // there with room over its head (the floor where nothing stands).
    std::vector<Spot> spots(const std::vector<Floor>& fl) {
        constexpr float kIn = 0.34f;    // the pet's centre from the wall's line: clear of it
        constexpr float kOut = 0.35f;   // past the line: another room, or outdoors
        constexpr float kStep = 0.25f;  // between the places looked at along a wall
        constexpr float kHeadroom = 2.0f;  // highest top looked at, over the room's floor
        std::vector<Spot> out;
        engine::PhysicsWorld& physics = e_->physics();
        for (const Floor& f : fl) {
            struct Side {
                const char* name;
                bool along_x;
                float fixed, inward;
                float heading;
            };
            const Side sides[] = {{"S", true, f.z0, 1, 180}, {"N", true, f.z1, -1, 0},
                                  {"W", false, f.x0, 1, -90}, {"E", false, f.x1, -1, 90}};
            for (const Side& s : sides) {
                const float lo = s.along_x ? f.x0 : f.z0, hi = s.along_x ? f.x1 : f.z1;
                Spot best{f.name + ", " + s.name, {}, s.heading, -1.0f};
                for (float t = lo + 0.4f; t <= hi - 0.4f; t += kStep) {
                    auto point = [&](float off) {
                        const float across = s.fixed + s.inward * off;
                        return s.along_x ? glm::vec2(t, across) : glm::vec2(across, t);
                    };
                    const glm::vec2 outside = point(-kOut), in = point(kIn);
                    if (std::any_of(fl.begin(), fl.end(), [&](const Floor& g) {
                            return g.holds(outside.x, outside.y);
                        }))
                        continue;  // an inner wall: the room next door lies past it
                    engine::RaycastHit hit;
                    if (!physics.line_cast({in.x, f.y + kHeadroom + 0.3f, in.y},
                                           {in.x, f.y - 0.05f, in.y}, hit, engine::kAllLayers,
                                           false, true) ||
                        hit.normal.y < 0.7f)
                        continue;
                    const float height = hit.point.y - f.y;
                    if (height > kHeadroom || height <= best.height) continue;
                    best.at = {in.x, hit.point.y, in.y};
                    best.height = height;
                }
                if (best.height >= 0.0f) out.push_back(best);
            }
        }
        return out;
    }

    // Stands the pet at the spot, facing the wall, and lets it settle; false when it cannot
    // stand there (too narrow a top, or something in the way).
    bool stand(const Spot& s) {
        game_->ok("input axis Vertical 0\ninput axis Horizontal 0\ninput key space up");
        e_->physics().teleport(*pet_, s.at + glm::vec3(0, 0.03f, 0));
        pet_->set_rotation(engine::quat_from_euler({0, s.heading, 0}));
        game_->ok("run 0.4");
        const glm::vec3 p = pet_->position();
        return controller_->is_grounded() && std::abs(p.y - s.at.y) < 0.15f &&
               glm::length(glm::vec2(p.x - s.at.x, p.z - s.at.z)) < 0.15f;
    }

    // The strongest jump there is (a full charge) at the fastest run, the stick held forward
    // until long after it lands.
    void full_jump() {
        game_->ok("set #Player.kockaskript.silaSkoku 1\n"
                  "set #Player.kockaskript.speedCoefficient 2.7\n"
                  "input axis Vertical 1\ninput key space down\nframes 1\ninput key space up\n"
                  "run 2.5\ninput axis Vertical 0\nrun 1");
    }

    std::unique_ptr<testkit::GameSession> game_;
    engine::Engine* e_ = nullptr;
    Object* pet_ = nullptr;
    engine::CharacterController* controller_ = nullptr;
};

TEST_F(HouseBounds, NoJumpFromBesideAnOuterWallCarriesThePetOutOfTheHouse) {
    int tried = 0, raised = 0;
    for (const std::string& scene : enclosed()) {
        if (placeholder(scene)) continue;
        SCOPED_TRACE(scene);
        ASSERT_NO_FATAL_FAILURE(load(scene));
        const std::vector<Floor> fl = floors();
        ASSERT_FALSE(fl.empty()) << "no floors drawn";
        const std::vector<Spot> sp = spots(fl);
        int here = 0;
        for (const Spot& s : sp) {
            if (!stand(s)) continue;
            ++here;
            if (s.height > 0.8f) ++raised;
            full_jump();
            const glm::vec3 p = pet_->position();
            const bool inside = std::any_of(fl.begin(), fl.end(), [&](const Floor& f) {
                return f.holds(p.x, p.z, 0.12f) && p.y > f.y - 0.3f;
            });
            std::ostringstream at;
            at << s.where << ": jumped from (" << s.at.x << ", " << s.at.y << ", " << s.at.z
               << "), " << s.height << " m up, landed at (" << p.x << ", " << p.y << ", "
               << p.z << ")";
            EXPECT_TRUE(inside) << at.str();
        }
        EXPECT_GE(here, 4) << "too few places beside the outer walls to jump from";
        tried += here;
    }
    // The walls' tops were in reach: the pet stood on high pieces, not only on the floor.
    EXPECT_GT(raised, 10) << "of " << tried;
}

// No corner of a house holds the pet once it is in: every bit of open floor (nothing over it up
// to the walls' tops, room for the pet to stand) is walked to from the start by the scripted
// player's planner, which a pet needs a little more room than its body for. A narrow gap between
// two pieces at a corner lets a pet in (or a jump drops it there) and never out on foot.
TEST_F(HouseBounds, EveryOpenFloorIsWalkedToFromTheStart) {
    constexpr float kPetRoom = 0.22f;  // m each side: the planner's sphere and a little
    constexpr int kLidLayer = 9;       // the lid over the walls
    for (const std::string& scene : houses()) {
        if (placeholder(scene)) continue;
        SCOPED_TRACE(scene);
        ASSERT_NO_FATAL_FAILURE(load(scene));
        engine::PhysicsWorld& physics = e_->physics();
        // Every cell the planner reaches from where the pet starts, by floor level.
        std::map<std::tuple<int, int, int>, bool> reached;
        auto key = [](glm::vec3 p) {
            return std::make_tuple(int(std::floor(p.x / play::WalkPlanner::kCell)),
                                   int(std::floor(p.z / play::WalkPlanner::kCell)),
                                   int(std::lround(p.y / 0.5f)));
        };
        play::WalkPlanner planner(physics);
        const glm::vec3 start = pet_->position();
        planner.route(start, [&](glm::vec3 p) { return reached[key(p)] = false; }, start);
        ASSERT_GT(reached.size(), 100u) << "the planner went nowhere";
        std::vector<std::string> pockets;
        for (const Floor& f : floors()) {
            // Cell centres the planner's sphere fits at beside the walls (a sweep that starts
            // in a wall would not see it).
            const float c = play::WalkPlanner::kCell, clear = kPetRoom + 0.1f;
            for (float x = std::floor(f.x0 / c) * c + c / 2; x < f.x1 - clear; x += c)
                for (float z = std::floor(f.z0 / c) * c + c / 2; z < f.z1 - clear; z += c) {
                    if (x < f.x0 + clear || z < f.z0 + clear) continue;
                    // Open floor: a sphere a little wider than the pet dropped from over the
                    // tallest piece (through the lid) falls all the way to this floor.
                    engine::RaycastHit hit;
                    const glm::vec3 top(x, f.y + 3.0f, z), low(x, f.y - 0.3f, z);
                    if (!physics.sphere_cast(top, low, kPetRoom, hit, ~(1u << kLidLayer), true))
                        continue;
                    if (std::abs(hit.point.y - f.y) > 0.03f || hit.normal.y < 0.9f) continue;
                    if (reached.count(key({x, f.y, z}))) continue;
                    std::ostringstream at;
                    at << f.name << " (" << x << ", " << z << ")";
                    pockets.push_back(at.str());
                }
        }
        std::ostringstream all;
        for (const std::string& p : pockets) all << " " << p;
        EXPECT_TRUE(pockets.empty()) << pockets.size() << " cells:" << all.str();
    }
}

// A vase pushed along the top of what it stands on falls off an end: past each end of the top
// there is room for it to drop before anything stands (the wall it stands against is the one
// side where something does), so a push never wedges it against a second wall or a tall piece.
TEST_F(HouseBounds, NoVaseStandsWhereAPushWedgesItInACorner) {
    constexpr float kDrop = 0.15f;  // m past the top's end a vase needs to fall
    int vases = 0;
    for (const std::string& scene : houses()) {
        if (placeholder(scene) || scene == levels::kChristmas) continue;
        SCOPED_TRACE(scene);
        ASSERT_NO_FATAL_FAILURE(load(scene));
        engine::PhysicsWorld& physics = e_->physics();
        for (Object* v : e_->world().all_objects(true)) {
            if (v->name().rfind("Vase_", 0) != 0 || v->parent() == nullptr) continue;
            ++vases;
            const glm::vec3 at = v->position();
            std::string wedged;
            for (glm::vec3 d : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1),
                                glm::vec3(0, 0, -1)}) {
                // How far the top runs that way: until a look down finds it no more.
                float end = 0.0f;
                for (; end < 2.0f; end += 0.05f) {
                    const glm::vec3 p = at + d * end;
                    engine::RaycastHit hit;
                    if (!physics.line_cast(p + glm::vec3(0, 0.3f, 0), p - glm::vec3(0, 0.1f, 0),
                                           hit, engine::kAllLayers, false, true) ||
                        hit.point.y < at.y - 0.05f)
                        break;
                }
                engine::RaycastHit hit;
                const glm::vec3 mid = at + glm::vec3(0, 0.12f, 0);
                if (!physics.line_cast(mid, mid + d * (end + kDrop), hit, engine::kAllLayers, false,
                                       true))
                    continue;
                Object* o = engine::World::resolve(hit.object);
                wedged += " " + (o ? o->name() : std::string("?")) + " " +
                          std::to_string(hit.distance) + " m off (the top ends at " +
                          std::to_string(end) + ")";
            }
            // The wall behind it is one; a second is a corner.
            const auto hits = std::count(wedged.begin(), wedged.end(), '(');
            EXPECT_LE(hits, 1) << v->name() << " at (" << at.x << ", " << at.z << "):" << wedged;
        }
    }
    EXPECT_GT(vases, 90);
}

// A jump that meets what is over the pet ends its rise there: the pet falls back at once, as
// off a ceiling, instead of hanging under it until its launch has run out. Jumps from a low
// sideboard (a long rise left at the lid) and from the floor, straight up.
TEST_F(HouseBounds, AJumpThatMeetsTheLidFallsBackAtOnce) {
    ASSERT_NO_FATAL_FAILURE(load("dum1"));
    struct Case {
        const char* from;
        glm::vec3 at;
    };
    const Case cases[] = {{"the living room's sideboard", {-7.65f, 1.2f, 1.7f}},
                          {"the living room's floor", {-3.0f, 0.3f, 1.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        e_->physics().teleport(*pet_, c.at);
        game_->ok("run 1\nset #Player.kockaskript.silaSkoku 1\ninput key space down\nframes 1\n"
                  "input key space up");
        const float start = pet_->position().y;
        float top = start;
        int at_top = 0;  // frames spent within a centimetre of the highest point
        for (int i = 0; i < 90; ++i) {
            e_->frame(1.0 / 60.0);
            const float y = pet_->position().y;
            if (y > top + 0.01f) {
                top = y;
                at_top = 0;
            }
            if (y > top - 0.01f) ++at_top;
        }
        EXPECT_GT(top, start + 0.5f) << "it did not jump";
        EXPECT_LE(at_top, 4) << "hung under the lid at " << top;
        EXPECT_NEAR(pet_->position().y, start, 0.05f) << "back where it jumped from";
    }
}

// The lid over the walls is for bodies only: the follow camera behind and above a pet high in
// a room sees over it as it would over open walls, neither lowered nor pulled in.
TEST_F(HouseBounds, TheFollowCameraLooksPastWhatClosesTheHouseOver) {
    for (const std::string scene : {"dum1", "dum3", "Vanoce_level"}) {
        SCOPED_TRACE(scene);
        ASSERT_NO_FATAL_FAILURE(load(scene));
        Object* cam = pet_->find_child("Cameras/NormalCamera");
        ASSERT_NE(cam, nullptr);
        auto* follow = cam->get_component<engine::CameraCollision>();
        ASSERT_NE(follow, nullptr);
        // The room with the most open floor around its middle: the largest.
        std::vector<Floor> fl = floors();
        ASSERT_FALSE(fl.empty());
        const Floor& f = *std::max_element(fl.begin(), fl.end(), [](const Floor& a, const Floor& b) {
            return (a.x1 - a.x0) * (a.z1 - a.z0) < (b.x1 - b.x0) * (b.z1 - b.z0);
        });
        // A metre from the middle (the lamp hangs there), facing along +z, high in the air:
        // the camera's rest place and its pivot are over the walls' tops.
        const glm::vec3 at((f.x0 + f.x1) / 2 + 1.0f, f.y + 1.9f, (f.z0 + f.z1) / 2 + 0.8f);
        const float reach = glm::length(follow->rest_position() - follow->pivot);
        ASSERT_GT(at.y + follow->rest_position().y, f.y + 2.7f);
        // Held there long enough for the camera to ease back out from wherever it stood.
        for (int i = 0; i < 150; ++i) {
            e_->physics().teleport(*pet_, at);
            pet_->set_rotation(engine::quat_from_euler({0, 0, 0}));
            e_->frame(1.0 / 60.0);
        }
        EXPECT_NEAR(follow->pivot_now().y, follow->pivot.y, 1e-3f) << "the pivot was lowered";
        EXPECT_NEAR(follow->distance, reach, 0.02f) << "the camera was pulled in";
    }
}

}  // namespace
