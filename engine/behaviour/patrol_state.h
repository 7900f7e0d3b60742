// PatrolState ("patrol"): the figure walks the route given by a transform's children, in
// order, starting over from the first after the last (`loop=false`: it stays at the last).
// Leaving and entering again goes on towards the point it was heading for.
#pragma once

#include <string>
#include <string_view>

#include "engine/behaviour/behaviour_state.h"
#include "engine/core/handle.h"

namespace engine {

class Object;

class PatrolState : public BehaviourState {
  public:
    void enter(BehaviourMachine& machine) override;
    void update(BehaviourMachine& machine, float seconds) override;
    bool set_option(std::string_view key, std::string_view value, std::string& error) override;

    // The route's root: its children are the points (nullptr: no route, the figure stands).
    void set_route(const Object* route);
    Object* route() const;
    // Which of the route's points it walks to now.
    int point() const { return point_; }

  private:
    void head(BehaviourMachine& machine);

    ObjectId route_;
    int point_ = 0;
    bool loop_ = true;
    float replan_ = 0.5f;
    float speed_ = 0.0f;  // 0: the walker's own
    float since_plan_ = 0.0f;
};

}  // namespace engine
