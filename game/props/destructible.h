// Destructible: a vase, a garden gnome or another breakable item. A hard hit swaps it for a
// pre-broken copy whose shards fly apart, credits the pet that broke it, and lets the copy
// vanish a while later.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {
class Rigidbody;
}

namespace game {

class kockaskript;

class Destructible : public engine::Component {
  public:
    std::string fracturedPrefab;            // template of the broken copy, shards with bodies
    engine::CompRef<kockaskript> kocka;     // the pet to credit
    float removeShards = 30.0f;             // s until the broken copy goes
    std::vector<std::string> breakSound;    // clip names, one drawn per break
    bool frac = false;                      // already broken
    bool Vaza = false;                      // a vase: counts for the vase quest
    bool ukol = false;                      // already counted as food mess
    engine::CompRef<engine::Rigidbody> rb;  // the item's own body, taken a second in
    glm::vec3 dir{0.0f};                    // m/s, relative velocity of the last hard hit
    bool trpaslik = false;                  // a gnome: any touch by the pet shatters it

    void awake() override;
    void on_trigger_enter(engine::Object& other) override;
    void on_collision_enter(const engine::Collision& c) override;

    void nacteni();   // takes the pet and the body once the level has settled
    void Fracture();  // breaks the item, once, when the pet to credit is known

    static void bind(engine::ClassBinder<Destructible>& b);

  private:
    void take_pet_in_room(engine::Object& other);
    void shatter_gnome();
    // The broken copy at the item's pose, pushed apart, with its timed clean-up.
    engine::Object* spawn_copy(glm::vec3 position, glm::quat rotation);
    void pose(glm::vec3& position, glm::quat& rotation) const;
};

}  // namespace game
