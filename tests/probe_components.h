// Components made for the tests: they record every lifecycle call and bind fields and
// operations of every supported type, so tests can watch the engine from inside.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace probe {

// Every hook call, in order, as "Name:hook" (Name is the object's name).
std::vector<std::string>& journal();

class Probe : public engine::Component {
  public:
    bool flag = false;
    int count = 0;
    float speed = 1.5f;
    std::string label = "probe";
    glm::vec3 offset{0.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Color tint;
    engine::ObjectRef target;
    std::vector<engine::ObjectRef> targets;
    std::vector<int> numbers;
    engine::CompRef<Probe> buddy;
    int updates = 0, fixed_updates = 0, late_updates = 0, guis = 0;
    std::string last_arg;

    void awake() override { note("awake"); }
    void on_enable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { ++updates; }
    void fixed_update() override { ++fixed_updates; }
    void late_update() override { ++late_updates; }
    void on_gui() override { ++guis; }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }

    void bump() { ++count; }
    void add(int n) { count += n; }
    void scale(float f) { speed *= f; }
    void say(std::string s) { last_arg = std::move(s); }
    void aim(engine::ObjectRef o) { target = o; }
    void hide_self() { object().set_active(false); }
    void log_hello() { engine::Log::write("hello from " + object().name()); }

    static void bind(engine::ClassBinder<Probe>& b);

  private:
    void note(const char* hook) { journal().push_back(object().name() + ":" + hook); }
};

// A component with an every-frame operation and nothing else (benchmarks use it too).
class Ticker : public engine::Component {
  public:
    int ticks = 0;
    void update() override { ++ticks; }
    static void bind(engine::ClassBinder<Ticker>& b) { b.field("ticks", &Ticker::ticks); }
};

// Hears every contact of its object: enters and exits in order as "trigger enter Name" or
// "collision exit Name", stays counted per kind and name, and the latest collision enter.
class ContactLog : public engine::Component {
  public:
    std::vector<std::string> events;
    std::map<std::string, int> stays;      // "trigger Name" / "collision Name" -> stays heard
    float impact = -1.0f;                  // impact speed of the latest collision enter (m/s)
    std::map<std::string, float> hardest;  // Name -> highest impact speed of its enters
    glm::vec3 impact_point{0.0f};

    void on_trigger_enter(engine::Object& o) override { note("trigger enter ", o); }
    void on_trigger_stay(engine::Object& o) override { ++stays["trigger " + o.name()]; }
    void on_trigger_exit(engine::Object& o) override { note("trigger exit ", o); }
    void on_collision_enter(const engine::Collision& c) override;
    void on_collision_stay(const engine::Collision& c) override;
    void on_collision_exit(const engine::Collision& c) override;
    // Enters and exits heard from objects whose names start with `prefix`.
    std::vector<std::string> about(std::string_view prefix) const;
    void clear() {
        events.clear();
        stays.clear();
    }

    static void bind(engine::ClassBinder<ContactLog>& b);

  private:
    void note(const char* what, const engine::Object& o) { events.push_back(what + o.name()); }
};

// Registers the probe classes once per process.
void register_probe_types();

}  // namespace probe
