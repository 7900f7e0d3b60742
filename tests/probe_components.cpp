// Bindings of the test components.
#include "probe_components.h"

namespace probe {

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

void register_probe_types() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& db = engine::ClassDb::global();
    db.add<Probe>("Probe");
    db.add<Ticker>("Ticker");
}

}  // namespace probe
