// The first house played step by step: carpets and armchairs scratched, mice caught, food
// eaten, and each vase knocked off its furniture by a charged jump from its open side.
#include "house_player.h"

namespace play {

using nlohmann::json;

std::string HousePlayer::xyz(const json& p, float dx, float dy, float dz) {
    std::ostringstream s;
    s << p[0].get<float>() + dx << " " << p[1].get<float>() + dy << " " << p[2].get<float>() + dz;
    return s.str();
}

bool HousePlayer::scratch(const std::string& thing, float dy) {
    if (!ok("teleport #Player " + xyz(get(thing + ".position"), 0, dy, 0) + "\nrun 0.4"))
        return false;
    if (!shown(kScratchButton)) return fail("no scratch button at " + thing);
    return press(kScratchButton);
}

bool HousePlayer::play_loaded() {
    if (!ok("run 0.5")) return false;
    for (const std::string& c : targets("find carpet"))
        if (!scratch(c, 0)) return false;
    // Up onto each armchair: standing on it is touching it.
    for (const std::string& a : targets("find armchair"))
        if (!scratch(a, 1.0f)) return false;
    for (const std::string& m : targets("find GIANT_mouse"))
        if (!ok("teleport #Player " + xyz(get(m + ".position")) + "\nrun 0.4")) return false;
    for (const std::string& f : targets("tagged meal"))
        if (!ok("teleport #Player " + xyz(get(f + ".position")) + "\nrun 0.4")) return false;

    struct Vase {
        const char* name;
        float dx, dz, yaw;  // where the pet stands from it (m), and which way it faces (deg)
    };
    const Vase vases[] = {
        {"Vase_1", 0.9f, 0, -90}, {"Vase_2", 0.9f, 0, -90}, {"Vase_3", 0.9f, 0, -90},
        {"Vase_4", 0, -0.9f, 0},  {"Vase_5", 0, 0.9f, 180}, {"Vase_6", -0.9f, 0, 90},
    };
    for (const Vase& v : vases) {
        auto found = targets(std::string("find ") + v.name);
        if (found.size() != 1) return fail(std::string("no ") + v.name);
        const json p = get(found[0] + ".position");
        if (!ok("teleport #Player " + xyz(p, v.dx, -p[1].get<float>(), v.dz) +
                "\nset Pet.rotation [0, " + std::to_string(v.yaw) + ", 0]\nrun 0.2") ||
            !jump(0.4f, 1.0f, 1.2f, 2.0f))
            return false;
        if (!targets(std::string("find ") + v.name).empty())
            return fail(std::string(v.name) + " still stands");
    }
    return ok("run 0.5");
}

}  // namespace play
