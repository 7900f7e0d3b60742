// BurnEffect: something a candle scorches, a tablecloth say. Each time a candle (tagged
// "svicka") comes into it, it takes the scorched look 3 seconds later.
#pragma once

#include <string>

#include "engine/core/class_db.h"
#include "engine/core/component.h"

namespace game {

class BurnEffect : public engine::Component {
  public:
    std::string burnMat;  // the scorched material's name

    void BurnEffectevent();  // the scorch shows

    void on_trigger_enter(engine::Object& other) override;

    static void bind(engine::ClassBinder<BurnEffect>& b);
};

}  // namespace game
