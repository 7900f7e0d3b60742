/*
 * Makes a ring of spheres as children and poses them from elapsed game time until the object
 * destroys itself. burst creates the balls and update places them by formula from t, the share of
 * life gone, so no state is kept per ball. started_ is both the clock's origin and the mark that
 * the burst has happened.
 */
#include "game/props/puff.h"

#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/core/class_db.h"
#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace game {

namespace {
const engine::MeshRenderer* first_renderer(const engine::Object& o) {
    return engine::first_in_tree(
        o, [](const engine::Object& n) { return n.get_component<engine::MeshRenderer>(); });
}
}  // namespace

void Puff::bind(engine::ClassBinder<Puff>& b) {
    b.field("life", &Puff::life)
        .field("size", &Puff::size)
        .field("spread", &Puff::spread)
        .field("rise", &Puff::rise)
        .field("count", &Puff::count)
        .field("color", &Puff::color)
        .method("burst", &Puff::burst);
}

Puff* Puff::spawn(engine::World& world, glm::vec3 at, engine::Color color) {
    engine::Object* o = world.create_object("Puff");
    o->set_position(at);
    auto* puff = o->add_component<Puff>();
    // The colour has to be set before burst, which copies it into each ball's renderer.
    puff->color = color;
    puff->burst();
    return puff;
}

engine::Color Puff::fluff_of(const engine::Object& o) {
    const engine::MeshRenderer* r = first_renderer(o);
    // With no renderer in the tree, the default colour of a fresh Puff is used.
    if (!r) return Puff().color;
    const engine::Color c = r->color;
    // Halfway to white in each channel: 0.2 becomes 0.6 and 1 stays 1. Alpha is set to opaque
    // whatever the source had.
    return {0.5f * (c.r + 1.0f), 0.5f * (c.g + 1.0f), 0.5f * (c.b + 1.0f), 1.0f};
}

void Puff::burst() {
    if (started_ >= 0.0) return;
    started_ = services().time().time();
    for (int i = 0; i < count; ++i) {
        engine::Object* ball = world().create_object("Ball" + std::to_string(i), &object());
        ball->set_local_scale(glm::vec3(0.0f));
        auto* r = ball->add_component<engine::MeshRenderer>();
        r->mesh = "sphere";
        r->color = color;
        r->cast_shadows = false;  // a shadow under a wisp of dust reads as a solid thing
    }
    // Poses the balls in the same call. started_ is already set, so update does not come back into
    // burst.
    update();
}

// Game time, so the pause holds a puff in the air like everything else.
void Puff::update() {
    if (started_ < 0.0) {
        burst();
        return;
    }
    // A life of zero or less counts as already over, which also avoids dividing by it.
    const float t = life > 0.0f ? float(services().time().time() - started_) / life : 1.0f;
    if (t >= 1.0f) {
        object().destroy();
        return;
    }
    // At half the life the balls are already 0.75 of the way out.
    const float out = 1.0f - (1.0f - t) * (1.0f - t);  // fast at first, settling
    // Swells quickly, then shrinks away over the rest of its life.
    const float swell = std::sin(glm::pi<float>() * std::sqrt(t));
    const auto& balls = object().children();
    const float n = float(balls.size());
    for (std::size_t i = 0; i < balls.size(); ++i) {
        // Spaces the balls evenly round a full circle, about 51 degrees apart for 7. With no
        // children n is 0, but then the loop body never runs.
        const float a = glm::two_pi<float>() * float(i) / n;
        const glm::vec3 side{std::cos(a), 0.0f, std::sin(a)};
        // Odd balls sit 0.05 higher, so the ring is not flat.
        const float lift = rise * out + 0.05f * float(i % 2);
        balls[i]->set_local_position(side * spread * out + glm::vec3(0.0f, lift, 0.0f));
        // The factors run 0.75, 0.875, 1 and repeat, so size is the width of the largest balls.
        const float own = 0.75f + 0.125f * float(i % 3);  // not all the same size
        // swell peaks at t = 0.25, where the root is 0.5 and the sine 1, and falls back to 0 as t
        // reaches 1.
        balls[i]->set_local_scale(glm::vec3(size * own * swell));
    }
}

}  // namespace game
