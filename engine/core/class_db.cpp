// The class database's registry and the interned operation names.
#include "engine/core/class_db.h"

#include <algorithm>

namespace engine {
namespace {

// Keeps two process-wide tables: operation names mapped to integer ids, and component classes
// found by name or by C++ type. Binding an operation interns its name; a later call by name only
// looks the id up, then searches the class's operations for it. Both tables are function-local
// statics, built on first use, so registration may run during static initialisation.
struct Names {
    std::unordered_map<std::string, NameId, StringHash, std::equal_to<>> ids;
};
Names& names() {
    static Names n;
    return n;
}

}  // namespace

NameId intern_name(std::string_view name) {
    auto& ids = names().ids;
    auto it = ids.find(name);
    if (it != ids.end()) return it->second;
    // Ids count up from 1, which leaves 0 to mean not found; names are never removed, so the size
    // never repeats an id.
    NameId id = NameId(ids.size() + 1);
    ids.emplace(std::string(name), id);
    return id;
}

NameId find_name(std::string_view name) {
    auto& ids = names().ids;
    auto it = ids.find(name);
    return it == ids.end() ? 0 : it->second;
}

const FieldInfo* ClassInfo::field(std::string_view name) const {
    for (const FieldInfo& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

const MethodInfo* ClassInfo::method(NameId id) const {
    if (id == 0) return nullptr;
    // Relies on the sort by id at the end of ClassDb::add. With ids 2, 5 and 9, a search for 6
    // lands on 9, and the equality test turns that into null.
    auto it = std::lower_bound(methods.begin(), methods.end(), id,
                               [](const MethodInfo& m, NameId v) { return m.id < v; });
    return it != methods.end() && it->id == id ? &*it : nullptr;
}

ClassDb& ClassDb::global() {
    static ClassDb db;
    return db;
}

ClassInfo& ClassDb::insert(std::string name, std::type_index type) {
    if (name.empty()) throw std::logic_error("a component class needs a name");
    if (by_name_.count(name))
        throw std::logic_error("component class \"" + name + "\" registered twice");
    if (by_type_.count(type))
        throw std::logic_error("component class \"" + name +
                               "\": its C++ type is already registered as \"" +
                               by_type_.at(type)->name + "\"");
    auto info = std::make_unique<ClassInfo>();
    info->name = std::move(name);
    info->type = type;
    ClassInfo* p = info.get();
    classes_.push_back(std::move(info));
    // The maps may hold raw pointers because each ClassInfo sits in its own allocation, which
    // stays put when classes_ grows.
    by_name_.emplace(p->name, p);
    by_type_.emplace(type, p);
    return *p;
}

const ClassInfo* ClassDb::find(std::string_view name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : it->second;
}

const ClassInfo* ClassDb::find(std::type_index type) const {
    auto it = by_type_.find(type);
    return it == by_type_.end() ? nullptr : it->second;
}

std::vector<std::string> ClassDb::names() const {
    std::vector<std::string> out;
    for (const auto& c : classes_)
        out.push_back(c->name);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
