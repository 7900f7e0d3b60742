// Parsing and applying the runner's physics commands.
#include "app/runner/physics_commands.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

namespace {

constexpr const char* kUsage = "usage: teleport TARGET DEST [dx dy dz] (DEST: a target or x y z)";

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (true) {
        at = s.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos) break;
        std::size_t end = s.find_first_of(" \t\r", at);
        out.push_back(s.substr(at, end == std::string_view::npos ? end : end - at));
        if (end == std::string_view::npos) break;
        at = end;
    }
    return out;
}

bool number(std::string_view w, float& out) {
    if (!w.empty() && w.front() == '+') w.remove_prefix(1);
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    return ec == std::errc() && end == w.data() + w.size() && std::isfinite(out);
}

// Three numbers from `w[first]` on, or false.
bool vec3(const std::vector<std::string_view>& w, std::size_t first, glm::vec3& out) {
    if (w.size() < first + 3) return false;
    for (int k = 0; k < 3; ++k)
        if (!number(w[first + std::size_t(k)], out[k])) return false;
    return true;
}

bool cmd_teleport(const ScriptRunner& runner, engine::Engine& engine, std::string_view args,
                  std::string& error) {
    const std::vector<std::string_view> w = words(args);
    if (w.size() < 2) return error = kUsage, false;
    engine::Object* target = runner.object_at(w[0], error);
    if (!target) return error = "teleport: " + error, false;
    glm::vec3 dest;
    std::size_t next;
    if (vec3(w, 1, dest)) {
        next = 4;
    } else {
        float ignored;
        if (number(w[1], ignored)) return error = kUsage, false;  // a point needs three numbers
        engine::Object* at = runner.object_at(w[1], error);
        if (!at) return error = "teleport: " + error, false;
        dest = at->position();
        next = 2;
    }
    glm::vec3 offset(0.0f);
    if (w.size() != next && !(w.size() == next + 3 && vec3(w, next, offset)))
        return error = kUsage, false;
    engine.physics().teleport(*target, dest + offset);
    return true;
}

}  // namespace

void add_physics_commands(ScriptRunner& runner, engine::Engine& engine) {
    runner.add_command("teleport", [&runner, &engine](std::string_view args, std::string& error) {
        return cmd_teleport(runner, engine, args, error);
    });
}

}  // namespace runner
