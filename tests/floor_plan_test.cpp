// The houses' floor plans, read back from the generated scenes (each room's floor under
// "Floors"): no two houses share one, whatever the turn, mirror or place of the plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {
using nlohmann::json;

struct Rect {
    long x0, x1, z0, z1, y;  // decimetres
    auto operator<=>(const Rect&) const = default;
};
using Plan = std::vector<Rect>;

long dm(float v) { return std::lround(v * 10.0f); }

void add_floor(const json& c, Plan& out) {
    if (c.value("name", "").rfind("Floor_", 0) != 0) return;
    const json& p = c["position"];
    const json& s = c["scale"];
    const float x = p[0], z = p[2], w = s[0], d = s[2];
    out.push_back({dm(x - w / 2), dm(x + w / 2), dm(z - d / 2), dm(z + d / 2),
                   dm(float(p[1]) + 0.01f)});
}

// The rooms of a scene: every "Floor_" box at the top or under the group "Floors".
Plan rooms_of(const json& scene) {
    Plan out;
    for (const json& o : scene["objects"]) {
        add_floor(o, out);
        if (o.value("name", "") == "Floors")
            for (const json& c : o["children"])
                add_floor(c, out);
    }
    return out;
}

// The plan in a form shared by its turns and mirrors: the least of its eight, each moved to
// start at the origin, rooms in order.
Plan canonical(const Plan& plan) {
    Plan best;
    for (int t = 0; t < 8; ++t) {
        Plan p;
        for (const Rect& r : plan) {
            long x0 = r.x0, x1 = r.x1, z0 = r.z0, z1 = r.z1;
            if (t & 1) std::swap(x0, z0), std::swap(x1, z1);
            if (t & 2) x0 = -x0, x1 = -x1, std::swap(x0, x1);
            if (t & 4) z0 = -z0, z1 = -z1, std::swap(z0, z1);
            p.push_back({x0, x1, z0, z1, r.y});
        }
        long mx = p[0].x0, mz = p[0].z0;
        for (const Rect& r : p) mx = std::min(mx, r.x0), mz = std::min(mz, r.z0);
        for (Rect& r : p) r.x0 -= mx, r.x1 -= mx, r.z0 -= mz, r.z1 -= mz;
        std::sort(p.begin(), p.end());
        if (best.empty() || p < best) best = p;
    }
    return best;
}

TEST(FloorPlans, NoTwoHousesShareAPlan) {
    std::ifstream in(std::string(BH_DATA_DIR) + "/catalogue.json");
    const json catalogue = json::parse(in);
    std::map<Plan, std::string> seen;
    int houses = 0;
    for (const auto& [scene, file] : catalogue["scenes"].items()) {
        std::ifstream f(std::string(BH_DATA_DIR) + "/" + file.get<std::string>());
        const Plan rooms = rooms_of(json::parse(f));
        if (rooms.size() < 2) continue;  // not a house of rooms
        ++houses;
        const auto [it, fresh] = seen.emplace(canonical(rooms), scene);
        EXPECT_TRUE(fresh) << scene << " has the floor plan of " << it->second;
    }
    EXPECT_GE(houses, 6);
}

TEST(FloorPlans, ATurnedOrMirroredPlanIsTheSamePlan) {
    const Plan l = {{0, 50, 0, 40, 0}, {50, 80, 0, 40, 0}, {0, 80, 40, 90, 12}};
    Plan turned, mirrored, moved, other = l;
    for (const Rect& r : l) {
        turned.push_back({r.z0, r.z1, -r.x1, -r.x0, r.y});
        mirrored.push_back({-r.x1, -r.x0, r.z0, r.z1, r.y});
        moved.push_back({r.x0 + 30, r.x1 + 30, r.z0 - 70, r.z1 - 70, r.y});
    }
    other[2].y = 0;  // the same rooms on one floor are another house
    EXPECT_EQ(canonical(turned), canonical(l));
    EXPECT_EQ(canonical(mirrored), canonical(l));
    EXPECT_EQ(canonical(moved), canonical(l));
    EXPECT_NE(canonical(other), canonical(l));
}

}  // namespace
