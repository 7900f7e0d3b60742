// The engine settings tests run with: an in-memory profile over a data folder (the game's own
// scenes unless told otherwise), so no test touches the player's profile.
#pragma once

#include <cstdint>
#include <filesystem>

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

}  // namespace testkit
