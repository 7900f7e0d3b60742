// The garden played step by step; every place comes from the scene itself (positions of the
// balls, balloons, seats), so a rearranged garden is still played the same way.
#include "garden_player.h"

#include <cmath>
#include <vector>

namespace play {

namespace {
constexpr float kPi = 3.14159265f;
glm::vec3 at(float x, float z) { return {x, 0.0f, z}; }
}  // namespace

bool GardenPlayer::stand(float x, float z, float h) {
    return ok("teleport #Player " + num(x) + " 0.05 " + num(z) + "\nset Pet.rotation [0, " +
              num(h) + ", 0]\nrun 0.3");
}

bool GardenPlayer::walk(float seconds) {
    return ok("input axis Vertical 1\nrun " + num(seconds) + "\ninput axis Vertical 0\nrun 0.3");
}

bool GardenPlayer::eat_everything() {
    const int max = counter("foodMax");
    for (int round = 0; counter("food") < max && round < 3; ++round)
        for (const std::string& f : targets("tagged meal")) {
            if (get(f + ".tag") != "meal") continue;  // eaten on the way to another
            const glm::vec3 s = where(f);
            // From the south, the way the lawn is open; a step and a half short of it.
            if (!stand(s.x, s.z - 0.9f, 0) || !walk(0.6f)) return false;
            // Nudged aside rather than reached (the pet's chest meets it before its nose):
            // step right onto it.
            if (get(f + ".tag") == "meal" && !ok("teleport #Player " + f + "\nrun 0.3"))
                return false;
        }
    if (counter("food") < max) {
        std::string left;
        for (const std::string& f : targets("tagged meal"))
            left += " " + f + " " + get(f + ".position").dump();
        return fail("food " + std::to_string(counter("food")) + " of " + std::to_string(max) +
                    "; left:" + left);
    }
    return true;
}

bool GardenPlayer::pop_balloons() {
    for (const std::string& b : targets("find Balloon_")) {
        const glm::vec3 s = where(b);
        // Jump at it from the lawn's side, 0.9 m off, so that the body is what the pet meets.
        float dx = 0, dz = -0.9f;
        if (s.x < -14) dx = 0.9f, dz = 0;
        if (s.x > 14) dx = -0.9f, dz = 0;
        const float h = towards(at(s.x + dx, s.z + dz), s);
        if (!stand(s.x + dx, s.z + dz, h) ||
            !jump(0.3f, 1.0f, 0.6f, 0.8f))
            return false;
    }
    if (counter("popActual") < counter("popMax"))
        return fail("balloons " + std::to_string(counter("popActual")));
    return true;
}

bool GardenPlayer::fill_the_pool() {
    const glm::vec3 pool = where("Pool/PoolWater");
    for (const std::string& b : targets("find Ball_Pool_")) {
        const glm::vec3 s = where(b);
        const float h = towards(s, pool);
        const float r = h * kPi / 180.0f;
        // Behind the ball, facing the water: run it in.
        if (!stand(s.x - 0.75f * std::sin(r), s.z - 0.75f * std::cos(r), h) || !walk(1.6f))
            return false;
    }
    if (counter("ballPoolActual") < counter("ballPoolMax")) {
        std::string left;
        for (const std::string& b : targets("tagged Ball"))
            left += " " + b + " " + get(b + ".position").dump();
        return fail("pool balls " + std::to_string(counter("ballPoolActual")) + "; left:" + left);
    }
    return true;
}

bool GardenPlayer::slide_the_balls() {
    struct Slide {
        const char* group;  // the slide's object
        const char* top;    // its top's trigger
    };
    const Slide slides[] = {{"Slides/Slide_Zluta", "Zluta_skluzavka"},
                            {"Slides/Slide_Oranzova", "Oranzova_skluzavka"},
                            {"Slides/Slide_Modra", "Modra_skluzavka"},
                            {"Slides/Slide_Zelena", "Zelena_skluzavka"}};
    for (const Slide& s : slides) {
        const glm::vec3 foot = where(s.group);
        const glm::vec3 top = where(std::string(s.group) + "/" + s.top);
        const float h = towards(foot, top);
        const float r = h * kPi / 180.0f;
        // A few steps before the ramp, facing anywhere but up it: the stick turns the pet.
        if (!stand(foot.x - 1.2f * std::sin(r), foot.z - 1.2f * std::cos(r), h + 120.0f) ||
            !turn_to_heading(h) || !ok("input axis Vertical 1"))
            return false;
        // Up the ramp, the ball ahead, until the slide takes the pet: then let go of the stick
        // and ride it to the end.
        if (!wait_for([&] { return flag("skluzavka"); }, 0.1f, 80))
            return fail(std::string("no slide at ") + s.top);
        if (!ok("input axis Vertical 0\nrun 5")) return false;
    }
    if (counter("ballActual") < counter("ballMax"))
        return fail("slide balls " + std::to_string(counter("ballActual")));
    return true;
}

bool GardenPlayer::bounce() {
    for (const std::string& pad : targets("find Trampoline_")) {
        const glm::vec3 s = where(pad);
        if (!stand(s.x, s.z - 1.6f, 0) || !walk(1.0f) || !ok("run 4.5")) return false;
        if (counter("trampolineActual") >= counter("trampolineMax")) break;
    }
    if (counter("trampolineActual") < counter("trampolineMax"))
        return fail("trampoline jumps " + std::to_string(counter("trampolineActual")));
    return true;
}

bool GardenPlayer::ride_the_carousel() {
    for (const std::string& seat : targets("find Seat_")) {
        const glm::vec3 s = where(seat);
        // Onto the seat as it comes round, then off again with a jump.
        if (!ok("teleport #Player " + seat +
                "\nrun 2\ninput key space down\nframes 2\ninput key space up\nrun 1.5"))
            return false;
        if (!stand(s.x, s.z - 3.0f, 0)) return false;  // well clear, for the next seat
        if (counter("rideActual") >= counter("rideMax")) break;
    }
    if (counter("rideActual") < counter("rideMax"))
        return fail("carousel rides " + std::to_string(counter("rideActual")));
    return true;
}

bool GardenPlayer::play_loaded() {
    return ok("run 0.5") && eat_everything() && pop_balloons() && fill_the_pool() &&
           slide_the_balls() && bounce() && ride_the_carousel() && ok("run 0.5");
}

}  // namespace play
