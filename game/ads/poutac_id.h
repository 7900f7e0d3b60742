// poutacID: the package identifier of the game a banner advertises, kept on the banner
// itself so the scene shows which banner stands for which game.
#pragma once

#include <string>

#include "engine/core/class_db.h"
#include "engine/core/component.h"

namespace game {

class poutacID : public engine::Component {
  public:
    std::string ID_hry;

    static void bind(engine::ClassBinder<poutacID>& b) { b.field("ID_hry", &poutacID::ID_hry); }
};

}  // namespace game
