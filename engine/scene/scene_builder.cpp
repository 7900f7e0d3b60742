// Scene and template files: checking, template expansion, staged building, references.
//
// Index: json helpers · checking entries · template expansion · building · references
#include "engine/scene/scene_builder.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/class_db.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

using nlohmann::json;

// ============================================================================================
// Json helpers
// ============================================================================================
namespace {

constexpr int kMaxTemplateDepth = 16;

bool numbers(const json& j, std::size_t a, std::size_t b) {
    if (!j.is_array() || (j.size() != a && j.size() != b)) return false;
    for (const json& e : j)
        if (!e.is_number()) return false;
    return true;
}

std::string label(const json& entry) {
    if (entry.is_object() && entry.contains("name") && entry["name"].is_string())
        return " \"" + entry["name"].get<std::string>() + "\"";
    if (entry.is_object() && entry.contains("template") && entry["template"].is_string())
        return " (template " + entry["template"].get<std::string>() + ")";
    return "";
}

bool fail(std::string& error, const std::string& place, const std::string& why) {
    error = place + ": " + why;
    return false;
}

// The keys an object entry may carry besides "template" and "override".
const char* const kObjectKeys[] = {"name",     "tag",   "layer",      "active",   "position",
                                   "rotation", "scale", "components", "children", "keep_on_load"};

bool known_object_key(const std::string& k) {
    for (const char* e : kObjectKeys)
        if (k == e) return true;
    return false;
}

// Type checks of the plain keys of an object entry.
bool check_scalars(const json& e, const std::string& place, std::string& error) {
    auto bad = [&](const char* key, const char* want) {
        return fail(error, place, std::string("\"") + key + "\" must be " + want);
    };
    if (e.contains("name") && !e["name"].is_string()) return bad("name", "a string");
    if (e.contains("tag") && !e["tag"].is_string()) return bad("tag", "a string");
    if (e.contains("layer") && (!e["layer"].is_number_integer() || e["layer"].get<int64_t>() < 0 ||
                                e["layer"].get<int64_t>() > 31))
        return bad("layer", "an integer from 0 to 31");
    if (e.contains("active") && !e["active"].is_boolean()) return bad("active", "true or false");
    if (e.contains("keep_on_load") && !e["keep_on_load"].is_boolean())
        return bad("keep_on_load", "true or false");
    if (e.contains("position") && !numbers(e["position"], 3, 3))
        return bad("position", "three numbers [x, y, z]");
    if (e.contains("rotation") && !numbers(e["rotation"], 3, 4))
        return bad("rotation", "Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
    if (e.contains("scale") && !e["scale"].is_number() && !numbers(e["scale"], 3, 3))
        return bad("scale", "a number or three numbers");
    if (e.contains("children") && !e["children"].is_array()) return bad("children", "a list");
    return true;
}

}  // namespace

bool json_to_value(const json& j, Value& out, std::string& error) {
    switch (j.type()) {
        case json::value_t::null:
            out = Value();
            return true;
        case json::value_t::boolean:
            out = Value(j.get<bool>());
            return true;
        case json::value_t::number_integer:
            out = Value(j.get<int64_t>());
            return true;
        case json::value_t::number_unsigned:
            if (j.get<uint64_t>() > uint64_t(INT64_MAX)) {
                error = "integer too large";
                return false;
            }
            out = Value(int64_t(j.get<uint64_t>()));
            return true;
        case json::value_t::number_float:
            out = Value(j.get<double>());
            return true;
        case json::value_t::string:
            out = Value(j.get<std::string>());
            return true;
        case json::value_t::array: {
            Value::List l;
            for (const json& e : j) {
                Value v;
                if (!json_to_value(e, v, error)) return false;
                l.push_back(std::move(v));
            }
            out = Value(std::move(l));
            return true;
        }
        default:
            error = "a JSON object is not a field value";
            return false;
    }
}

bool parse_json_text(const std::string& src, const std::string& shown_name, json& out,
                     std::string& error) {
    try {
        out = json::parse(src);
        return true;
    } catch (const json::parse_error& e) {
        // Name the line and column where it broke.
        std::size_t at = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, src.size());
        std::size_t line = 1, col = 1;
        for (std::size_t i = 0; i < at; ++i) {
            if (src[i] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
        return fail(error, shown_name + ":" + std::to_string(line) + ":" + std::to_string(col),
                    "not valid JSON");
    }
}

struct SceneBuilder::Node {
    nlohmann::json obj;  // the expanded entry, children taken out
    std::string place;
    int parent;  // index into nodes_, -1 for a root
};

struct SceneBuilder::Pending {
    ComponentId comp;
    ObjectId obj;
    nlohmann::json fields;
    std::string place;
};

SceneBuilder::SceneBuilder(World& world, TemplateLookup templates)
    : world_(world), templates_(std::move(templates)) {}

SceneBuilder::~SceneBuilder() = default;

std::size_t SceneBuilder::total() const {
    return nodes_.size();
}

// ============================================================================================
// Checking entries
// ============================================================================================

bool SceneBuilder::check_components(const json& list, const std::string& place, json& out,
                                    std::string& error) {
    out = json::array();
    if (!list.is_array()) return fail(error, place, "\"components\" must be a list");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& c = list[i];
        std::string where = place + " / components[" + std::to_string(i) + "]";
        if (!c.is_object()) return fail(error, where, "a component entry must be a JSON object");
        for (auto it = c.begin(); it != c.end(); ++it)
            if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields")
                return fail(error, where, "unknown key \"" + it.key() + "\"");
        if (!c.contains("type") || !c["type"].is_string())
            return fail(error, where, "\"type\" (the component class) is missing");
        std::string type = c["type"].get<std::string>();
        where += " (" + type + ")";
        const ClassInfo* info = ClassDb::global().find(type);
        if (!info) return fail(error, where, "unknown component \"" + type + "\"");
        if (c.contains("enabled") && !c["enabled"].is_boolean())
            return fail(error, where, "\"enabled\" must be true or false");
        json norm = {{"type", type}, {"fields", json::object()}, {"$place", where}};
        if (c.contains("enabled")) norm["enabled"] = c["enabled"];
        if (c.contains("fields")) {
            if (!c["fields"].is_object()) return fail(error, where, "\"fields\" must be an object");
            for (auto it = c["fields"].begin(); it != c["fields"].end(); ++it) {
                const FieldInfo* f = info->field(it.key());
                if (!f) return fail(error, where, "unknown field \"" + it.key() + "\" of " + type);
                if (!f->set) return fail(error, where, "field \"" + it.key() + "\" is read-only");
                norm["fields"][it.key()] = it.value();
            }
        }
        out.push_back(std::move(norm));
    }
    return true;
}

// ============================================================================================
// Template expansion
// ============================================================================================

bool SceneBuilder::apply_override(json& base, const json& entry, const std::string& place,
                                  int depth, std::string& error) {
    if (!entry.is_object()) return fail(error, place, "an override must be a JSON object");
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it.key() == "template" || it.key() == "override")
            return fail(error, place, "an override cannot change \"" + it.key() + "\"");
        if (!known_object_key(it.key()))
            return fail(error, place, "unknown key \"" + it.key() + "\"");
    }
    if (!check_scalars(entry, place, error)) return false;
    for (const char* k :
         {"name", "tag", "layer", "active", "position", "rotation", "scale", "keep_on_load"})
        if (entry.contains(k)) base[k] = entry[k];
    if (entry.contains("components")) {
        json comps;
        if (!check_components(entry["components"], place, comps, error)) return false;
        for (json& c : comps) {
            json* match = nullptr;
            for (json& b : base["components"])
                if (b["type"] == c["type"]) {
                    match = &b;
                    break;
                }
            if (!match) {
                base["components"].push_back(std::move(c));
                continue;
            }
            for (auto it = c["fields"].begin(); it != c["fields"].end(); ++it)
                (*match)["fields"][it.key()] = it.value();
            if (c.contains("enabled")) (*match)["enabled"] = c["enabled"];
            (*match)["$place"] = c["$place"];
        }
    }
    if (entry.contains("children")) {
        for (std::size_t i = 0; i < entry["children"].size(); ++i) {
            const json& ce = entry["children"][i];
            json child;
            std::string where = place + " / children[" + std::to_string(i) + "]" + label(ce);
            if (!expand(ce, where, depth, child, error)) return false;
            base["children"].push_back(std::move(child));
        }
    }
    return true;
}

bool SceneBuilder::expand(const json& entry, const std::string& place, int depth, json& out,
                          std::string& error) {
    if (!entry.is_object()) return fail(error, place, "an object entry must be a JSON object");
    if (depth > kMaxTemplateDepth)
        return fail(error, place, "templates nest too deep (does a template contain itself?)");
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (!known_object_key(it.key()) && it.key() != "template" && it.key() != "override")
            return fail(error, place, "unknown key \"" + it.key() + "\"");
    if (!check_scalars(entry, place, error)) return false;

    if (entry.contains("template")) {
        if (!entry["template"].is_string())
            return fail(error, place, "\"template\" must be a template name");
        std::string name = entry["template"].get<std::string>();
        std::string file, why;
        const json* t = templates_(name, file, why);
        if (!t) return fail(error, place, why);
        if (!expand(*t, place + " -> " + file, depth + 1, out, error)) return false;
        json rest = entry;
        rest.erase("template");
        if (rest.contains("override")) {
            const json& ov = rest["override"];
            if (!ov.is_object())
                return fail(error, place, "\"override\" must map child paths to changes");
            for (auto it = ov.begin(); it != ov.end(); ++it) {
                json* node = &out;
                std::string path = it.key();
                std::stringstream steps(path);
                for (std::string step; std::getline(steps, step, '/');) {
                    if (step.empty()) continue;
                    json* next = nullptr;
                    for (json& c : (*node)["children"])
                        if (c["name"] == step) {
                            next = &c;
                            break;
                        }
                    if (!next)
                        return fail(
                            error, place,
                            "override \"" + path + "\": template " + name + " has no such child");
                    node = next;
                }
                if (!apply_override(*node, it.value(), place + " / override \"" + path + "\"",
                                    depth, error))
                    return false;
            }
            rest.erase("override");
        }
        if (!apply_override(out, rest, place, depth, error)) return false;
        out["$place"] = place;
        return true;
    }
    if (entry.contains("override"))
        return fail(error, place, "\"override\" goes only with \"template\"");

    out = json::object();
    out["name"] = entry.value("name", std::string("Object"));
    for (const char* k :
         {"tag", "layer", "active", "position", "rotation", "scale", "keep_on_load"})
        if (entry.contains(k)) out[k] = entry[k];
    out["$place"] = place;
    if (!check_components(entry.value("components", json::array()), place, out["components"],
                          error))
        return false;
    out["children"] = json::array();
    if (entry.contains("children")) {
        for (std::size_t i = 0; i < entry["children"].size(); ++i) {
            const json& ce = entry["children"][i];
            json child;
            std::string where = place + " / children[" + std::to_string(i) + "]" + label(ce);
            if (!expand(ce, where, depth, child, error)) return false;
            out["children"].push_back(std::move(child));
        }
    }
    return true;
}

void SceneBuilder::flatten(const json& node, int parent) {
    int index = int(nodes_.size());
    json obj = node;
    obj.erase("children");
    nodes_.push_back({std::move(obj), node["$place"].get<std::string>(), parent});
    for (const json& c : node["children"])
        flatten(c, index);
}

bool SceneBuilder::prepare_scene(const std::filesystem::path& file, const std::string& shown_name,
                                 std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail(error, shown_name, "cannot open the file");
    std::stringstream text;
    text << in.rdbuf();
    json doc;
    if (!parse_json_text(text.str(), shown_name, doc, error)) return false;
    if (!doc.is_object()) return fail(error, shown_name, "a scene file holds a JSON object");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects" && it.key() != "comment")
            return fail(error, shown_name, "unknown key \"" + it.key() + "\"");
    if (!doc.contains("objects") || !doc["objects"].is_array())
        return fail(error, shown_name, "\"objects\" (the list of root objects) is missing");
    nodes_.clear();
    scene_load_ = true;
    for (std::size_t i = 0; i < doc["objects"].size(); ++i) {
        const json& e = doc["objects"][i];
        json node;
        std::string where = shown_name + ": objects[" + std::to_string(i) + "]" + label(e);
        if (!expand(e, where, 0, node, error)) return false;
        flatten(node, -1);
    }
    return true;
}

bool SceneBuilder::prepare_template(std::string_view name, std::string& error) {
    json node;
    json entry = {{"template", std::string(name)}};
    if (!expand(entry, "template " + std::string(name), 0, node, error)) return false;
    nodes_.clear();
    flatten(node, -1);
    return true;
}

// ============================================================================================
// Building
// ============================================================================================

void SceneBuilder::create_some(std::size_t budget, uint32_t scene) {
    world_.begin_staging(scene);
    made_.resize(nodes_.size());
    for (; budget > 0 && next_ < nodes_.size(); --budget, ++next_) {
        const Node& n = nodes_[next_];
        const json& j = n.obj;
        Object* parent = n.parent >= 0 ? world_.get(made_[std::size_t(n.parent)]) : nullptr;
        Object* o = world_.create_object(j["name"].get<std::string>(), parent);
        made_[next_] = o->id();
        if (!parent) roots_.push_back(o->id());
        if (j.contains("tag")) o->set_tag(j["tag"].get<std::string>());
        if (j.contains("layer")) o->set_layer(j["layer"].get<int>());
        if (j.contains("active")) o->set_active(j["active"].get<bool>());
        if (j.contains("position")) {
            const json& p = j["position"];
            o->set_local_position({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
        }
        if (j.contains("rotation")) {
            const json& r = j["rotation"];
            if (r.size() == 3)
                o->set_local_euler_angles(
                    {r[0].get<float>(), r[1].get<float>(), r[2].get<float>()});
            else
                o->set_local_rotation(glm::quat(r[3].get<float>(), r[0].get<float>(),
                                                r[1].get<float>(), r[2].get<float>()));
        }
        if (j.contains("scale")) {
            const json& s = j["scale"];
            o->set_local_scale(
                s.is_number() ? glm::vec3(s.get<float>())
                              : glm::vec3(s[0].get<float>(), s[1].get<float>(), s[2].get<float>()));
        }
        if (!parent && j.value("keep_on_load", false)) o->keep_on_load();
        for (const json& c : j["components"]) {
            const ClassInfo* info = ClassDb::global().find(c["type"].get<std::string>());
            Component* comp = world_.add_component(*o, *info);
            if (c.contains("enabled")) comp->set_enabled(c["enabled"].get<bool>());
            if (!c["fields"].empty())
                pending_.push_back(
                    {comp->id(), o->id(), c["fields"], c["$place"].get<std::string>()});
        }
    }
    world_.end_staging();
}

bool SceneBuilder::finish(std::string& error) {
    for (const Pending& p : pending_) {
        Component* c = world_.get(p.comp);
        Object* o = world_.get(p.obj);
        if (!c || !o) continue;
        for (auto it = p.fields.begin(); it != p.fields.end(); ++it) {
            const FieldInfo* f = c->class_info().field(it.key());
            std::string why;
            Value raw, value;
            RefResolver resolver = [&](std::string_view text, std::string& e) {
                Object* t = resolve(text, *o, e);
                return t ? t->id() : ObjectId{};
            };
            if (!json_to_value(it.value(), raw, why) ||
                !coerce(raw, f->type, f->elem, &resolver, value, why) || !f->set(*c, value, why))
                return fail(error, p.place + " / fields." + it.key(), why);
        }
    }
    // Only now are all fields of every component set: checks may compare fields of other
    // components and objects too.
    for (const Pending& p : pending_) {
        Component* c = world_.get(p.comp);
        if (!c || !c->class_info().check) continue;
        std::string field, why;
        if (!c->class_info().check(*c, field, why))
            return fail(error, field.empty() ? p.place : p.place + " / fields." + field, why);
    }
    pending_.clear();
    return true;
}

std::vector<Object*> SceneBuilder::roots() const {
    std::vector<Object*> out;
    for (ObjectId id : roots_)
        if (Object* o = world_.get(id)) out.push_back(o);
    return out;
}

void SceneBuilder::discard() {
    for (ObjectId id : roots_)
        if (Object* o = world_.get(id)) world_.destroy_now(*o);
    roots_.clear();
    made_.clear();
    pending_.clear();
}

// ============================================================================================
// References
// ============================================================================================

Object* SceneBuilder::resolve(std::string_view text, Object& from, std::string& error) const {
    Object* found = nullptr;
    if (text == ".") {
        found = &from;
    } else if (!text.empty() && text.front() == '/') {
        std::string_view rest = text.substr(1);
        std::string_view first = rest.substr(0, rest.find('/'));
        std::string_view tail = rest.substr(std::min(rest.size(), first.size() + 1));
        auto try_root = [&](Object* r) {
            if (found || !r || r->name() != first) return;
            found = tail.empty() ? r : r->find_child(tail);
        };
        for (ObjectId id : roots_)
            try_root(world_.get(id));
        // Objects kept from earlier scenes can be named too; the rest go when this one comes in.
        for (Object* r : world_.roots())
            if (!scene_load_ || r->kept_on_load()) try_root(r);
    } else if (!text.empty()) {
        found = from.find_child(text);
    }
    if (!found) error = "reference \"" + std::string(text) + "\" resolves to nothing";
    return found;
}

}  // namespace engine
