// GetMemory: the memory probe. At start it reads the device's memory and stores it under
// "ram", from which the menu's quality setting picks a texture limit.
#pragma once

#include "engine/core/class_db.h"
#include "engine/core/component.h"

namespace game {

class GetMemory : public engine::Component {
  public:
    int memory = 0;  // megabytes, set at start

    void start() override;

    static void bind(engine::ClassBinder<GetMemory>& b) { b.field("memory", &GetMemory::memory); }
};

}  // namespace game
