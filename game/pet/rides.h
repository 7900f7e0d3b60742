// Rides: the slides carried by the parent's animation, the carousel's seats, the trampolines'
// bounce, the skateboards (mounted here, or through the room's calls on every copy of the
// pet), and the balls pushed down a slide or into the pool.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/refs.h"
#include "game/pet/contact_rules.h"

namespace engine {
class Collider;
class Object;
}  // namespace engine

namespace game {

class kockaskript;

class Rides {
  public:
    static constexpr const char* kNoSkate = "Zadnyskate";

    explicit Rides(kockaskript& pet) : pet_(pet) {}

    engine::ObjectRef parentObj;  // carries the slides' animator; its heading picks the slide
    engine::ObjectRef kocka;      // re-parented on the carousel
    // 0 the board under the pet while riding, 1 the level's skateboard.
    std::vector<engine::ObjectRef> skateObjekty;
    std::vector<engine::ObjectRef> skateTlacitka;      // 0 mount button, 1 dismount button
    engine::ObjectRef skluzavkaObjekt;                 // the slide, for predniCollider
    engine::CompRef<engine::Collider> predniKollider;  // front collider, off near the slide

    bool naSkatu = false, trampoline = false, kolotoc = false, skluzavka = false;
    bool bezOdmeny = true;   // the running slide pays nothing (the level's first never does)
    engine::ObjectRef mic;   // the ball or pet carried down the slide
    bool parentMic = false;  // something was carried in this level: never again
    // Whether the carried ball's body was kinematic before it rode along: it rides as a
    // kinematic body, since a falling body teleported with its carrier sinks through the ground.
    bool micWasKinematic = false;
    bool konecS = false;     // the carousel's paying time is over
    std::string SkateName = kNoSkate;   // tag of the skateboard the pet is at or on
    bool SkateRPCStart = false;         // the pet woke less than 0.5 s ago
    glm::vec3 PoziceSkatuVector{0.0f};  // where the pet last left its skateboard
    float yRotaceSkate = 0.0f;          // the heading it left it at

    void RPCSkate();  // end of the skateboard start window
    void predniCollider();

    void skluzavkaKonec();     // end of a slide: slope back, score, carried thing let go
    void konecScoreKolotoc();  // the carousel pays no more
    void kolotocVypnuto();     // off the carousel, upright
    void trampolineKonec();    // the bounce is over
    void nasednoutNaSkate();   // mount button
    void sesednoutZeSkate();   // dismount button
    void nasednoutNaSkate2();  // the room's mount call: repeats nasednoutNaSkateRPC
    void sesednoutZeSkate2();  // the room's dismount call: repeats sesednoutZeSkateRPC
    void nasednoutNaSkateRPC();
    void sesednoutZeSkateRPC();
    void BallSlide();    // a ball reached a slide's goal
    void BallFontana();  // a ball fell into the pool

    // Contact rows, in the order the tables run them.
    ContactFlow floor_touched(engine::Object& other);      // tag "podlaha"
    ContactFlow carousel_score(engine::Object& other);     // name "kolotoc_karusol"; may stop
    ContactFlow slide(engine::Object& other);              // tag "Skluzavka"; may stop
    ContactFlow board_carousel(engine::Object& other);     // tag "karusel"; may stop
    ContactFlow carousel_ride(engine::Object& other);      // tag "Kolotoc"
    ContactFlow trampoline_bounce(engine::Object& other);  // tag "Trampolina"
    ContactFlow skate_offered(engine::Object& other);      // tags "skate1" to "skate3"
    ContactFlow carousel_left(engine::Object& other);      // leaving tag "karusel"
    ContactFlow skate_left(engine::Object& other);         // leaving a skateboard's tag
    ContactFlow trampoline_left(engine::Object& other);    // leaving tag "Trampolina"
    // A body staying in contact with the pet's: the first ball or pet met while sliding rides
    // down with it.
    void body_staying(engine::Object& other);

    // Every frame, from the pet's motion: the bounce, then (instead of the jump's launch) the
    // carousel's jump-off, then its tilt.
    void bounce();
    void carousel_step();
    void carousel_tilt();

  private:
    float heading() const;  // parentObj's turn about the vertical, 0 to 360
    void start_slide(const std::string& state, float seconds);
    void leave_seat();              // kocka back to the scene (or the room's pet)
    void turn_kocka(float tilt_x);  // local angles (tilt_x, its heading, 0)
    void set_stick_speed(float speed);
    void show(std::vector<engine::ObjectRef>& list, std::size_t i, bool on);
    engine::Object* level_board() const;  // skateObjekty 1
    engine::Object* topmost() const;      // the room's pet (rootKocka), else the pet's root
    void leave_board_at_parent();         // the level's skateboard where the pet stands
    static bool is_skate_tag(const std::string& tag);

    kockaskript& pet_;
};

}  // namespace game
