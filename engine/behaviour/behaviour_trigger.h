// BehaviourTrigger: a condition a behaviour machine's transition waits for. Each kind is a type
// listed under its display name (the name scenes write after "when"); it may be given tags,
// and the tagged-object finder hands it the objects that carry them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BehaviourMachine;
class Object;

class BehaviourTrigger {
  public:
    virtual ~BehaviourTrigger() = default;

    // True fires the transition the scene attached to this trigger.
    virtual bool evaluate(BehaviourMachine& machine) = 0;
    // The name the trigger is listed under in the registry and written in scenes.
    virtual std::string default_name() const = 0;

    // One `key=value` of the authored text. The base takes `tags`; a kind adds its own and
    // hands the rest on. False with `error` for an unknown key or a bad value.
    virtual bool set_option(std::string_view key, std::string_view value, std::string& error);
    // Whether the options set make a whole trigger (a kind that needs tags says so).
    virtual bool check(std::string& error) const;

    const std::vector<std::string>& tags() const { return tags_; }
    void set_tags(std::vector<std::string> tags) { tags_ = std::move(tags); }

  protected:
    // Active objects carrying any of tags(), in the order the tags are listed; may be empty.
    std::vector<Object*> tagged_objects(const BehaviourMachine& machine) const;

  private:
    std::vector<std::string> tags_;
};

}  // namespace engine
