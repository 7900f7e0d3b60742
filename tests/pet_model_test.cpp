// The puppy's wardrobe as the model file holds it: every entry of a kind looks unlike the
// others (its shapes, colours and where they sit), and each one stays where it is worn (on the
// crown, before the eyes, on the back, round the neck, under the collar), touching the part it
// rests on rather than floating off it or sinking through it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include <glm/mat4x4.hpp>

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shape_library.h"
#include "game_session.h"
#include "test_options.h"
#include "visible_bounds.h"

namespace {

// The box of an object's shown renderers in `frame`'s own coordinates.
testkit::Bounds bounds_in(const engine::Object& o, const engine::Object& frame) {
    testkit::Bounds b;
    const glm::mat4 to_frame = glm::inverse(frame.local_to_world());
    engine::for_each_in_tree(o, [&](const engine::Object& n) {
        if (!n.active_in_hierarchy()) return false;
        for (const engine::MeshRenderer* r : n.get_components<engine::MeshRenderer>()) {
            const glm::mat4 m = to_frame * r->mesh_to_world();
            for (int i = 0; i < 8; ++i) {
                const glm::vec3 c(m * testkit::shape_corner(*r, i));
                b.lo = glm::min(b.lo, c);
                b.hi = glm::max(b.hi, c);
            }
        }
        return true;
    });
    return b;
}

// What an entry looks like: each renderer's normalised shape, colour and place against the
// entry, rounded to a millimetre.
std::string look_of(const engine::Object& entry) {
    const glm::mat4 to_entry = glm::inverse(entry.local_to_world());
    std::multiset<std::string> parts;
    engine::for_each_in_tree(entry, [&](const engine::Object& n) {
        for (const engine::MeshRenderer* r : n.get_components<engine::MeshRenderer>()) {
            std::string p = r->shape() ? engine::ShapeLibrary::global().text(*r->shape()) : r->mesh;
            char buf[64];
            std::snprintf(buf, sizeof buf, " %.2f %.2f %.2f", r->color.r, r->color.g, r->color.b);
            p += buf;
            const glm::mat4 m = to_entry * r->mesh_to_world();
            for (int c = 0; c < 4; ++c)
                for (int row = 0; row < 3; ++row)
                    p += " " + std::to_string(std::lround(m[c][row] * 1000.0f));
            parts.insert(p);
        }
        return true;
    });
    std::string out;
    for (const std::string& p : parts)
        out += p + ";";
    return out;
}

bool within(const testkit::Bounds& inner, glm::vec3 lo, glm::vec3 hi) {
    return glm::all(glm::greaterThanEqual(inner.lo, lo)) &&
           glm::all(glm::lessThanEqual(inner.hi, hi));
}

// Gap between two boxes along the axis where they are farthest apart (0 or less: they meet).
float gap(const testkit::Bounds& a, const testkit::Bounds& b) {
    const glm::vec3 g = glm::max(a.lo - b.hi, b.lo - a.hi);
    return std::max({g.x, g.y, g.z});
}

TEST(PetModel, EveryAccessoryIsUnlikeTheOthersOfItsKindAndSitsWhereItIsWorn) {
    testkit::GameSession game(BH_DATA_DIR);
    game.ok("load wardrobe_sheet");
    engine::World& w = game.engine().world();
    engine::Object* model = testkit::object_at(w, "Pet/Model");
    engine::Object* head = testkit::object_at(w, "Pet/Model/Head");
    ASSERT_NE(model, nullptr);
    ASSERT_NE(head, nullptr);
    // What the accessories rest on: the skull alone for what rides on the head, the whole
    // bare pet (nothing is worn in the booth) for the rest.
    testkit::Bounds skull;
    {
        const glm::mat4 to_head = glm::inverse(head->local_to_world());
        const engine::MeshRenderer* r = head->get_component<engine::MeshRenderer>();
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 c(to_head * r->mesh_to_world() * testkit::shape_corner(*r, i));
            skull.lo = glm::min(skull.lo, c);
            skull.hi = glm::max(skull.hi, c);
        }
    }
    const testkit::Bounds pet = bounds_in(*model, *model);
    struct Kind {
        const char* group;
        int entries;
        bool on_head;      // the box is in the head's frame, else in the model's
        glm::vec3 lo, hi;  // where an entry may reach
        float min_bottom;  // its lowest point at least this high (not sunk through the part)
    };
    const Kind kinds[] = {
        // Above the eyes and the ears' roots, no wider than a hat brim.
        {"Head/Hats", 18, true, {-0.22f, 0.0f, -0.25f}, {0.22f, 0.45f, 0.25f}, 0.0f},
        // Before the face, between the brows and the snout.
        {"Head/Glasses", 34, true, {-0.2f, -0.1f, 0.1f}, {0.2f, 0.1f, 0.24f}, -0.1f},
        // On the back, up above the head's top.
        {"Flags", 28, false, {-0.3f, 0.3f, -0.35f}, {0.3f, 0.85f, 0.05f}, 0.3f},
        // Round the neck, between the chest and the jaw.
        {"Collars", 26, false, {-0.16f, 0.2f, -0.05f}, {0.16f, 0.45f, 0.3f}, 0.2f},
        // Under the collar's front, before the chest.
        {"Pendants", 17, false, {-0.08f, 0.12f, 0.12f}, {0.08f, 0.32f, 0.3f}, 0.12f},
    };
    for (const Kind& k : kinds) {
        engine::Object* group = model->find_child(k.group);
        ASSERT_NE(group, nullptr) << k.group;
        ASSERT_EQ(int(group->children().size()), k.entries) << k.group;
        const engine::Object& frame = k.on_head ? *head : *model;
        const testkit::Bounds& rest = k.on_head ? skull : pet;
        std::set<std::string> looks;
        for (int n = 0; n < k.entries; ++n) {
            SCOPED_TRACE(std::string(k.group) + " " + std::to_string(n));
            engine::Object* entry = group->children()[std::size_t(n)];
            for (engine::Object* other : group->children())
                other->set_active(other == entry);
            const testkit::Bounds b = bounds_in(*entry, frame);
            if (n == 0) {  // "nothing worn"
                EXPECT_TRUE(b.empty());
                continue;
            }
            ASSERT_FALSE(b.empty());
            EXPECT_TRUE(within(b, k.lo, k.hi))
                << "reaches " << b.lo.x << "," << b.lo.y << "," << b.lo.z << " - " << b.hi.x << ","
                << b.hi.y << "," << b.hi.z;
            EXPECT_GE(b.lo.y, k.min_bottom);
            EXPECT_LE(gap(b, rest), 0.02f) << "floats off the part it is worn on";
            EXPECT_TRUE(looks.insert(look_of(*entry)).second) << "the same as an earlier entry";
            entry->set_active(false);
        }
    }
}

}  // namespace
