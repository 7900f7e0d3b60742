// MaterialChange: switches its object's renderer between two named materials of the scene,
// the custom look and a cheap unlit one, from buttons or animation events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/component.h"

namespace game {

class MaterialChange : public engine::Component {
  public:
    std::vector<std::string> mats;  // material names: 0 the custom one, 1 the unlit one
    int32_t index = 0;              // what the operation "start" picks

    void start_material() { choose(index); }
    void custom() { choose(0); }
    void unlit() { choose(1); }

    static void bind(engine::ClassBinder<MaterialChange>& b);

  private:
    void choose(int32_t i);
};

}  // namespace game
