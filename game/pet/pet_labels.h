// PetLabels: the level's label sets in the ten languages and their switching; position 12 of
// the default set is the end screen's reward line.
#pragma once

#include <string>
#include <vector>

#include "engine/core/refs.h"

namespace engine {
class Label;
}

namespace game {

class kockaskript;

class PetLabels {
  public:
    explicit PetLabels(kockaskript& pet) : pet_(pet) {}

    // One set per language, position k the same piece of interface.
    std::vector<engine::CompRef<engine::Label>> labelyENG, labelyRU, labelyESP, labelyBRA,
        labelyTUR, labelyPOL, labelyITA, labelyGER, labelyIND, labelyFRA;

    void nastavitJazyky();  // shows the set of lang, hides the nine others
    // labelyENG 12, or nullptr when the scene has none.
    engine::Label* reward_line() const;

  private:
    kockaskript& pet_;
};

}  // namespace game
