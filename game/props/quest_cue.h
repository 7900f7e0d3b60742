// QuestCue: the gentle bob over something a quest counts, put away once the thing has counted
// (the pet renames or retags what it has used up, so a changed name or tag is the sign).
#pragma once

#include <string>

#include "engine/core/class_db.h"
#include "engine/core/component.h"

namespace game {

class QuestCue : public engine::Component {
  public:
    void start() override;
    void update() override;

    static void bind(engine::ClassBinder<QuestCue>& b);

  private:
    std::string name_, tag_;  // the parent's when the cue started
    bool watching_ = false;
};

}  // namespace game
