/*
 * Plays the reaction to a dish being eaten. The static eat finds or adds the component and calls
 * snist, which latches eaten, records the present shape of the dish and its direct children, and
 * spawns the crumbs. From then on update turns the time since the bite into one scale factor per
 * frame for scale_to, and a negative started_ keeps it idle before and after. The recording must
 * come before the first scale_to, because each factor applies to those original values.
 */
#include "game/props/leftovers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/constants.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/class_db.h"
#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_manager.h"
#include "game/props/shard_life.h"

namespace game {

namespace {
// The highest point drawn of `o` and everything below it; `floor` when nothing is drawn.
float top_of(const engine::Object& o, float floor) {
    float top = floor;
    engine::for_each_in_tree(o, [&](const engine::Object& n) {
        // Hidden parts below the dish are not drawn.
        if (&n != &o && !n.active_in_hierarchy()) return false;
        for (const engine::MeshRenderer* r : n.get_components<engine::MeshRenderer>()) {
            const glm::mat4 m = r->mesh_to_world();
            // The bits of i pick the corner: 5 is binary 101 and gives (0.5, -0.5, 0.5). All eight
            // are tried because a turned mesh can have any of them on top.
            for (int i = 0; i < 8; ++i) {
                const glm::vec4 corner{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f,
                                       i & 4 ? 0.5f : -0.5f, 1.0f};
                top = std::max(top, (m * corner).y);
            }
        }
        return true;
    });
    return top;
}
}  // namespace

void Leftovers::bind(engine::ClassBinder<Leftovers>& b) {
    b.field("crumbs", &Leftovers::crumbs)
        .field("shrinkTo", &Leftovers::shrinkTo)
        .field("shrinkSeconds", &Leftovers::shrinkSeconds)
        .field("crumbSeconds", &Leftovers::crumbSeconds)
        .field("popSpeed", &Leftovers::popSpeed)
        .field("eaten", &Leftovers::eaten)
        .method("snist", &Leftovers::snist);
}

void Leftovers::eat(engine::Object& food) {
    auto* l = food.get_component<Leftovers>();
    if (!l) l = food.add_component<Leftovers>();
    if (l) l->snist();
}

void Leftovers::snist() {
    if (eaten) return;
    eaten = true;
    started_ = services().time().time();
    for (engine::MeshRenderer* r : object().get_components<engine::MeshRenderer>())
        shapes_.push_back({r->id(), r->mesh_offset, r->mesh_scale});
    for (engine::Object* child : object().children())
        parts_.push_back({child->id(), child->local_position(), child->local_scale()});
    spill_crumbs();
}

// The crumbs start just above the dish (inside it they would be thrown out by the physics)
// and jump up and outwards, each its own way round, whatever they weigh.
void Leftovers::spill_crumbs() {
    if (crumbs.empty()) return;
    const glm::vec3 at = object().position();
    const glm::vec3 spot{at.x, top_of(object(), at.y) + 0.02f, at.z};
    engine::Object* copy = services().scenes().instantiate(crumbs, spot, glm::quat(1, 0, 0, 0));
    if (!copy) return;
    const auto& pieces = copy->children();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        auto* body = pieces[i]->get_component<engine::Rigidbody>();
        if (!body) continue;
        glm::vec3 out = pieces[i]->position() - spot;
        out.y = 0.0f;
        const float a = glm::two_pi<float>() * float(i) / float(pieces.size());
        // A piece sitting on the centre has no outward direction to normalize, so it takes its
        // share of a full turn: piece 1 of 4 gets 90 degrees and heads along +z.
        const glm::vec3 side =
            glm::length(out) > 1e-3f ? glm::normalize(out) : glm::vec3(std::cos(a), 0, std::sin(a));
        // VelocityChange leaves mass out of it: at popSpeed 1.6 a piece gains 1.6 m/s upwards and
        // 0.8 m/s sideways.
        body->add_force(popSpeed * (0.5f * side + glm::vec3(0.0f, 1.0f, 0.0f)),
                        engine::ForceMode::VelocityChange);
    }
    auto* life = copy->add_component<ShardLife>();
    life->lifetime = crumbSeconds;
    // The caps keep both times within the lifetime: 4 s gives 3 and 1, while 0.5 s gives 0.5 for
    // both.
    life->physicsSeconds = std::min(3.0f, crumbSeconds);
    life->fadeSeconds = std::min(1.0f, crumbSeconds);
    life->run();
}

void Leftovers::update() {
    if (started_ < 0.0) return;
    // A shrinkSeconds of zero or less jumps to the end instead of being divided by.
    const float t =
        shrinkSeconds > 0.0f ? float(services().time().time() - started_) / shrinkSeconds : 1.0f;
    if (t >= 1.0f) {
        scale_to(shrinkTo);
        started_ = -1.0;  // done: what is left stays as it is
        return;
    }
    // A bite first squeezes the dish a little, then it settles to what is left.
    const float settle = 1.0f - (1.0f - t) * (1.0f - t);
    // Halfway, with shrinkTo 0.55, settle is 0.75 and squash 0.12, so the factor is 1 - 0.3375 -
    // 0.12 = 0.5425, already under the 0.55 it comes back to at the end.
    const float squash = 0.12f * std::sin(glm::pi<float>() * t);
    scale_to(1.0f + (shrinkTo - 1.0f) * settle - squash);
}

// Multiplies the recorded values, not the current ones, so repeated calls do not compound.
// Renderers and children that no longer resolve are skipped.
void Leftovers::scale_to(float k) {
    for (const Shape& s : shapes_)
        if (auto* r = dynamic_cast<engine::MeshRenderer*>(engine::World::resolve(s.renderer))) {
            r->mesh_offset = s.offset * k;
            r->mesh_scale = s.scale * k;
        }
    for (const Part& p : parts_)
        if (engine::Object* o = engine::World::resolve(p.object)) {
            o->set_local_position(p.position * k);
            o->set_local_scale(p.scale * k);
        }
}

}  // namespace game
