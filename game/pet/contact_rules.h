// Ordered contact tables: each rule matches the other object by tag, name or name prefix,
// may carry a condition, and its handler says whether the contact's handling goes on. The
// tables for entering and leaving the pet's trigger and for its body's collisions are in
// contact_rules.cpp.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace engine {
class Object;
}

namespace game {

class kockaskript;

enum class ContactFlow { Continue, Stop };

enum class MatchBy { Tag, Name, Prefix };

struct ContactMatch {
    MatchBy by;
    std::array<std::string_view, 4> any_of;  // the other object matches one of these
    bool matches(const engine::Object& other) const;
};

struct ContactRule {
    ContactMatch match;
    bool (*when)(const kockaskript& pet, const engine::Object& other);  // nullptr: always
    ContactFlow (*apply)(kockaskript& pet, engine::Object& other);
};

// Applies every rule that holds, top to bottom, each on the other object as the rules before
// left it (a retagged or renamed object no longer matches later rules), until one says Stop.
void run_contact_rules(std::span<const ContactRule> rules, kockaskript& pet, engine::Object& other);

std::span<const ContactRule> trigger_enter_rules();
std::span<const ContactRule> trigger_exit_rules();
std::span<const ContactRule> collision_rules();

}  // namespace game
