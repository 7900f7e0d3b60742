/*
 * Wakes a figure's clips, path walk and health bar while a "Player" object is in the trigger, and
 * puts them away when it leaves. start launches a short arming routine that puts the figure into
 * its resting state. Enter is the shared latch: it begins true, which holds off on_trigger_stay
 * until arming or an exit clears it. Once stop is set, nothing wakes the figure again, though an
 * exit still tidies up.
 */
#include "game/props/animation_on_off.h"

#include <array>

#include "engine/anim/legacy_animation.h"
#include "engine/core/object.h"
#include "engine/splines/spline_follower.h"

namespace game {

namespace {
// The figures' own clips, in the order they are looked for.
constexpr std::array<std::string_view, 6> kClips = {"Sitidle", "Lookaround", "Duck",
                                                    "Work_computer", "Idle1", "MOVE"};
constexpr std::string_view kWalk = "MOVE";
constexpr float kWalkSpeed = 3.0f;  // the walk clip's pace once woken
constexpr float kArmingSeconds = 1.0f;

void show(const engine::ObjectRef& r, bool on) {
    if (engine::Object* o = r.get()) o->set_active(on);
}
}  // namespace

void animationON_Off::bind(engine::ClassBinder<animationON_Off>& b) {
    b.field("anim", &animationON_Off::anim)
        .field("Spline", &animationON_Off::Spline)
        .field("HealthBar", &animationON_Off::HealthBar)
        .field("stop", &animationON_Off::stop)
        .field("Enter", &animationON_Off::Enter)
        .field("Spliny", &animationON_Off::Spliny);
}

void animationON_Off::start() {
    start_routine(arming());
}

engine::Routine animationON_Off::arming() {
    // Must come before put_away, which hides Spliny. Without a follower the field keeps the object
    // it already had.
    if (engine::SplineFollower* f = Spline.get()) Spliny = engine::ObjectRef(f->spline_object());
    co_await engine::wait_seconds(kArmingSeconds);
    if (engine::LegacyAnimation* a = anim.get()) {
        // Looked up once, before the clip is switched off, so the speed and the switch apply to
        // the same clip.
        const std::string_view clip = playing_clip();
        if (clip == kWalk) a->set_speed(clip, kWalkSpeed);
        if (!clip.empty()) a->set_clip_enabled(clip, false);
    }
    put_away();
    Enter = false;
}

void animationON_Off::on_trigger_stay(engine::Object& other) {
    // Stay, not enter, lets a pet already inside when arming ends wake the figure; the latch then
    // makes later calls return early.
    if (stop || Enter || !other.compare_tag("Player")) return;
    Enter = true;
    if (engine::LegacyAnimation* a = anim.get()) a->play();
    if (engine::SplineFollower* f = Spline.get()) f->set_enabled(true);
    show(Spliny, true);
    show(HealthBar, true);
}

void animationON_Off::on_trigger_exit(engine::Object& other) {
    // Either tag clears the latch, but only "Player" can wake the figure again.
    if (!other.compare_tag("Player") && !other.compare_tag("Kocka")) return;
    Enter = false;
    engine::LegacyAnimation* a = anim.get();
    if (a) {
        const std::string_view clip = playing_clip();
        if (!clip.empty()) a->set_clip_enabled(clip, false);
    }
    put_away();
    // Without stop only the clip found playing is disabled; with it the whole animation is halted
    // too.
    if (stop && a) a->stop();
}

std::string_view animationON_Off::playing_clip() const {
    const engine::LegacyAnimation* a = anim.get();
    if (!a) return {};
    // If several clips play at once, the earliest in kClips wins. Clips the figure lacks are
    // skipped before being asked whether they play.
    for (std::string_view clip : kClips)
        if (a->has_clip(clip) && a->is_playing(clip)) return clip;
    return {};
}

// Shared by arming and exit; the clips are left to the callers.
void animationON_Off::put_away() {
    if (engine::SplineFollower* f = Spline.get()) f->set_enabled(false);
    show(Spliny, false);
    show(HealthBar, false);
}

}  // namespace game
