/*
 * Keeps a health count that Damage lowers by a random bite and shows on the slider, until die runs
 * the one-way shutdown. deadBool is the latch between the two: die sets it first and Damage tests
 * it first. References are resolved at use and tested, so a spider lacking a bar, path or zone
 * still dies.
 */
#include "game/props/pavouk_life.h"

#include "engine/anim/legacy_animation.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/services.h"
#include "engine/splines/spline_follower.h"
#include "engine/ui/slider.h"
#include "game/props/animation_on_off.h"

namespace game {

namespace {
// With bites of 20 to 49, a health of 100 lasts three to five of them: two of 49 leave 2, five of
// 20 reach exactly 0.
constexpr int kBiteLo = 20, kBiteHi = 49;
}  // namespace

void PavoukLife::bind(engine::ClassBinder<PavoukLife>& b) {
    b.field("LifeEnergy", &PavoukLife::LifeEnergy)
        .field("trigger", &PavoukLife::trigger)
        .field("slider", &PavoukLife::slider)
        .field("deadBool", &PavoukLife::deadBool)
        .method("Damage", &PavoukLife::Damage);
}

void PavoukLife::start() {
    anim = engine::CompRef<engine::LegacyAnimation>(object().id());
    FS = engine::CompRef<engine::SplineFollower>(object().id());
}

void PavoukLife::Damage() {
    // Dead is dead: the rename keeps the pet away, and nothing else bites.
    if (deadBool) return;
    LifeEnergy -= services().random().range(kBiteLo, kBiteHi);
    // The bar is told before the death test, so the last bite can hand it a negative value: 10
    // left and a bite of 30 give -20.
    if (engine::Slider* s = slider.get()) s->set_value(float(LifeEnergy));
    if (LifeEnergy <= 0) die();
}

void PavoukLife::die() {
    deadBool = true;
    if (engine::Slider* s = slider.get())
        if (engine::Object* frame = s->object().parent()) frame->set_active(false);
    if (engine::SplineFollower* f = FS.get()) {
        f->set_enabled(false);
        // The path is reached through the follower, so without a follower it stays active.
        if (engine::Object* path = f->spline_object()) path->set_active(false);
    }
    object().set_name("deadSpider");
    if (animationON_Off* zone = trigger.get()) zone->stop = true;
    if (engine::LegacyAnimation* a = anim.get()) a->play("deathNormal");
}

}  // namespace game
