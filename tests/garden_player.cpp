// The garden played step by step; every place comes from the scene itself (positions of the
// balls, balloons, seats), so a rearranged garden is still played the same way.
#include "garden_player.h"

#include <cmath>
#include <vector>

namespace play {

using nlohmann::json;

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kTurnRate = 90.0f;  // degrees a second at full stick (the level's joystick)

std::string num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
float wrap(float deg) {  // to -180..180
    deg = std::fmod(deg, 360.0f);
    if (deg > 180.0f) deg -= 360.0f;
    if (deg < -180.0f) deg += 360.0f;
    return deg;
}
// Heading from `from` towards `to`, degrees about up, 0 along +z.
float towards(float fx, float fz, float tx, float tz) {
    return std::atan2(tx - fx, tz - fz) * 180.0f / kPi;
}
}  // namespace

GardenPlayer::Spot GardenPlayer::where(const std::string& target) {
    const json p = io_.get(target + ".position");
    if (!p.is_array()) return {0, 0};
    return {p[0].get<float>(), p[2].get<float>()};
}

float GardenPlayer::heading() {
    const json q = io_.get("Pet.rotation");  // x, y, z, w; the body only turns about up
    if (!q.is_array()) return 0;
    float h = 2.0f * std::atan2(q[1].get<float>(), q[3].get<float>()) * 180.0f / kPi;
    return std::fmod(h + 720.0f, 360.0f);
}

int GardenPlayer::counter(const std::string& name) {
    const json v = io_.get("#Player.kockaskript." + name);
    return v.is_number() ? v.get<int>() : -1;
}

bool GardenPlayer::stand(float x, float z, float h) {
    return io_.ok("teleport #Player " + num(x) + " 0.05 " + num(z) + "\nset Pet.rotation [0, " +
                  num(h) + ", 0]\nrun 0.3");
}

bool GardenPlayer::turn_to(float target) {
    const float delta = wrap(target - heading());
    const float seconds = std::fabs(delta) / kTurnRate;
    if (seconds < 0.02f) return true;
    return io_.ok(std::string("input axis Horizontal ") + (delta > 0 ? "1" : "-1") + "\nrun " +
                  num(seconds) + "\ninput axis Horizontal 0\nframes 1");
}

bool GardenPlayer::walk(float seconds) {
    return io_.ok("input axis Vertical 1\nrun " + num(seconds) +
                  "\ninput axis Vertical 0\nrun 0.3");
}

bool GardenPlayer::eat_everything() {
    const int max = counter("foodMax");
    for (int round = 0; counter("food") < max && round < 3; ++round)
        for (const std::string& f : io_.targets("tagged meal")) {
            if (io_.get(f + ".tag") != "meal") continue;  // eaten on the way to another
            const Spot s = where(f);
            // From the south, the way the lawn is open; a step and a half short of it.
            if (!stand(s.x, s.z - 0.9f, 0) || !walk(0.6f)) return false;
            // Nudged aside rather than reached (the pet's chest meets it before its nose):
            // step right onto it.
            if (io_.get(f + ".tag") == "meal" && !io_.ok("teleport #Player " + f + "\nrun 0.3"))
                return false;
        }
    if (counter("food") < max) {
        std::string left;
        for (const std::string& f : io_.targets("tagged meal"))
            left += " " + f + " " + io_.get(f + ".position").dump();
        return fail("food " + std::to_string(counter("food")) + " of " + std::to_string(max) +
                    "; left:" + left);
    }
    return true;
}

bool GardenPlayer::pop_balloons() {
    for (const std::string& b : io_.targets("find Balloon_")) {
        const Spot s = where(b);
        // Jump at it from the lawn's side, 0.9 m off, so that the body is what the pet meets.
        float dx = 0, dz = -0.9f;
        if (s.x < -14) dx = 0.9f, dz = 0;
        if (s.x > 14) dx = -0.9f, dz = 0;
        const float h = towards(s.x + dx, s.z + dz, s.x, s.z);
        if (!stand(s.x + dx, s.z + dz, h) ||
            !io_.ok("input key space down\nrun 0.3\ninput axis Vertical 1\ninput key space up\n"
                    "run 0.6\ninput axis Vertical 0\nrun 0.8"))
            return false;
    }
    if (counter("popActual") < counter("popMax"))
        return fail("balloons " + std::to_string(counter("popActual")));
    return true;
}

bool GardenPlayer::fill_the_pool() {
    const Spot pool = where("Pool/PoolWater");
    for (const std::string& b : io_.targets("find Ball_Pool_")) {
        const Spot s = where(b);
        const float h = towards(s.x, s.z, pool.x, pool.z);
        const float r = h * kPi / 180.0f;
        // Behind the ball, facing the water: run it in.
        if (!stand(s.x - 0.75f * std::sin(r), s.z - 0.75f * std::cos(r), h) || !walk(1.6f))
            return false;
    }
    if (counter("ballPoolActual") < counter("ballPoolMax")) {
        std::string left;
        for (const std::string& b : io_.targets("tagged Ball"))
            left += " " + b + " " + io_.get(b + ".position").dump();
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
        const Spot foot = where(s.group);
        const Spot top = where(std::string(s.group) + "/" + s.top);
        const float h = towards(foot.x, foot.z, top.x, top.z);
        const float r = h * kPi / 180.0f;
        // A few steps before the ramp, facing anywhere but up it: the stick turns the pet.
        if (!stand(foot.x - 1.2f * std::sin(r), foot.z - 1.2f * std::cos(r), h + 120.0f) ||
            !turn_to(h) || !io_.ok("input axis Vertical 1"))
            return false;
        // Up the ramp, the ball ahead, until the slide takes the pet: then let go of the stick
        // and ride it to the end.
        bool sliding = false;
        for (int i = 0; i < 80 && !sliding; ++i) {
            if (!io_.ok("run 0.1")) return false;
            sliding = io_.get("#Player.kockaskript.skluzavka") == true;
        }
        if (!sliding) return fail(std::string("no slide at ") + s.top);
        if (!io_.ok("input axis Vertical 0\nrun 5")) return false;
    }
    if (counter("ballActual") < counter("ballMax"))
        return fail("slide balls " + std::to_string(counter("ballActual")));
    return true;
}

bool GardenPlayer::bounce() {
    for (const std::string& pad : io_.targets("find Trampoline_")) {
        const Spot s = where(pad);
        if (!stand(s.x, s.z - 1.6f, 0) || !walk(1.0f) || !io_.ok("run 4.5")) return false;
        if (counter("trampolineActual") >= counter("trampolineMax")) break;
    }
    if (counter("trampolineActual") < counter("trampolineMax"))
        return fail("trampoline jumps " + std::to_string(counter("trampolineActual")));
    return true;
}

bool GardenPlayer::ride_the_carousel() {
    for (const std::string& seat : io_.targets("find Seat_")) {
        const Spot s = where(seat);
        // Onto the seat as it comes round, then off again with a jump.
        if (!io_.ok("teleport #Player " + seat +
                    "\nrun 2\ninput key space down\nframes 2\n"
                    "input key space up\nrun 1.5"))
            return false;
        if (!stand(s.x, s.z - 3.0f, 0)) return false;  // well clear, for the next seat
        if (counter("rideActual") >= counter("rideMax")) break;
    }
    if (counter("rideActual") < counter("rideMax"))
        return fail("carousel rides " + std::to_string(counter("rideActual")));
    return true;
}

bool GardenPlayer::play_loaded() {
    return io_.ok("run 0.5") && eat_everything() && pop_balloons() && fill_the_pool() &&
           slide_the_balls() && bounce() && ride_the_carousel() && io_.ok("run 0.5");
}

}  // namespace play
