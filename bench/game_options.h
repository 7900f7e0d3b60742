// The engine options the game's benchmarks start from: the game's types registered, the log
// kept quiet, the profile in memory and the repository's scene folder.
#pragma once

#include "engine/core/log.h"
#include "engine/engine.h"
#include "game/register_types.h"

namespace bench {

inline engine::EngineOptions game_options() {
    engine::Log::set_echo(false);
    engine::register_engine_types();
    game::register_types();
    engine::EngineOptions o;
    o.memory_profile = true;
    o.data_dir = BH_DATA_DIR;
    return o;
}

}  // namespace bench
