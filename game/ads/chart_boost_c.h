// ChartBoostC: the component on the third ad network's scene object (tag "chartboost"). The
// level's rewarded request reaches the network through it; it does nothing at start.
#pragma once

#include "engine/core/class_db.h"
#include "engine/core/component.h"

namespace game {

class ChartBoostC : public engine::Component {
  public:
    static constexpr const char* kNetwork = "chartboost";

    void reklamaChar() {}  // kept for the scenes' controls: the network has no such ad here
    // Asks the network for a rewarded video; watched to its end, the scene is paid.
    void reward();

    static void bind(engine::ClassBinder<ChartBoostC>& b);
};

}  // namespace game
