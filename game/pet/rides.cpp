// The rides: slides played on the parent's animator with its root motion, the carousel's
// seats and its paying time, the trampolines' bounce, and the skateboards, mounted at once in
// a single-player level or through the room's repeated calls on every copy of the pet.
#include "game/pet/rides.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/services.h"
#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/joystick.h"
#include "game/pet/kockaskript.h"
#include "game/pet/quest_table.h"

namespace game {

namespace {
constexpr float kSlideNear = 10.0f;  // m
// Slope limits (degrees): while sliding the pet may not stand on the slide; on foot it walks
// the garden's steep lawns.
constexpr float kSlidingSlope = 20.0f, kWalkingSlope = 65.0f;
constexpr int kSlidePointsLo = 50, kSlidePointsHi = 149;
constexpr float kCarouselPays = 180.0f;  // s after a paid contact
constexpr int kCarouselPointsLo = 2, kCarouselPointsHi = 14;
constexpr float kSeatTilt = -35.0f;  // degrees about the seat's x: leaning into the turn
constexpr float kCarouselOff = 0.1f;
constexpr const char* kCountedTrampoline = "Arch27_066_21";
constexpr const char* kTrampolineCounted = "Tramp";
constexpr int kTrampolineSpeedLo = 15, kTrampolineSpeedHi = 24;  // m/s up
constexpr float kTrampolineTime = 4.0f;
constexpr float kGroundPress = -2.0f;
constexpr float kSkateSpeed = 2.0f, kFootSpeed = 1.2f;  // the joystick's forward speed
constexpr float kRpcFirst = 0.2f, kRpcEvery = 0.5f;
constexpr std::size_t kMountButton = 0, kDismountButton = 1;
constexpr std::size_t kBoardUnderPet = 0, kLevelBoard = 1;
}  // namespace

// Ends the window in which sesednoutZeSkateRPC restores the board from the saved position and
// heading instead of dropping it where the pet's parent stands.
void Rides::RPCSkate() {
    SkateRPCStart = false;
}

void Rides::predniCollider() {
    engine::Collider* c = predniKollider.get();
    engine::Object* slide = skluzavkaObjekt.get();
    if (!c || !slide) return;
    c->set_enabled(glm::distance(pet_.object().position(), slide->position()) >= kSlideNear);
}

// ============================================================================================
// Slides
// ============================================================================================

float Rides::heading() const {
    engine::Object* p = parentObj.get();
    return p ? p->euler_angles().y : 0.0f;
}

// Stop is returned only for a wrong heading on the yellow, orange and green slides. A missing
// parent, animator or state is reported, and the contact goes on to the later rows.
ContactFlow Rides::slide(engine::Object& other) {
    const std::string& name = other.name();
    if (name == "MrtvaZona") {
        // Off the slide's end at once, unpaid; the slide's own end must not follow later.
        bezOdmeny = true;
        pet_.cancel_invoke("skluzavkaKonec");
        skluzavkaKonec();
        return ContactFlow::Continue;
    }
    // Without this check heading() would answer 0 for the missing object, and 0 lies inside the
    // windows of the yellow, orange and green slides; start_slide would then dereference an empty
    // reference.
    if (!parentObj) {
        pet_.missing_once("parentObj (the slides' animator and heading)");
        return ContactFlow::Continue;
    }
    const float h = heading();
    // Each slide is entered from its top only: the heading window faces down it.
    if (name == "Zluta_skluzavka" || name == "Oranzova_skluzavka") {
        // The window wraps through 0: headings from 335 up and from 0 to 25 enter, so 350 and 10
        // slide while 180 stops the contact. The slide's object name is also the animator state it
        // plays, so both must be renamed together.
        if (h > 25.0f && h < 335.0f) return ContactFlow::Stop;
        start_slide(name, 4.0f);
    } else if (name == "Modra_skluzavka") {
        // Both bounds are excluded: 60 enters, 30 and 90 do not. A wrong heading here lets the
        // contact go on, where the other slides stop it.
        if (h > 30.0f && h < 90.0f) start_slide(name, 3.0f);
    } else if (name == "Zelena_skluzavka") {
        if (h > 15.0f && h < 300.0f) return ContactFlow::Stop;
        engine::Log::write(name);
        start_slide(name, 2.0f);
    }
    return ContactFlow::Continue;
}

// Needs parentObj to be set, which slide() has checked. The animator and the state are tested
// before anything changes, so a refused slide leaves the slope limit, root motion and timers as
// they were.
void Rides::start_slide(const std::string& state, float seconds) {
    engine::Object& parent = *parentObj.get();
    engine::Animator* anim = parent.get_component<engine::Animator>();
    if (!anim) {
        pet_.missing_once("an Animator on parentObj (" + parent.path() + ") for the slides");
        return;
    }
    const std::vector<engine::AnimState>& states = anim->states();
    if (std::none_of(states.begin(), states.end(),
                     [&](const engine::AnimState& s) { return s.name == state; })) {
        pet_.scene_mistake_once(parent.path() + ": its Animator has no state \"" + state +
                                "\"; that slide carries nothing");
        return;
    }
    anim->play(state, 0, 0.0f);
    anim->apply_root_motion = true;
    skluzavka = true;
    if (engine::CharacterController* c = pet_.controller()) c->set_slope_limit(kSlidingSlope);
    // A slide entered again restarts its time rather than ending early.
    pet_.cancel_invoke("skluzavkaKonec");
    // Touched at 0 s and again at 1 s, the green slide with its 2 s ends at 3 s, not at 2.
    pet_.invoke("skluzavkaKonec", seconds);
}

// Reached from the timer started in start_slide, or directly from the MrtvaZona contact. It undoes
// what the start changed and releases what body_staying attached.
void Rides::skluzavkaKonec() {
    if (engine::CharacterController* c = pet_.controller()) c->set_slope_limit(kWalkingSlope);
    if (!bezOdmeny) {
        if (pet_.single_player()) {
            pet_.level_end().award(kSlidePointsLo, kSlidePointsHi);
        } else {
            const int points = pet_.services().random().range(kSlidePointsLo, kSlidePointsHi);
            pet_.object().send_message("prenos", points);
        }
    }
    if (engine::Object* p = parentObj.get())
        if (engine::Animator* anim = p->get_component<engine::Animator>())
            anim->apply_root_motion = false;
    if (engine::Object* carried = mic.get()) {
        carried->set_parent(nullptr, true);
        if (auto* body = carried->get_component<engine::Rigidbody>()) {
            body->set_is_kinematic(micWasKinematic);
            body->set_velocity(glm::vec3(0.0f));
            body->set_angular_velocity(glm::vec3(0.0f));
        }
    }
    skluzavka = false;
    // The forfeit covers one slide: bezOdmeny starts true, so the first end pays nothing and
    // clears it, and the next one pays unless MrtvaZona has set it again.
    bezOdmeny = false;
}

void Rides::body_staying(engine::Object& other) {
    if (!skluzavka || parentMic) return;
    if (!other.compare_tag("Ball") && !other.compare_tag("Kocka")) return;
    engine::Object* parent = parentObj.get();
    if (!parent) return;
    other.set_parent(parent, true);
    if (auto* body = other.get_component<engine::Rigidbody>()) {
        // The old kinematic state has to be read before it is overwritten below, since
        // skluzavkaKonec gives it back.
        micWasKinematic = body->is_kinematic();
        body->set_velocity(glm::vec3(0.0f));
        body->set_angular_velocity(glm::vec3(0.0f));
        body->set_is_kinematic(true);
    }
    mic = engine::ObjectRef(&other);
    parentMic = true;
    engine::Log::write(other.name());
}

// ============================================================================================
// Carousel
// ============================================================================================

ContactFlow Rides::carousel_score(engine::Object&) {
    // Each contact pays until konecS is set, and each paid one starts a 180 s timer. The first
    // timer to run out ends the paying: contacts at 0 s and 100 s both pay, one at 181 s does not
    // and stops the later rows.
    if (konecS) return ContactFlow::Stop;
    pet_.level_end().award(kCarouselPointsLo, kCarouselPointsHi);
    pet_.invoke("konecScoreKolotoc", kCarouselPays);
    return ContactFlow::Continue;
}

void Rides::konecScoreKolotoc() {
    konecS = true;
}

ContactFlow Rides::board_carousel(engine::Object& seat) {
    // kolotoc stays set from boarding until kolotocVypnuto runs, so touching a further seat
    // meanwhile changes nothing and stops the later rows. A missing kocka returns before the flag
    // is set, leaving a later contact free to try again.
    if (kolotoc) return ContactFlow::Stop;
    engine::Object* k = kocka.get();
    if (!k) {
        pet_.missing_once("kocka (the object that sits on the carousel)");
        return ContactFlow::Continue;
    }
    kolotoc = true;
    if (!seat.parent()) {
        // The seat's own place on its carousel is where the pet sits; a seat standing alone has
        // none, so the pet sits where it touched it.
        pet_.scene_mistake_once("the carousel seat " + seat.path() +
                                " has no carousel above it; the pet sits where it is");
        k->set_parent(&seat, true);
        turn_kocka(kSeatTilt);
        return ContactFlow::Continue;
    }
    // The object's rotation is expressed in the seat's frame and only its heading is kept. With a
    // level seat turned to 90 degrees and kocka at 120, y is 30 and the local angles become (-35,
    // 30, 0): the pet leans but keeps facing its way.
    const glm::quat local = glm::inverse(seat.rotation()) * k->rotation();
    const float y = engine::euler_from_quat(local).y;
    k->set_parent(&seat, seat.local_position(), engine::quat_from_euler({kSeatTilt, y, 0.0f}));
    return ContactFlow::Continue;
}

void Rides::leave_seat() {
    engine::Object* k = kocka.get();
    if (!k) return;
    // In a single-player level kocka goes back to the scene's top; otherwise it goes under the
    // room's pet. When rootKocka is kocka itself the target becomes null, as an object cannot be
    // its own parent.
    engine::Object* to = pet_.single_player() ? nullptr : pet_.rootKocka.get();
    if (to == k) to = nullptr;
    k->set_parent(to, true);
}

void Rides::turn_kocka(float tilt_x) {
    engine::Object* k = kocka.get();
    if (!k) return;
    k->set_local_euler_angles({tilt_x, k->local_euler_angles().y, 0.0f});
}

void Rides::carousel_step() {
    engine::Object* k = kocka.get();
    // Acts only while skokk is set. The parent worked out below repeats leave_seat's choice, so
    // once kocka hangs there further frames return early and neither detach nor log again.
    if (!pet_.motion().skokk || !k) return;
    engine::Object* off = pet_.single_player() ? nullptr : pet_.rootKocka.get();
    if (off == k) off = nullptr;
    if (k->parent() == off) return;  // already off the seat
    leave_seat();
    engine::Log::write("kolopryc");
    turn_kocka(0.0f);
}

void Rides::carousel_tilt() {
    turn_kocka(kSeatTilt);
}

ContactFlow Rides::carousel_left(engine::Object&) {
    // kolotoc is cleared 0.1 s later rather than at once, so board_carousel still refuses a seat
    // touched in the moment after leaving.
    pet_.invoke("kolotocVypnuto", kCarouselOff);
    leave_seat();
    turn_kocka(0.0f);
    return ContactFlow::Continue;
}

void Rides::kolotocVypnuto() {
    kolotoc = false;
    turn_kocka(0.0f);
}

ContactFlow Rides::carousel_ride(engine::Object& other) {
    // Losing the tag makes each object count once for the quest: the row for tag Kolotoc no longer
    // recognises it.
    other.set_tag("Untagged");
    pet_.quests().advance(Quest::Ride);
    return ContactFlow::Continue;
}

// ============================================================================================
// Trampoline
// ============================================================================================

ContactFlow Rides::trampoline_bounce(engine::Object& other) {
    // Only the object with this name advances the quest, and renaming it keeps the next landing
    // from counting again. The bounce below does not depend on the name.
    if (other.name() == kCountedTrampoline && !pet_.quests().trampolineDone) {
        other.set_name(kTrampolineCounted);
        pet_.quests().advance(Quest::Trampoline);
    }
    pet_.motion().jumpSpeedNew =
        float(pet_.services().random().range(kTrampolineSpeedLo, kTrampolineSpeedHi));
    trampoline = true;
    // Every landing on it touches it again: the bounce lasts from the latest touch.
    pet_.cancel_invoke("trampolineKonec");
    // Touches at 0 s and 3 s keep the bounce going until 7 s; without the cancel the first timer
    // would end it at 4 s.
    pet_.invoke("trampolineKonec", kTrampolineTime);
    if (auto* s = other.get_component<engine::AudioSource>()) s->play();
    return ContactFlow::Continue;
}

void Rides::trampolineKonec() {
    trampoline = false;
}

// Only the speed goes back here. The trampoline flag stays, because the pet is in the air between
// two landings; the timer or floor_touched clears it.
ContactFlow Rides::trampoline_left(engine::Object&) {
    pet_.motion().jumpSpeedNew = PetMotion::kBaseJumpSpeed;
    return ContactFlow::Continue;
}

ContactFlow Rides::floor_touched(engine::Object&) {
    trampoline = false;
    if (engine::Animator* anim = pet_.animation()) {
        anim->set_bool("JumpDown", anim->is_state("A_jump_idle"));
        anim->set_bool("skok", false);
    }
    return ContactFlow::Continue;
}

void Rides::bounce() {
    if (!trampoline) return;
    PetMotion& m = pet_.motion();
    engine::Animator* anim = pet_.animation();
    // Read once, before launch: in the frame that launches, the last block still sees the pet as
    // grounded and clears both jump flags. They are set from the sign of moveDirection.y on later
    // frames in the air.
    const bool grounded = m.grounded();
    if (grounded && m.jump_over()) {
        m.moveDirection.y = kGroundPress;
        m.launch();
    } else if (anim) {
        if (m.moveDirection.y > 0.0f) anim->set_bool("skok", true);
        if (m.moveDirection.y < 0.0f) anim->set_bool("JumpDown", true);
    }
    if (grounded && anim) {
        anim->set_bool("skok", false);
        anim->set_bool("JumpDown", false);
    }
}

// ============================================================================================
// Skateboards
// ============================================================================================

bool Rides::is_skate_tag(const std::string& tag) {
    return tag == "skate1" || tag == "skate2" || tag == "skate3";
}

void Rides::set_stick_speed(float speed) {
    if (engine::Joystick* j = pet_.motion().joystick.get())
        j->vertical_speed = speed;
    else
        pet_.missing_once("the joystick");
}

void Rides::show(std::vector<engine::ObjectRef>& list, std::size_t i, bool on) {
    engine::Object* o = i < list.size() ? list[i].get() : nullptr;
    if (o) {
        o->set_active(on);
        return;
    }
    // The list is recognised by its address, so callers must pass the member vector itself; a copy
    // of skateTlacitka would be reported as a board.
    const bool buttons = &list == &skateTlacitka;
    pet_.missing_once(buttons ? (i == kMountButton
                                     ? "the skateboard's mount button (skateTlacitka 0)"
                                     : "the skateboard's dismount button (skateTlacitka 1)")
                              : (i == kBoardUnderPet ? "the board under the pet (skateObjekty 0)"
                                                     : "the level's skateboard (skateObjekty 1)"));
}

engine::Object* Rides::level_board() const {
    return kLevelBoard < skateObjekty.size() ? skateObjekty[kLevelBoard].get() : nullptr;
}

engine::Object* Rides::topmost() const {
    engine::Object* top = pet_.rootKocka.get();
    return top ? top : pet_.object().root();
}

ContactFlow Rides::skate_offered(engine::Object& other) {
    show(skateTlacitka, kMountButton, true);
    // The vector grows to two entries if it holds fewer, so the write to slot 1 stays in range. A
    // slot 0 created this way is empty, and show() reports it when the pet mounts.
    if (skateObjekty.size() <= kLevelBoard) skateObjekty.resize(kLevelBoard + 1);
    skateObjekty[kLevelBoard] = engine::ObjectRef(&other);
    SkateName = other.tag();
    if (!pet_.single_player()) topmost()->send_message("SkateName", SkateName);
    return ContactFlow::Continue;
}

ContactFlow Rides::skate_left(engine::Object& other) {
    // Mounting puts the level's board away, which ends its contacts: the pet is still on it.
    if (!other.active_in_hierarchy()) return ContactFlow::Continue;
    show(skateTlacitka, kMountButton, false);
    show(skateTlacitka, kDismountButton, false);
    return ContactFlow::Continue;
}

// Outside a single-player level the button only sends a message and changes nothing here.
void Rides::nasednoutNaSkate() {
    if (!pet_.single_player()) {
        pet_.object().send_message("Skate");
        return;
    }
    set_stick_speed(kSkateSpeed);
    naSkatu = true;
    show(skateTlacitka, kMountButton, false);
    show(skateTlacitka, kDismountButton, true);
    show(skateObjekty, kBoardUnderPet, true);
    show(skateObjekty, kLevelBoard, false);
}

void Rides::leave_board_at_parent() {
    engine::Object* board = level_board();
    if (!board) return;
    engine::Object* parent = pet_.object().parent();
    if (!parent) parent = &pet_.object();
    board->set_position(parent->position());
    board->set_rotation(parent->rotation());
}

void Rides::sesednoutZeSkate() {
    if (!pet_.single_player()) {
        pet_.object().send_message("SkateZesednout");
        return;
    }
    set_stick_speed(kFootSpeed);
    naSkatu = false;
    show(skateObjekty, kBoardUnderPet, false);
    show(skateObjekty, kLevelBoard, true);
    leave_board_at_parent();
}

// The room's calls reach every copy of the pet, also one created just now for a player who
// joined later: each repeats until it knows which skateboard it is about.
void Rides::nasednoutNaSkate2() {
    pet_.invoke_repeating("nasednoutNaSkateRPC", kRpcFirst, kRpcEvery);
}

void Rides::sesednoutZeSkate2() {
    // Tries run at 0.2 s, 0.7 s, 1.2 s and so on, until one finds a skate tag in SkateName and
    // cancels the repeat.
    pet_.invoke_repeating("sesednoutZeSkateRPC", kRpcFirst, kRpcEvery);
}

void Rides::nasednoutNaSkateRPC() {
    if (naSkatu) return;
    naSkatu = true;
    const bool named = is_skate_tag(SkateName);
    if (named) pet_.cancel_invoke("nasednoutNaSkateRPC");
    set_stick_speed(kSkateSpeed);
    if (!named) return;
    show(skateTlacitka, kMountButton, false);
    show(skateTlacitka, kDismountButton, true);
    show(skateObjekty, kBoardUnderPet, true);
    // The board is looked up by tag through the world, because a copy of the pet that never
    // touched it may have nothing in slot 1.
    if (engine::Object* board = pet_.world().find_with_tag(SkateName)) board->set_active(false);
}

void Rides::sesednoutZeSkateRPC() {
    if (is_skate_tag(SkateName)) pet_.cancel_invoke("sesednoutZeSkateRPC");
    set_stick_speed(kFootSpeed);
    naSkatu = false;
    show(skateObjekty, kBoardUnderPet, false);
    show(skateObjekty, kLevelBoard, true);
    engine::Object* board = level_board();
    if (!board) return;
    // A repeat started as the pet wakes first fires at 0.2 s, inside the 0.5 s start window, so
    // the saved position and heading are used and nothing is sent on.
    if (SkateRPCStart) {
        // A copy made just now: the board goes where its owner last left it.
        board->set_position(PoziceSkatuVector);
        board->set_rotation(engine::quat_from_euler({0.0f, yRotaceSkate, 0.0f}));
        return;
    }
    leave_board_at_parent();
    engine::Object* parent = pet_.object().parent();
    if (!parent) parent = &pet_.object();
    // Saved and passed on from the same parent pose the board was just given, though only the
    // heading of the rotation is kept: a board restored from it stands upright.
    PoziceSkatuVector = parent->position();
    yRotaceSkate = parent->euler_angles().y;
    engine::Object* top = topmost();
    top->send_message("SkatePozice", PoziceSkatuVector);
    top->send_message("SkateRotace", yRotaceSkate);
}

// ============================================================================================
// Balls
// ============================================================================================

void Rides::BallSlide() {
    pet_.quests().advance(Quest::BallSlide);
}

void Rides::BallFontana() {
    pet_.quests().advance(Quest::BallPool);
}

}  // namespace game
