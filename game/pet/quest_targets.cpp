// The quest target table and its tests on scene objects.
#include "game/pet/quest_targets.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace game {

namespace {

using enum Quest;
constexpr NameTest Any = NameTest::Any, Equals = NameTest::Equals, Prefix = NameTest::Prefix;
constexpr std::array<FlagTest, 2> kNoFlags = {{{"", false}, {"", false}}};

// Names and tags as the contact handling of the pet and the props match them.
constexpr QuestTarget kTargets[] = {
    {Koberce, Prefix, "carpet", "", "", kNoFlags, Reach::Trigger, true},
    {Mysi, Prefix, "GIANT", "", "", kNoFlags, Reach::Collider, true},
    // A vase counts when it breaks: a body that lands hard.
    {Vases, Any, "", "", "Destructible", {{{"Vaza", true}, {"", false}}}, Reach::Body, true},
    {Food, Any, "", "meal", "", kNoFlags, Reach::Collider, true},
    // Breaking a prop with the food task counts too (unless touching it counted already).
    {Food, Any, "", "", "Destructible", {{{"Vaza", false}, {"ukol", false}}}, Reach::Body, true},
    {Armchair, Prefix, "arm", "", "", kNoFlags, Reach::Collider, true},
    {Armchair, Prefix, "couch", "", "", kNoFlags, Reach::Collider, true},
    {Armchair, Prefix, "chair", "", "", kNoFlags, Reach::Collider, true},
    {Armchair, Prefix, "PREF_chair_03", "", "", kNoFlags, Reach::Collider, true},
    // Balls count when the pet pushes them into a slide's goal or the pool: they must roll.
    {BallSlide, Any, "", "Ball", "", kNoFlags, Reach::Body, true},
    {Pop, Equals, "Balonek", "Balonek", "", kNoFlags, Reach::Collider, true},
    {Ride, Any, "", "Kolotoc", "", kNoFlags, Reach::Collider, true},
    {BallPool, Any, "", "Ball", "", kNoFlags, Reach::Body, true},
    {Trampoline, Equals, "Arch27_066_21", "Trampolina", "", kNoFlags, Reach::Collider, true},
    {Pokladny, Any, "", "Pokladna", "", kNoFlags, Reach::Collider, true},
    // A billboard counts when it lands in its zone: knocked over, it has to fall.
    {Cedule, Any, "", "cedule", "", kNoFlags, Reach::Body, true},
    {Kose, Any, "", "trashCan", "", kNoFlags, Reach::Collider, true},
    {Tyce, Any, "", "tyce", "", kNoFlags, Reach::Collider, true},
    {SecretFood, Any, "", "chicken", "", kNoFlags, Reach::Collider, true},
    {Cooler, Equals, "mesh_cooler_01", "", "", kNoFlags, Reach::Collider, false},
    {Pavouci, Equals, "araneae_tenebrae", "", "", kNoFlags, Reach::Collider, true},
    {Monitor, Prefix, "mesh_office_monitor", "", "Spadnutinazem", kNoFlags, Reach::Body, true},
    {Kopirka, Prefix, "PREF_office_printer_02", "", "", kNoFlags, Reach::Collider, true},
    // Each fire counts once, when the pet first walks into it.
    {Sklad, Any, "", "", "horeni2", kNoFlags, Reach::Trigger, true},
};

bool name_holds(const QuestTarget& t, std::string_view name) {
    switch (t.name_test) {
        case NameTest::Any:
            return true;
        case NameTest::Equals:
            return name == t.name;
        case NameTest::Prefix:
            return name.substr(0, t.name.size()) == t.name;
    }
    return false;
}

bool flag_holds(const engine::Component& c, const FlagTest& f) {
    if (f.field.empty()) return true;
    const engine::FieldInfo* info = c.class_info().field(f.field);
    if (!info) return false;
    const engine::Value v = info->get(c);
    return v.type() == engine::ValueType::Bool && v.get_bool() == f.value;
}

}  // namespace

std::span<const QuestTarget> quest_targets() {
    return kTargets;
}

bool target_matches(const QuestTarget& t, const engine::Object& o) {
    if (!name_holds(t, o.name())) return false;
    if (!t.tag.empty() && !o.compare_tag(t.tag)) return false;
    if (t.component.empty()) return true;
    const engine::Component* c = o.get_component(t.component);
    return c && flag_holds(*c, t.flags[0]) && flag_holds(*c, t.flags[1]);
}

bool target_reachable(const QuestTarget& t, const engine::Object& o, std::string& why) {
    const auto* collider = o.get_component<engine::Collider>();
    switch (t.reach) {
        case Reach::Trigger:
            if (collider && collider->is_trigger()) return true;
            why = "needs a trigger collider (the pet walks into it)";
            return false;
        case Reach::Collider:
            if (collider) return true;
            why = "needs a collider (the pet touches it)";
            return false;
        case Reach::Body: {
            const auto* body = o.get_component<engine::Rigidbody>();
            if (collider && body && !body->is_kinematic()) return true;
            why = "needs a collider and a moving rigid body (it has to fall to count)";
            return false;
        }
    }
    return false;
}

std::string describe(const QuestTarget& t) {
    std::string out;
    auto join = [&](const std::string& s) { out += (out.empty() ? "" : " and ") + s; };
    if (t.name_test == NameTest::Prefix) join("name starts with \"" + std::string(t.name) + "\"");
    if (t.name_test == NameTest::Equals) join("name \"" + std::string(t.name) + "\"");
    if (!t.tag.empty()) join("tag \"" + std::string(t.tag) + "\"");
    if (!t.component.empty()) {
        std::string c = std::string(t.component);
        for (const FlagTest& f : t.flags)
            if (!f.field.empty())
                c += std::string(" ") + std::string(f.field) + (f.value ? "=true" : "=false");
        join(c);
    }
    return out;
}

}  // namespace game
