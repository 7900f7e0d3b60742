// Scene and template files: checking, template expansion, staged building, references.
//
// Index: json helpers · places · checking entries · template expansion · building · references
#include "engine/scene/scene_builder.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/class_db.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/scene/json_file_cache.h"

namespace engine {

using nlohmann::json;

// ============================================================================================
// Json helpers
// ============================================================================================
namespace {

// Turns a scene or template file into world objects in stages, so that a load can be spread out
// and bad entries are refused before anything is created. prepare_scene or prepare_template checks
// the JSON, expands templates and flattens the result into nodes_. create_some then makes the
// objects in slices, and finish, called once all of them exist, sets the component fields,
// resolves references and runs the class checks. roots hands out the result and discard removes
// it. Entries carry an index into places_ throughout, from which any stage can word where an error
// lies.
constexpr int kMaxTemplateDepth = 16;

// Accepts a list of exactly `a` or exactly `b` numbers, nothing in between: rotation passes 3 and
// 4, while position passes 3 twice to allow one length.
bool numbers(const json& j, std::size_t a, std::size_t b) {
    if (!j.is_array() || (j.size() != a && j.size() != b)) return false;
    for (const json& e : j)
        if (!e.is_number()) return false;
    return true;
}

// A suffix for place texts, with its own leading space, as in children[2] "Lamp". It runs before
// the entry has been checked, so it tests each type itself and gives nothing for a malformed
// entry. A name wins over a template.
std::string label(const json& entry) {
    if (entry.is_object() && entry.contains("name") && entry["name"].is_string())
        return " \"" + entry["name"].get<std::string>() + "\"";
    if (entry.is_object() && entry.contains("template") && entry["template"].is_string())
        return " (template " + entry["template"].get<std::string>() + ")";
    return "";
}

// Always returns false, so a caller can set the error and leave in one statement.
// SceneBuilder::fail does the same for an index into places_.
bool fail_text(std::string& error, const std::string& place, const std::string& why) {
    error = place + ": " + why;
    return false;
}

// The keys an object entry may carry besides "template" and "override".
const char* const kObjectKeys[] = {"name",     "tag",   "layer",      "active",   "position",
                                   "rotation", "scale", "components", "children", "keep_on_load"};

// Says no to "template" and "override" as well; expand and apply_override each decide for
// themselves where those two may stand.
bool known_object_key(const std::string& k) {
    for (const char* e : kObjectKeys)
        if (k == e) return true;
    return false;
}

// Empty when every number in `j` fits a float (what poses are kept in), else why not.
std::string outside_float_range(const json& j) {
    // Only floating-point numbers need the test, as any 64-bit integer lies within the float
    // range. 1e39, for example, is a fine double but becomes infinite as a float, whose largest
    // value is about 3.4e38. Lists are searched recursively and the first misfit is reported.
    if (j.is_number_float() && !std::isfinite(float(j.get<double>())))
        return j.dump() + " is outside the float range";
    if (j.is_array())
        for (const json& e : j)
            if (std::string why = outside_float_range(e); !why.empty()) return why;
    return "";
}

// Type checks of the plain keys of an object entry; false with the reason.
bool check_scalars(const json& e, std::string& why) {
    auto bad = [&](const char* key, const char* want) {
        why = std::string("\"") + key + "\" must be " + want;
        return false;
    };
    if (e.contains("name") && !e["name"].is_string()) return bad("name", "a string");
    if (e.contains("tag") && !e["tag"].is_string()) return bad("tag", "a string");
    // The type test comes first, so the conversions only see integers. An unsigned value past the
    // signed 64-bit range turns negative when converted and is refused by the lower bound.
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
    // Runs after the shape checks above, so each value here is a number or a short list of
    // numbers.
    for (const char* key : {"position", "rotation", "scale"}) {
        if (!e.contains(key)) continue;
        if (std::string range = outside_float_range(e[key]); !range.empty()) {
            why = std::string("\"") + key + "\": " + range;
            return false;
        }
    }
    // Only the list itself is checked here; its entries are checked one by one when
    // expand_children reaches them.
    if (e.contains("children") && !e["children"].is_array()) return bad("children", "a list");
    return true;
}

// A named constant, so that expand can bind a reference to either this or the entry's own list
// without copying.
const json kNoComponents = json::array();

}  // namespace

// One object to be made. flatten stores parents before their children, so `parent` is always
// smaller than the node's own index, and create_some can work through the list front to back.
struct SceneBuilder::Node {
    nlohmann::json obj;  // the expanded entry, children taken out
    int place;
    int parent;  // index into nodes_, -1 for a root
};

// Fields waiting for finish. It keeps ids rather than pointers, because the object or component
// may be destroyed between two slices of the load.
struct SceneBuilder::Pending {
    ComponentId comp;
    ObjectId obj;
    nlohmann::json fields;
    int place;
};

SceneBuilder::SceneBuilder(World& world, TemplateLookup templates)
    : world_(world), templates_(std::move(templates)) {}

// Defined here, where Node and Pending are complete types; destroying the lists of them needs
// that.
SceneBuilder::~SceneBuilder() = default;

// The number of objects the whole load makes. It is known once preparing is done and does not
// shrink as create_some proceeds.
std::size_t SceneBuilder::total() const {
    return nodes_.size();
}

// ============================================================================================
// Places
// ============================================================================================

int SceneBuilder::add_place(int up, std::string step) {
    // Places form a tree through `up`, with -1 at the top. Storing one short step for each place
    // avoids building full paths that are needed only when something fails. A step brings its own
    // separator, such as " / " or " -> ".
    places_.push_back({up, std::move(step)});
    return int(places_.size()) - 1;
}

std::string SceneBuilder::place_text(int place) const {
    std::vector<const std::string*> steps;
    // Collects the steps from the innermost outwards, then joins them in reverse. If place 1 is `
    // / children[2] "Lamp"` with up 0, and place 0 is "yard.json: objects[0]", the text is
    // `yard.json: objects[0] / children[2] "Lamp"`.
    for (int at = place; at >= 0; at = places_[std::size_t(at)].up)
        steps.push_back(&places_[std::size_t(at)].step);
    std::string out;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        out += **it;
    return out;
}

bool SceneBuilder::fail(std::string& error, int place, const std::string& why) const {
    error = place_text(place) + ": " + why;
    return false;
}

// ============================================================================================
// Checking entries
// ============================================================================================

bool SceneBuilder::check_components(const json& list, int place, json& out, std::string& error) {
    // Writes a normalised copy of the list to `out`. Each component there has "type", "fields"
    // (perhaps empty) and "$place", so apply_override and create_some can index them without
    // testing. Classes and field names are checked here, while field values wait for finish, as
    // references need the objects to exist.
    out = json::array();
    if (!list.is_array()) return fail(error, place, "\"components\" must be a list");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& c = list[i];
        const std::string step = " / components[" + std::to_string(i) + "]";
        // Adds a place only when it fails. This one carries just the index, since the class name
        // is not known yet.
        auto bad = [&](const std::string& why) { return fail(error, add_place(place, step), why); };
        if (!c.is_object()) return bad("a component entry must be a JSON object");
        for (auto it = c.begin(); it != c.end(); ++it)
            if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields")
                return bad("unknown key \"" + it.key() + "\"");
        if (!c.contains("type") || !c["type"].is_string())
            return bad("\"type\" (the component class) is missing");
        std::string type = c["type"].get<std::string>();
        const int where = add_place(place, step + " (" + type + ")");
        const ClassInfo* info = ClassDb::global().find(type);
        if (!info) return fail(error, where, "unknown component \"" + type + "\"");
        if (c.contains("enabled") && !c["enabled"].is_boolean())
            return fail(error, where, "\"enabled\" must be true or false");
        // "$place" cannot clash with a key from a file, because unknown keys are refused both here
        // and in object entries.
        json norm = {{"type", type}, {"fields", json::object()}, {"$place", where}};
        // Left out when the file does not say, so that an override without "enabled" keeps the
        // template's setting.
        if (c.contains("enabled")) norm["enabled"] = c["enabled"];
        if (c.contains("fields")) {
            if (!c["fields"].is_object()) return fail(error, where, "\"fields\" must be an object");
            for (auto it = c["fields"].begin(); it != c["fields"].end(); ++it) {
                const FieldInfo* f = info->field(it.key());
                if (!f) return fail(error, where, "unknown field \"" + it.key() + "\" of " + type);
                // A field without a setter is a read-only one.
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

bool SceneBuilder::expand_children(const json& list, int place, int depth, json& out,
                                   std::string& error) {
    // Appends to `out` without clearing it, which is how an override adds children to those of the
    // template. `depth` is passed on unchanged: it counts templates inside templates, not children
    // inside children, whose nesting the JSON reader already bounds for each file.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& ce = list[i];
        json child;
        const int where = add_place(place, " / children[" + std::to_string(i) + "]" + label(ce));
        if (!expand(ce, where, depth, child, error)) return false;
        out.push_back(std::move(child));
    }
    return true;
}

// `instance`: the entry that names the template, whose "template" and "override" are already
// taken care of; anywhere else they are refused.
bool SceneBuilder::apply_override(json& base, const json& entry, int place, int depth,
                                  bool instance, std::string& error) {
    // Lays `entry` over the already expanded `base`: plain keys replace, components merge by
    // class, children are appended. All keys are checked before `base` changes.
    if (!entry.is_object()) return fail(error, place, "an override must be a JSON object");
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it.key() == "template" || it.key() == "override") {
            if (instance) continue;
            return fail(error, place, "an override cannot change \"" + it.key() + "\"");
        }
        if (!known_object_key(it.key()))
            return fail(error, place, "unknown key \"" + it.key() + "\"");
    }
    std::string why;
    if (!check_scalars(entry, why)) return fail(error, place, why);
    for (const char* k :
         {"name", "tag", "layer", "active", "position", "rotation", "scale", "keep_on_load"})
        if (entry.contains(k)) base[k] = entry[k];
    if (entry.contains("components")) {
        json comps;
        if (!check_components(entry["components"], place, comps, error)) return false;
        for (json& c : comps) {
            json* match = nullptr;
            // The first component of the class is the one changed, so a second one of the same
            // class in the template cannot be reached. Components appended by this same override
            // are searched too.
            for (json& b : base["components"])
                if (b["type"] == c["type"]) {
                    match = &b;
                    break;
                }
            if (!match) {
                base["components"].push_back(std::move(c));
                continue;
            }
            // Fields merge one by one, each value being replaced whole. With {range: 5, color: [1,
            // 1, 1]} in the template and {range: 8} here, the result has range 8 and keeps its
            // color. The values are moved out of `comps`, a local copy, so the source document
            // stays intact.
            for (auto it = c["fields"].begin(); it != c["fields"].end(); ++it)
                (*match)["fields"][it.key()] = std::move(it.value());
            // "enabled" changes only when given, but the place always moves to the override. Later
            // errors about this component, inherited fields included, therefore point there.
            if (c.contains("enabled")) (*match)["enabled"] = c["enabled"];
            (*match)["$place"] = c["$place"];
        }
    }
    if (entry.contains("children") &&
        !expand_children(entry["children"], place, depth, base["children"], error))
        return false;
    return true;
}

// Makes the full description of one object and its children, with no templates left in it. An
// entry with a template expands that template into `out` first, then applies the path overrides,
// and lays its own keys on top last. A plain entry is copied key by key. The checks at the top
// serve both kinds.
bool SceneBuilder::expand(const json& entry, int place, int depth, json& out, std::string& error) {
    if (!entry.is_object()) return fail(error, place, "an object entry must be a JSON object");
    // The entry in the scene has depth 0 and each template adds 1, so a chain of sixteen templates
    // passes and the seventeenth is refused. This is what ends a template that contains itself.
    if (depth > kMaxTemplateDepth)
        return fail(error, place, "templates nest too deep (does a template contain itself?)");
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (!known_object_key(it.key()) && it.key() != "template" && it.key() != "override")
            return fail(error, place, "unknown key \"" + it.key() + "\"");
    std::string why;
    if (!check_scalars(entry, why)) return fail(error, place, why);

    if (entry.contains("template")) {
        if (!entry["template"].is_string())
            return fail(error, place, "\"template\" must be a template name");
        std::string name = entry["template"].get<std::string>();
        std::string file;
        // The lookup fills `file` for place texts, or `why` on failure. The returned document is
        // still being read while nested templates are looked up in turn, so a later lookup must
        // not invalidate it.
        const json* t = templates_(name, file, why);
        if (!t) return fail(error, place, why);
        if (!expand(*t, add_place(place, " -> " + file), depth + 1, out, error)) return false;
        if (entry.contains("override")) {
            const json& ov = entry["override"];
            if (!ov.is_object())
                return fail(error, place, "\"override\" must map child paths to changes");
            // The JSON library keeps keys sorted, so "body" is applied before "body/head". If the
            // first renames the child, the second must use the new name.
            for (auto it = ov.begin(); it != ov.end(); ++it) {
                json* node = &out;
                std::string path = it.key();
                std::stringstream steps(path);
                // Walks down by child name: "body/head" finds "body" below the template's root,
                // then "head" below that. Among children of one name the first is taken.
                for (std::string step; std::getline(steps, step, '/');) {
                    // Empty steps are skipped, so a leading or doubled slash does no harm, and the
                    // path "" or "/" means the template's root itself.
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
                if (!apply_override(*node, it.value(),
                                    add_place(place, " / override \"" + path + "\""), depth, false,
                                    error))
                    return false;
            }
        }
        // Comes after the path overrides, so the entry's own keys win over an override of the
        // root, and the children it adds cannot be reached by those paths.
        if (!apply_override(out, entry, place, depth, true, error)) return false;
        // Errors about the object as a whole now point to the entry that used the template, not
        // into the template's file.
        out["$place"] = place;
        return true;
    }
    if (entry.contains("override"))
        return fail(error, place, "\"override\" goes only with \"template\"");

    // Counted as they are made: templates of templates multiply, and a few small files could
    // otherwise ask for more objects than memory holds.
    if (++expanded_ > kMaxSceneObjects)
        return fail(error, place,
                    "more than " + std::to_string(kMaxSceneObjects) +
                        " objects, the most one load makes (do templates repeat inside each "
                        "other?)");
    // Each object passes through this plain branch exactly once, as a chain of templates ends in
    // one plain entry. That is why the counter is raised here and not in the template branch.
    out = json::object();
    // The name is always present from here on; the override paths compare it and create_some reads
    // it without a test.
    out["name"] = entry.value("name", std::string("Object"));
    // Keys that are absent stay absent, so create_some leaves the world's own defaults in place.
    for (const char* k :
         {"tag", "layer", "active", "position", "rotation", "scale", "keep_on_load"})
        if (entry.contains(k)) out[k] = entry[k];
    out["$place"] = place;
    const json& components = entry.contains("components") ? entry["components"] : kNoComponents;
    if (!check_components(components, place, out["components"], error)) return false;
    // Present even when empty, because override paths and flatten go through it directly.
    out["children"] = json::array();
    if (entry.contains("children") &&
        !expand_children(entry["children"], place, depth, out["children"], error))
        return false;
    return true;
}

// Moves each entry into the flat list; nothing is copied.
void SceneBuilder::flatten(json& node, int parent) {
    // The index is taken before the children are visited, so parents come first. A with children B
    // and D, where B has a child C, becomes A (0, parent -1), B (1, parent 0), C (2, parent 1), D
    // (3, parent 0).
    const int index = int(nodes_.size());
    json children = std::move(node["children"]);
    node.erase("children");
    // Read before the node is moved into the list on the next line.
    const int place = node["$place"].get<int>();
    nodes_.push_back({std::move(node), place, parent});
    for (json& c : children)
        flatten(c, index);
}

bool SceneBuilder::prepare_scene(const std::filesystem::path& file, const std::string& shown_name,
                                 std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // A missing file passes both tests and is reported by the read below as one that cannot be
    // opened. Refusing anything but regular files also avoids opening a pipe, which could block
    // the load.
    if (std::filesystem::is_directory(status))
        return fail_text(error, shown_name, "is a folder, not a scene file");
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return fail_text(error, shown_name, "is not a regular file");
    // The document is shared with the cache and with other loads, so expand only copies from it.
    // Holding the pointer keeps it alive even if the cache drops its entry meanwhile.
    std::shared_ptr<const json> parsed;
    switch (JsonFileCache::read(file, shown_name, parsed, error)) {
        case JsonFileCache::Status::CannotOpen:
            return fail_text(error, shown_name, "cannot open the file");
        case JsonFileCache::Status::Bad:
            // The reader has already put the shown name, line and column into `error`.
            return false;
        case JsonFileCache::Status::Ok:
            break;
    }
    const json& doc = *parsed;
    if (!doc.is_object()) return fail_text(error, shown_name, "a scene file holds a JSON object");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects" && it.key() != "comment")
            return fail_text(error, shown_name, "unknown key \"" + it.key() + "\"");
    if (!doc.contains("objects") || !doc["objects"].is_array())
        return fail_text(error, shown_name, "\"objects\" (the list of root objects) is missing");
    nodes_.clear();
    places_.clear();
    expanded_ = 0;
    // Makes resolve pass over roots of the outgoing scene that are not kept on load.
    scene_load_ = true;
    for (std::size_t i = 0; i < doc["objects"].size(); ++i) {
        const json& e = doc["objects"][i];
        json node;
        const int where =
            add_place(-1, shown_name + ": objects[" + std::to_string(i) + "]" + label(e));
        if (!expand(e, where, 0, node, error)) return false;
        // Root objects are expanded and flattened one at a time, in the order of the file.
        flatten(node, -1);
    }
    return true;
}

bool SceneBuilder::prepare_template(std::string_view name, std::string& error) {
    json node;
    // Wraps the name in an entry like one a scene would hold, so a template loaded by itself goes
    // through the same lookup, checks and limits. The result has a single root.
    json entry = {{"template", std::string(name)}};
    nodes_.clear();
    places_.clear();
    expanded_ = 0;
    if (!expand(entry, add_place(-1, "template " + std::string(name)), 0, node, error))
        return false;
    flatten(node, -1);
    return true;
}

// ============================================================================================
// Building
// ============================================================================================

void SceneBuilder::create_some(std::size_t budget, uint32_t scene) {
    // Makes at most `budget` objects and remembers in `next_` where to go on. With 250 nodes and a
    // budget of 100, three calls make 100, 100 and 50; a further call makes none. Staging is
    // opened and closed within each call.
    world_.begin_staging(scene);
    // Has an effect on the first call only. The ids must outlast the call, because a child may be
    // made in a later slice than its parent.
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
        // Three numbers are Euler degrees. Four are a quaternion stored as x, y, z, w, while the
        // glm constructor used here takes w first: [0, 0, 0, 1] becomes quat(1, 0, 0, 0), no
        // rotation.
        if (j.contains("rotation")) {
            const json& r = j["rotation"];
            if (r.size() == 3)
                o->set_local_euler_angles(
                    {r[0].get<float>(), r[1].get<float>(), r[2].get<float>()});
            else
                o->set_local_rotation(glm::quat(r[3].get<float>(), r[0].get<float>(),
                                                r[1].get<float>(), r[2].get<float>()));
        }
        // A single number scales all three axes alike, so 2 gives (2, 2, 2).
        if (j.contains("scale")) {
            const json& s = j["scale"];
            o->set_local_scale(
                s.is_number() ? glm::vec3(s.get<float>())
                              : glm::vec3(s[0].get<float>(), s[1].get<float>(), s[2].get<float>()));
        }
        // Honoured for roots only; on a child the key is accepted but has no effect.
        if (!parent && j.value("keep_on_load", false)) o->keep_on_load();
        for (const json& c : j["components"]) {
            // The class is known to exist, since check_components looked it up before the node was
            // made.
            const ClassInfo* info = ClassDb::global().find(c["type"].get<std::string>());
            Component* comp = world_.add_component(*o, *info);
            if (c.contains("enabled")) comp->set_enabled(c["enabled"].get<bool>());
            // Values are not set yet: a reference may name an object that a later slice makes.
            if (!c["fields"].empty())
                pending_.push_back({comp->id(), o->id(), c["fields"], c["$place"].get<int>()});
        }
    }
    world_.end_staging();
}

bool SceneBuilder::finish(std::string& error) {
    // Call it once create_some has made every node. The first pass sets all fields, the second
    // runs the class checks. On failure the objects made so far remain in the world, and discard
    // is there to remove them.
    for (const Pending& p : pending_) {
        Component* c = world_.get(p.comp);
        Object* o = world_.get(p.obj);
        // Something destroyed since it was made is passed over without an error.
        if (!c || !o) continue;
        for (auto it = p.fields.begin(); it != p.fields.end(); ++it) {
            const FieldInfo* f = c->class_info().field(it.key());
            std::string why;
            Value raw, value;
            // Turns a reference text into an object id, looked up relative to the object that owns
            // the component. A null id goes with the reason in `e`.
            RefResolver resolver = [&](std::string_view text, std::string& e) {
                Object* t = resolve(text, *o, e);
                return t ? t->id() : ObjectId{};
            };
            // Three steps, each run only if the one before succeeded and each giving its reason in
            // `why`: JSON to a raw value, the raw value to the field's type with references
            // resolved, and the setter, which may still refuse.
            if (!json_to_value(it.value(), raw, why) ||
                !coerce(raw, f->type, f->elem, &resolver, value, why) || !f->set(*c, value, why))
                return fail_text(error, place_text(p.place) + " / fields." + it.key(), why);
        }
    }
    // Only now are all fields of every component set: checks may compare fields of other
    // components and objects too.
    for (const Pending& p : pending_) {
        Component* c = world_.get(p.comp);
        if (!c || !c->class_info().check) continue;
        std::string field, why;
        // A check may blame one field or, by leaving `field` empty, the component as a whole; the
        // place text follows suit.
        if (!c->class_info().check(*c, field, why))
            return fail_text(
                error, place_text(p.place) + (field.empty() ? "" : " / fields." + field), why);
    }
    pending_.clear();
    return true;
}

std::vector<Object*> SceneBuilder::roots() const {
    std::vector<Object*> out;
    // Roots destroyed since they were made are left out, so the list can be shorter than the one
    // in the file.
    for (ObjectId id : roots_)
        if (Object* o = world_.get(id)) out.push_back(o);
    return out;
}

void SceneBuilder::discard() {
    // Looks each root up again by id, because some may already be gone.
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
    // Knows three forms: "." is the object itself, "/Yard/Gate" starts from a root, and
    // "Gate/Latch" starts below `from`. An empty text resolves to nothing.
    Object* found = nullptr;
    if (text == ".") {
        found = &from;
    } else if (!text.empty() && text.front() == '/') {
        std::string_view rest = text.substr(1);
        std::string_view first = rest.substr(0, rest.find('/'));
        // "/Yard/Gate/Latch" splits into first "Yard" and tail "Gate/Latch". For "/Yard" the tail
        // would start at 5 in a text of 4, where substr throws, so the start is capped and the
        // tail comes out empty.
        std::string_view tail = rest.substr(std::min(rest.size(), first.size() + 1));
        auto try_root = [&](Object* r) {
            // The first hit wins. A root with the right name but without the path below it leaves
            // `found` null, so another root of the same name still gets its turn.
            if (found || !r || r->name() != first) return;
            found = tail.empty() ? r : r->find_child(tail);
        };
        // This load's own roots come first, so they win over objects of the same name already in
        // the world.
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
