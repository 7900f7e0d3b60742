// The first house played step by step: carpets and armchairs scratched, mice caught, food
// eaten, and each vase knocked off its furniture by a charged jump from its open side.
#include "house_player.h"

namespace play {

using nlohmann::json;

bool HousePlayer::ok(const std::string& script, std::vector<std::string>* printed) {
    out_.str("");
    err_.str("");
    std::istringstream in(script);
    if (runner_.run(in) != 0) return fail(err_.str() + " in: " + script);
    if (printed) {
        printed->clear();
        std::istringstream lines(out_.str());
        for (std::string l; std::getline(lines, l);)
            printed->push_back(l);
    }
    return true;
}

json HousePlayer::get(const std::string& target) {
    std::vector<std::string> lines;
    if (!ok("get " + target, &lines) || lines.empty()) return json();
    return json::parse(lines[0]);
}

std::vector<std::string> HousePlayer::targets(const std::string& query) {
    std::vector<std::string> lines;
    if (!ok(query, &lines) || lines.empty()) return {};
    return json::parse(lines[0]).get<std::vector<std::string>>();
}

std::string HousePlayer::xyz(const json& p, float dx, float dy, float dz) {
    std::ostringstream s;
    s << p[0].get<float>() + dx << " " << p[1].get<float>() + dy << " " << p[2].get<float>() + dz;
    return s.str();
}

bool HousePlayer::scratch(const std::string& thing, float dy) {
    if (!ok("teleport #Player " + xyz(get(thing + ".position"), 0, dy, 0) + "\nrun 0.4"))
        return false;
    std::vector<std::string> shown;
    if (!ok("shown UIRoot/Controls/ScratchButton", &shown) || shown.empty() || shown[0] != "true")
        return fail("no scratch button at " + thing);
    return ok("click UIRoot/Controls/ScratchButton\nrun 5.5");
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
                "\nset Pet.rotation [0, " + std::to_string(v.yaw) +
                ", 0]\nrun 0.2\ninput key space down\nrun 0.4\ninput axis Vertical 1\n"
                "input key space up\nrun 1.2\ninput axis Vertical 0\nrun 2"))
            return false;
        if (!targets(std::string("find ") + v.name).empty())
            return fail(std::string(v.name) + " still stands");
    }
    return ok("run 0.5");
}

}  // namespace play
