// The post keeper's checks every 0.2 s and its 15 s give-up on seeking.
#include "game/props/current_position.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mover.h"

namespace game {

namespace {
constexpr float kCheckEvery = 0.2f;
// Seeking this long is given up: the figure is put back at its post to start over.
constexpr float kSeekGiveUp = 15.0f;
}  // namespace

void CurrentPosition::bind(engine::ClassBinder<CurrentPosition>& b) {
    b.field("fsm", &CurrentPosition::fsm)
        .property("pohyb", &CurrentPosition::pohyb_object)
        .method("UpdateInvoke", &CurrentPosition::UpdateInvoke)
        .method("UpdateInvoke2", &CurrentPosition::UpdateInvoke2)
        .method("CurrentPos", &CurrentPosition::CurrentPos);
}

engine::NavMover* CurrentPosition::pohyb() const {
    engine::Object* o = engine::World::resolve(pohyb_);
    return o ? o->get_component<engine::NavMover>() : nullptr;
}

engine::ObjectRef CurrentPosition::pohyb_object() const {
    return pohyb() ? engine::ObjectRef(pohyb_) : engine::ObjectRef();
}

void CurrentPosition::set_agent(bool on) const {
    if (engine::NavMover* m = pohyb()) m->set_agent_enabled(on);
}

void CurrentPosition::start() {
    if (object().get_component<engine::BehaviourMachine>())
        fsm = engine::CompRef<engine::BehaviourMachine>(object().id());
    if (object().get_component<engine::NavMover>()) pohyb_ = object().id();
    set_agent(false);
    invoke_repeating("UpdateInvoke", 0.0f, kCheckEvery);
}

void CurrentPosition::go_home() {
    object().set_local_position(glm::vec3(0.0f));
    object().set_local_rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void CurrentPosition::UpdateInvoke() {
    engine::BehaviourMachine* machine = fsm.get();
    if (!machine) return;
    if (machine->state_name() == "Idle") {
        go_home();
        set_agent(false);
    } else {
        set_agent(true);
    }
    // One give-up call per check while seeking, each 15 s on: the first to find the figure
    // still seeking sends it home.
    if (machine->state_name() == "Seek") invoke("UpdateInvoke2", kSeekGiveUp);
}

void CurrentPosition::UpdateInvoke2() {
    engine::BehaviourMachine* machine = fsm.get();
    if (!machine || machine->state_name() != "Seek") return;
    go_home();
    set_agent(false);
}

void CurrentPosition::CurrentPos() { UpdateInvoke2(); }

}  // namespace game
