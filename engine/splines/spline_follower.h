// SplineFollower: moves its object along a spline at a steady pace by arc length, looping,
// going back and forth or stopping at the end, facing the way it goes; optionally standing on
// the ground found below the path. Disabled, it stays where it is.
#pragma once

#include <string>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {

class Spline;

class SplineFollower : public Component {
  public:
    enum class Mode { Loop, PingPong, Once };

    // ---- Configuration (scene fields) -------------------------------------------------------
    ObjectRef spline;          // the object carrying the Spline
    float speed = 1.0f;        // m/s along the curve
    float distance = 0.0f;     // where along it the object is (m); set it to start elsewhere
    bool face_tangent = true;  // turn the object's forward (+z) along the way it goes
    // Stand on the first solid level geometry below the path (within `ground_probe` above and
    // below it), `ground_offset` higher; no ground found: the path's own height.
    bool follow_ground = false;
    float ground_offset = 0.0f;
    float ground_probe = 2.0f;

    std::string mode() const;  // "loop", "ping_pong" or "once"
    bool set_mode(std::string name, std::string& error);

    // ---- State -------------------------------------------------------------------------------
    bool forward_now() const { return direction_ > 0; }  // false on a ping-pong's way back
    bool finished() const { return finished_; }           // a "once" run reached its end
    Spline* spline_component() const;
    Object* spline_object() const { return spline.get(); }

    // Puts the object where `distance` says, without advancing.
    void place();

    void start() override;
    void update() override;

    static void bind(ClassBinder<SplineFollower>& b);

  private:
    bool check_fields(std::string& field, std::string& error) const;

    Mode mode_ = Mode::Loop;
    float direction_ = 1.0f;
    bool finished_ = false;
    bool warned_ = false;
};

}  // namespace engine
