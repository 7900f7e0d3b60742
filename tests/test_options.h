// What tests share about the engine: the settings they run with (an in-memory profile over a
// data folder, the game's own scenes unless told otherwise), and finding objects hidden or not.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"

namespace testkit {

inline engine::EngineOptions engine_options(const std::filesystem::path& data_dir = BH_DATA_DIR,
                                            uint64_t seed = 0x5eed) {
    engine::EngineOptions o;
    o.memory_profile = true;
    o.data_dir = data_dir;
    o.seed = seed;
    return o;
}

// An object by its path from a root, inactive ones too (the world's own find sees only
// active objects); nullptr when there is none.
inline engine::Object* object_at(const engine::World& w, std::string_view path) {
    const std::string_view first = path.substr(0, path.find('/'));
    const std::string_view rest = path.substr(std::min(path.size(), first.size() + 1));
    for (engine::Object* r : w.roots())
        if (r->name() == first) return rest.empty() ? r : r->find_child(rest);
    return nullptr;
}

}  // namespace testkit
