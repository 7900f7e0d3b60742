// The trigger base: its tags and the tagged-object finder.
#include "engine/behaviour/behaviour_trigger.h"

#include "engine/behaviour/behaviour_machine.h"
#include "engine/behaviour/behaviour_option.h"

namespace engine {

// Keeps the tag list that trigger kinds share and hands it to the machine's search. Kinds try
// their own keys first and forward the rest, so a key nobody takes is refused here, under the
// kind's own default_name().
bool BehaviourTrigger::set_option(std::string_view key, std::string_view value,
                                  std::string& error) {
    if (key == "tags" || key == "tag") return behaviour_option::names(key, value, tags_, error);
    return behaviour_option::unknown("trigger \"" + default_name() + "\"", key, error);
}

bool BehaviourTrigger::check(std::string&) const { return true; }

std::vector<Object*> BehaviourTrigger::tagged_objects(const BehaviourMachine& machine) const {
    return machine.find_tagged(tags_);
}

}  // namespace engine
