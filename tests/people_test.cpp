// The townspeople and the office spider as the levels place them: every figure template
// loads with one capsule for a collider, carries each clip the props and behaviours ask for
// by name, every clip moves some part, and "deathNormal" ends with the figure lying down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/legacy_animation.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_manager.h"
#include "game/register_types.h"
#include "test_options.h"

namespace {
using engine::Object;

// What the proximity zones, the spider's life and the behaviour machines play by name.
const std::vector<std::string> kPeopleClips = {
    "Sitidle", "Lookaround",  "Duck", "Work_computer", "Idle1",
    "MOVE",    "deathNormal", "Idle", "Cheer",         "Walk"};
const std::vector<std::string> kSpiderClips = {"MOVE", "Idle1", "deathNormal", "Idle", "Walk"};

struct Figure {
    const char* name;
    const std::vector<std::string>* clips;
};
const Figure kFigures[] = {
    {"shopper_0", &kPeopleClips},       {"shopper_1", &kPeopleClips},
    {"shopper_2", &kPeopleClips},       {"office_worker_0", &kPeopleClips},
    {"office_worker_1", &kPeopleClips}, {"office_worker_2", &kPeopleClips},
    {"guard_0", &kPeopleClips},         {"guard_1", &kPeopleClips},
    {"gardener_0", &kPeopleClips},      {"gardener_1", &kPeopleClips},
    {"gardener_2", &kPeopleClips},      {"spider", &kSpiderClips},
};

struct Pose {
    glm::vec3 position;
    glm::quat rotation;
};

// Every part's pose in its parent, by path.
std::map<std::string, Pose> poses(const Object& root) {
    std::map<std::string, Pose> out;
    engine::for_each_in_tree(root, [&](const Object& o) {
        out[o.path()] = {o.local_position(), o.local_rotation()};
    });
    return out;
}

// How far the furthest part moved or turned between two poses: metres, degrees.
std::pair<float, float> largest_change(const std::map<std::string, Pose>& a,
                                       const std::map<std::string, Pose>& b) {
    float moved = 0, turned = 0;
    for (const auto& [path, p] : a) {
        const Pose& q = b.at(path);
        moved = std::max(moved, glm::distance(p.position, q.position));
        const float d = std::min(1.0f, std::abs(glm::dot(p.rotation, q.rotation)));
        turned = std::max(turned, glm::degrees(2.0f * std::acos(d)));
    }
    return {moved, turned};
}

class People : public ::testing::Test {
  protected:
    void SetUp() override {
        game::register_types();
        e_ = std::make_unique<engine::Engine>(testkit::engine_options());
    }
    Object* place(const std::string& name) {
        std::string error;
        Object* o = e_->scenes().instantiate(name, nullptr, &error);
        EXPECT_NE(o, nullptr) << name << ": " << error;
        return o;
    }
    void run(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i)
            e_->frame(1.0 / 60);
    }
    std::unique_ptr<engine::Engine> e_;
};

TEST_F(People, EveryFigureLoadsWithOneCapsuleAndTheClipsItIsAskedFor) {
    for (const Figure& f : kFigures) {
        SCOPED_TRACE(f.name);
        Object* o = place(f.name);
        ASSERT_NE(o, nullptr);
        int colliders = 0;
        engine::for_each_in_tree(*o, [&](Object& part) {
            colliders += int(part.get_components<engine::Collider>().size());
        });
        EXPECT_EQ(colliders, 1);
        EXPECT_NE(o->get_component<engine::CapsuleCollider>(), nullptr);
        auto* anim = o->get_component<engine::LegacyAnimation>();
        ASSERT_NE(anim, nullptr);
        for (const std::string& clip : *f.clips)
            EXPECT_TRUE(anim->has_clip(clip)) << clip;
        o->destroy();
        run(0.02);
    }
}

TEST_F(People, EveryClipMovesSomePartAndDeathEndsLyingDown) {
    for (const Figure& f : kFigures) {
        for (const std::string& clip : *f.clips) {
            SCOPED_TRACE(std::string(f.name) + " " + clip);
            Object* o = place(f.name);
            ASSERT_NE(o, nullptr);
            auto* anim = o->get_component<engine::LegacyAnimation>();
            anim->stop();
            run(0.5);  // at rest
            const auto rest = poses(*o);
            ASSERT_TRUE(anim->play(clip));
            // The largest change over a cycle (a swing can pass through rest at any one time).
            float moved = 0, turned = 0;
            const float length = anim->length(clip);
            for (int k = 1; k <= 8; ++k) {
                run(length / 8);
                const auto [m, t] = largest_change(rest, poses(*o));
                moved = std::max(moved, m);
                turned = std::max(turned, t);
            }
            EXPECT_TRUE(moved > 0.01f || turned > 5.0f) << moved << " m, " << turned << " deg";
            if (clip == "deathNormal") {
                run(1.0);  // long after its end it still lies there
                Object* rig = o->find_child("Rig");
                ASSERT_NE(rig, nullptr);
                if (f.clips == &kSpiderClips) {
                    EXPECT_LT(rig->up().y, -0.95f) << "on its back";
                } else {
                    EXPECT_LT(std::abs(rig->up().y), 0.1f) << "flat on the ground";
                    Object* head = rig->find_child("Torso/Head");
                    ASSERT_NE(head, nullptr);
                    EXPECT_LT(head->position().y, 0.45f);
                    EXPECT_GT(head->position().y, 0.0f) << "not in the floor";
                }
            }
            o->destroy();
            run(0.02);
        }
    }
}

}  // namespace
