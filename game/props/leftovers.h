// Leftovers: what eating does to a dish. Crumbs pop out over the edge and the food shrinks
// to what is left of it in a short squash, so a counted mess can be seen. Added to a dish the
// first time it is eaten (or set in the scene to choose its crumbs); it reacts once.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class MeshRenderer;
class Object;
}  // namespace engine

namespace game {

class Leftovers : public engine::Component {
  public:
    std::string crumbs = "food_crumbs";  // template of the crumbs, pieces with bodies
    float shrinkTo = 0.55f;              // what is left of the dish, as a share of its size
    float shrinkSeconds = 0.45f;         // s the squash takes
    float crumbSeconds = 4.0f;           // s the crumbs lie about before they are gone
    float popSpeed = 1.6f;               // m/s the crumbs jump out at
    bool eaten = false;

    // `food` was just eaten: its leftovers (the component, added when the scene set none)
    // start now.
    static void eat(engine::Object& food);

    void snist();  // crumbs out and the squash begins; once
    void update() override;

    static void bind(engine::ClassBinder<Leftovers>& b);

  private:
    void spill_crumbs();
    void scale_to(float k);

    double started_ = -1.0;  // game time of the bite, < 0 before
    // What is drawn, as it was: the dish's own renderers (their shape's offset and scale)
    // and the parts below it (their place and scale), all shrunk about the dish's origin.
    struct Part {
        engine::ObjectId object;
        glm::vec3 position, scale;
    };
    struct Shape {
        engine::ComponentId renderer;
        glm::vec3 offset, scale;
    };
    std::vector<Part> parts_;
    std::vector<Shape> shapes_;
};

}  // namespace game
