// Parsing and applying the runner's physics commands.
#include "app/runner/physics_commands.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/runner/command_text.h"
#include "engine/core/object.h"
#include "engine/physics/physics_world.h"

namespace runner {

namespace {

constexpr const char* kUsage = "usage: teleport TARGET DEST [dx dy dz] (DEST: a target or x y z)";

// Three numbers from `w[first]` on, or false.
bool vec3(const std::vector<std::string_view>& w, std::size_t first, glm::vec3& out) {
    if (w.size() < first + 3) return false;
    for (int k = 0; k < 3; ++k)
        if (!parse_float(w[first + std::size_t(k)], out[k])) return false;
    return true;
}

bool cmd_teleport(const CommandCall& call, std::string_view args, std::string& error) {
    const std::vector<std::string_view> w = words(args);
    if (w.size() < 2) return error = kUsage, false;
    engine::Object* target = call.targets().object_at(w[0], error);
    if (!target) return error = "teleport: " + error, false;
    glm::vec3 dest;
    std::size_t next;
    // Three numbers are tried before a target, and `next` marks the first word after DEST in
    // either form: 4 after `x y z`, 2 after a target.
    if (vec3(w, 1, dest)) {
        next = 4;
    } else {
        float ignored;
        // In `teleport a 1 2` the `1` starts an incomplete point, so the line gets the usage text
        // and no object is looked up under `1`.
        if (parse_float(w[1], ignored))
            return error = kUsage, false;  // a point needs three numbers
        engine::Object* at = call.targets().object_at(w[1], error);
        if (!at) return error = "teleport: " + error, false;
        dest = at->position();
        next = 2;
    }
    glm::vec3 offset(0.0f);
    // Either nothing or exactly three numbers may follow DEST. `teleport a b 0 1 0` has five words
    // and `next` is 2, so the offset is (0, 1, 0); with no words left it stays zero.
    if (w.size() != next && !(w.size() == next + 3 && vec3(w, next, offset)))
        return error = kUsage, false;
    call.engine().physics().teleport(*target, dest + offset);
    return true;
}

}  // namespace

void add_physics_commands(CommandTable& table) {
    table.add({"teleport", "teleport TARGET DEST [dx dy dz]",
               "move the body carrying TARGET so it stands at DEST (a target or x y z), plus the "
               "offset",
               cmd_teleport});
}

}  // namespace runner
