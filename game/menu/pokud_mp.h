// PokudMp: an object of a level that only single-player shows; in a room it hides itself when
// the level starts.
#pragma once

#include "engine/core/class_db.h"
#include "engine/core/component.h"

namespace game {

class PokudMp : public engine::Component {
  public:
    void start() override;
};

}  // namespace game
