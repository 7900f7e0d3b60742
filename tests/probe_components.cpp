// Bindings of the test components.
#include "probe_components.h"

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/core/object.h"

namespace probe {

// The list is built on the first call and lives until the process ends, so entries from one test
// are still there for the next unless the caller empties it through the returned reference.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

void Probe::bind(engine::ClassBinder<Probe>& b) {
    b.field("flag", &Probe::flag)
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("label", &Probe::label)
        .field("offset", &Probe::offset)
        .field("turn", &Probe::turn)
        .field("tint", &Probe::tint)
        .field("target", &Probe::target)
        .field("targets", &Probe::targets)
        .field("numbers", &Probe::numbers)
        .field("buddy", &Probe::buddy)
        .field("updates", &Probe::updates)
        .field("fixed_updates", &Probe::fixed_updates)
        .field("late_updates", &Probe::late_updates)
        .field("last_arg", &Probe::last_arg);
    b.method("bump", &Probe::bump)
        .method("add", &Probe::add)
        .method("scale", &Probe::scale)
        .method("say", &Probe::say)
        .method("aim", &Probe::aim)
        .method("hide_self", &Probe::hide_self)
        .method("log_hello", &Probe::log_hello);
}

// A contact whose other object is null is logged under the name "?", so about("?") can still find
// it.
void ContactLog::on_collision_enter(const engine::Collision& c) {
    engine::Object* o = c.other_object();
    events.push_back("collision enter " + (o ? o->name() : std::string("?")));
    impact = c.impact_speed();
    // A new name starts at 0, so impacts of 2, 5 and 3 leave 5 here while impact holds the latest,
    // 3.
    float& by = hardest[o ? o->name() : std::string("?")];
    by = std::max(by, impact);
    impact_point = c.point;
}

void ContactLog::on_collision_stay(const engine::Collision& c) {
    engine::Object* o = c.other_object();
    ++stays["collision " + (o ? o->name() : std::string("?"))];
}

void ContactLog::on_collision_exit(const engine::Collision& c) {
    engine::Object* o = c.other_object();
    events.push_back("collision exit " + (o ? o->name() : std::string("?")));
}

std::vector<std::string> ContactLog::about(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const std::string& e : events) {
        std::string_view name = e;
        // Drops the two leading words: in "collision enter Red Ball" the second space is at index
        // 15, so 16 characters go and "Red Ball" remains. Event texts must keep exactly two words
        // before the name.
        name.remove_prefix(name.find(' ', name.find(' ') + 1) + 1);
        // An empty prefix matches every event.
        if (name.starts_with(prefix)) out.push_back(e);
    }
    return out;
}

void ContactLog::bind(engine::ClassBinder<ContactLog>& b) {
    b.field("events", &ContactLog::events).field("impact", &ContactLog::impact);
    b.method("clear", &ContactLog::clear);
}

void register_probe_types() {
    // Repeat calls return before reaching the ClassDb, so several tests can each call this.
    static bool done = false;
    if (done) return;
    done = true;
    auto& db = engine::ClassDb::global();
    db.add<Probe>("Probe");
    db.add<Ticker>("Ticker");
    db.add<ContactLog>("ContactLog");
}

}  // namespace probe
