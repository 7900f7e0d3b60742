// NamedEngine: one engine a runner script drives, under the name `on NAME` picks it by, with
// what the runner keeps for it (its targets and how far its `log` has read).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "app/runner/targets.h"
#include "engine/engine.h"

namespace runner {

class RoomSession;

struct NamedEngine {
    NamedEngine(std::string name, engine::Engine& engine, std::unique_ptr<engine::Engine> owned,
                std::size_t log_cursor)
        : name(std::move(name)),
          engine(engine),
          owned(std::move(owned)),
          targets(engine),
          log_cursor(log_cursor) {}

    std::string name;
    engine::Engine& engine;
    std::unique_ptr<engine::Engine> owned;  // null for the engine the runner was given
    Targets targets;
    std::size_t log_cursor;
    // Its seat in the room service, made by its first `rooms` line; goes before the engine.
    std::shared_ptr<RoomSession> rooms;
};

}  // namespace runner
