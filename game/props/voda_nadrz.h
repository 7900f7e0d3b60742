// vodaNadrz: the machinery of an office printer or a water cooler, run by the pet when it
// finishes wrecking one. A printer (renamed "xx..." by the scratch) smokes for 20 s, takes
// its damaged look and is "tiskarnaKonec" from then on; a cooler sprays for 7 s and loses
// its collider for good.
#pragma once

#include <string>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class vodaNadrz : public engine::Component {
  public:
    engine::ObjectRef partikly;                // the smoke or the spray
    std::string burnMat;                       // the damaged material's name, optional
    engine::CompRef<engine::MeshRenderer> bottle;  // what takes it (the cooler's bottle), optional

    void funkce();  // the pet wrecked it
    void konec();   // the smoke or spray stops

    static void bind(engine::ClassBinder<vodaNadrz>& b);

  private:
    void damaged_look(engine::MeshRenderer* on);
};

}  // namespace game
