// Scene catalogue, synchronous and frame-sliced loads, the swap, and run-time templates.
#include "engine/scene/scene_manager.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/json_file_cache.h"
#include "engine/scene/scene_builder.h"

namespace engine {

using nlohmann::json;

namespace {

// How many objects an async load creates per frame: big scenes spread over a few frames.
constexpr std::size_t kObjectsPerFrame = 400;

// Names usable as scene or template names: no separators, no dots at the start.
bool plain_name(std::string_view n) {
    // The first-character test refuses "..", while a dot further in is allowed: "house.v2" passes.
    // The limit counts bytes, not letters.
    if (n.empty() || n.size() > 100 || n.front() == '.') return false;
    // The cast matters: isalnum is undefined for a negative char, which a byte of 0x80 or above
    // can be.
    for (char c : n)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ' ||
              c == '.'))
            return false;
    return true;
}

// A catalogue file entry must stay inside the data folder.
bool safe_relative(const std::string& p) {
    std::filesystem::path path(p);
    if (p.empty() || path.is_absolute()) return false;
    // Whole path parts are compared, so "maps/a..b.json" passes, while "maps/../b.json" is refused
    // even though it would resolve inside the folder.
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

// A NUL would cut the name short where the system reads it ("\u0000" is the data folder itself);
// other control characters are no part of a file name we ship.
bool has_control_character(const std::string& p) {
    // Without the cast, the bytes of a UTF-8 letter would be negative where char is signed and
    // would count as below 0x20.
    for (char c : p)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    return false;
}

// A text for a message, control characters escaped.
std::string shown(const std::string& s) {
    // Dumping as JSON adds the quotes and turns a line break into \n. The replace handler swaps
    // invalid UTF-8 for a replacement character; the default handler would throw.
    return json(s).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Why a name cannot be loaded; a refused catalogue is the reason none can.
std::string not_a_scene(std::string_view name, const std::string& catalogue_error) {
    std::string why = "\"" + std::string(name) + "\" is not a scene of the catalogue";
    if (!catalogue_error.empty()) why += " (the catalogue was refused: " + catalogue_error + ")";
    return why;
}

}  // namespace

// Holds ownership, not a lookup table: template_json asks JsonFileCache each time and hands out a
// raw pointer, which stays valid because the parse is kept here.
struct SceneManager::TemplateCache {
    // Every parse handed out stays alive with the engine: a builder may still hold one that a
    // newer read of an edited file replaced.
    std::vector<std::shared_ptr<const nlohmann::json>> held;
};

// One sliced load. The state is shared with whoever called load_async, so it can outlive this
// struct; the builder and its staged objects belong to the load alone.
struct SceneManager::Async {
    std::shared_ptr<SceneLoad> state;
    std::unique_ptr<SceneBuilder> builder;
    uint32_t scene = 0;
    bool prepared = false;
};

SceneManager::SceneManager(Engine& engine, std::filesystem::path data_dir)
    : engine_(engine),
      data_dir_(std::move(data_dir)),
      template_cache_(std::make_unique<TemplateCache>()) {
    read_catalogue();
}

// The engine destroys the world first, and with it any half-built load: the builders must not
// touch it again here.
SceneManager::~SceneManager() = default;

// All or nothing: one bad entry empties the whole catalogue. Failure is not thrown but kept in
// catalogue_error_, which catalogue_ok() tests and not_a_scene() quotes later.
void SceneManager::read_catalogue() {
    std::filesystem::path file = data_dir_ / "catalogue.json";
    std::ifstream in(file);
    if (!in) {
        catalogue_error_ = file.string() + ": cannot open the scene catalogue";
        engine_.log().write(catalogue_error_);
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Entries are added while the loop checks them, so a refusal halfway has to clear those
    // already in.
    auto refuse_all = [&](const std::string& why) {
        catalogue_error_ = why;
        scenes_.clear();
        engine_.log().write(catalogue_error_);
    };
    auto bad = [&](const std::string& why) { refuse_all(file.string() + ": " + why); };
    json doc;
    std::string parse_error;  // names the file, line and column itself
    if (!parse_json_text(text.str(), file.string(), doc, parse_error))
        return refuse_all(parse_error);
    if (!doc.is_object()) return bad("not a valid JSON object");
    // The contains test must come first: operator[] on a non-const json object inserts a null for
    // a missing key.
    if (!doc.contains("scenes") || !doc["scenes"].is_object())
        return bad("\"scenes\" (scene name -> file) is missing");
    for (auto it = doc["scenes"].begin(); it != doc["scenes"].end(); ++it) {
        if (!plain_name(it.key()))
            return bad("scene name " + shown(it.key()) + " is not a plain name");
        const std::string place = "scenes." + it.key() + ": ";
        if (!it.value().is_string())
            return bad(place + "the file must be a path inside the data folder");
        const std::string entry = it.value().get<std::string>();
        if (has_control_character(entry))
            return bad(place + "the file name " + shown(entry) + " holds a control character");
        if (!safe_relative(entry))
            return bad(place + "the file must be a path inside the data folder");
        scenes_.emplace(it.key(), entry);
    }
    // Checked after the loop because has_scene looks in the filled map. start_ is assigned last,
    // so a refused catalogue leaves it empty.
    if (doc.contains("start")) {
        if (!doc["start"].is_string() || !has_scene(doc["start"].get<std::string>()))
            return bad("\"start\" must name a scene of the catalogue");
        start_ = doc["start"].get<std::string>();
    }
}

bool SceneManager::has_scene(std::string_view name) const {
    return scenes_.find(name) != scenes_.end();
}

std::vector<std::string> SceneManager::scene_names() const {
    std::vector<std::string> out;
    for (const auto& [name, file] : scenes_)
        out.push_back(name);
    return out;
}

// Fills the path before any check, so the caller has it for messages even on failure. Null means
// the error text is set; otherwise the pointer lives as long as this manager.
const json* SceneManager::template_json(std::string_view name, std::string& file,
                                        std::string& error) {
    file = "templates/" + std::string(name) + ".json";
    if (!plain_name(name)) {
        error = "\"" + std::string(name) + "\" is not a template name";
        return nullptr;
    }
    std::shared_ptr<const json> doc;
    switch (JsonFileCache::read(data_dir_ / file, file, doc, error)) {
        case JsonFileCache::Status::CannotOpen:
            error = "no template \"" + std::string(name) + "\" (" + file + ")";
            return nullptr;
        case JsonFileCache::Status::Bad:
            return nullptr;
        case JsonFileCache::Status::Ok:
            break;
    }
    if (!doc->is_object()) {
        error = file + ": a template holds one object entry (a JSON object)";
        return nullptr;
    }
    auto& held = template_cache_->held;
    // Shared pointers compare by address: an unchanged parse is held once, and a new parse of an
    // edited file is added beside the old one.
    if (std::find(held.begin(), held.end(), doc) == held.end()) held.push_back(doc);
    return doc.get();
}

// Tests only that the file is there. It is not parsed, so instantiate can still fail after a true
// answer.
bool SceneManager::has_template(std::string_view name) const {
    return plain_name(name) && std::filesystem::is_regular_file(data_dir_ / "templates" /
                                                                (std::string(name) + ".json"));
}

// The lookup captures this manager, so a builder must not look up templates after the manager is
// gone.
std::unique_ptr<SceneBuilder> SceneManager::make_builder() {
    return std::make_unique<SceneBuilder>(
        engine_.world(), [this](std::string_view n, std::string& f, std::string& e) {
            return template_json(n, f, e);
        });
}

bool SceneManager::refuse(const std::string& why, std::string* error) {
    engine_.log().write("Scene load refused: " + why);
    if (error) *error = why;
    return false;
}

// Needs a builder whose finish() succeeded. The new roots already stand in the world beside the
// old ones, so the old are found by leaving out the new. The roots must be read before release(),
// which clears the builder's list.
void SceneManager::swap_in(SceneBuilder& builder, const std::string& name) {
    World& world = engine_.world();
    engine_.navigation().level_changed();  // the old level's mesh goes before its agents do
    std::vector<Object*> fresh = builder.roots();
    std::vector<ObjectId> kept;
    for (Object* r : world.roots()) {
        if (r->destroying() || std::find(fresh.begin(), fresh.end(), r) != fresh.end()) continue;
        if (r->kept_on_load())
            kept.push_back(r->id());
        else
            world.destroy_now(*r);
    }
    builder.release();
    // Set before activate, so that code run by waking objects already sees the new name in
    // active_scene().
    active_ = name;
    world.activate(fresh);
    world.scene_loaded(kept);
}

// The current scene is not touched until finish() has succeeded, so each refusal before that
// leaves it running. During a frame, true means built and waiting, not yet showing.
bool SceneManager::load(std::string_view name, std::string* error) {
    Log::Scope scope(engine_.log());  // the awakes of what loads log to this engine
    if (!has_scene(name)) return refuse(not_a_scene(name, catalogue_error_), error);
    std::string file = scenes_.find(name)->second;
    auto builder = make_builder();
    std::string why;
    if (!builder->prepare_scene(data_dir_ / file, file, why)) return refuse(why, error);
    builder->create_some(builder->total(), next_scene_++);
    if (!builder->finish(why)) {
        builder->discard();
        return refuse(why, error);
    }
    // Reached only after the direct load has succeeded; a refused one leaves the sliced load
    // going.
    if (async_) {  // a direct load wins over one still building
        async_->builder->discard();
        async_->state->done = async_->state->failed = true;
        async_->state->error = "replaced by a direct load of " + std::string(name);
        async_.reset();
    }
    if (engine_.in_frame()) {
        // With two loads in one frame the later wins, and the staged objects of the earlier must
        // be destroyed.
        if (deferred_) deferred_->discard();
        deferred_ = std::move(builder);
        deferred_name_ = std::string(name);
    } else {
        swap_in(*builder, std::string(name));
    }
    return true;
}

// Opens no file: the first end_of_frame does that. An unknown name gives a state already done and
// failed, not null, and leaves a running load alone.
std::shared_ptr<const SceneLoad> SceneManager::load_async(std::string_view name) {
    auto state = std::make_shared<SceneLoad>();
    state->scene = std::string(name);
    if (!has_scene(name)) {
        state->done = state->failed = true;
        state->error = not_a_scene(name, catalogue_error_);
        engine_.log().write("Scene load refused: " + state->error);
        return state;
    }
    if (async_) {
        async_->builder->discard();
        async_->state->done = async_->state->failed = true;
        async_->state->error = "replaced by a load of " + std::string(name);
    }
    async_ = std::make_unique<Async>();
    async_->state = state;
    async_->builder = make_builder();
    async_->scene = next_scene_++;
    return state;
}

// Takes one async step per call. With 1000 objects, the first call prepares (progress 0.1), the
// next three bring created to 400, 800 and 1000 (0.42, 0.74, 0.9), the last of them also runs
// finish() and sets ready, and the fifth call swaps.
void SceneManager::end_of_frame() {
    if (deferred_) {
        // Moved out first, so that a load requested while swap_in wakes objects finds deferred_
        // empty and does not discard the builder in use.
        auto builder = std::move(deferred_);
        swap_in(*builder, deferred_name_);
    }
    if (!async_) return;
    Async& a = *async_;
    SceneLoad& s = *a.state;
    std::string why;
    if (!a.prepared) {
        // The find needs no end test: load_async refused unknown names, and scenes_ does not
        // change after construction.
        std::string file = scenes_.find(s.scene)->second;
        if (!a.builder->prepare_scene(data_dir_ / file, file, why)) {
            s.done = s.failed = true;
            s.error = why;
            engine_.log().write("Scene load refused: " + why);
            async_.reset();
            return;
        }
        a.prepared = true;
        s.progress = 0.1f;
        return;
    }
    if (s.ready) {
        // Clears async_ before objects wake, so a load they start cannot discard this builder. The
        // local also keeps the state that s refers to alive for the lines after the swap.
        auto done = std::move(async_);
        swap_in(*done->builder, s.scene);
        s.progress = 1;
        s.done = true;
        return;
    }
    a.builder->create_some(kObjectsPerFrame, a.scene);
    // An empty scene has a total of 0 and counts as fully created, which avoids dividing by zero.
    float share = a.builder->total() ? float(a.builder->created()) / float(a.builder->total()) : 1;
    s.progress = 0.1f + 0.8f * share;
    if (!a.builder->all_created()) return;
    if (!a.builder->finish(why)) {
        // The objects are already staged in the world, so they must be destroyed before the
        // builder is dropped.
        a.builder->discard();
        s.done = s.failed = true;
        s.error = why;
        engine_.log().write("Scene load refused: " + why);
        async_.reset();
        return;
    }
    s.ready = true;
}

// Leaves the tree staged, so callers can pose it before waking it. Scene number 0 stands apart
// from loaded scenes, whose numbers start at 1.
Object* SceneManager::build_template(std::string_view name, Object* parent, std::string* error) {
    auto builder = make_builder();
    std::string why;
    bool ok = builder->prepare_template(name, why);
    if (ok) {
        // Built as the scene of its parent, or of no scene.
        builder->create_some(builder->total(), parent ? parent->scene() : 0);
        ok = builder->finish(why);
        if (!ok) builder->discard();
    }
    if (!ok) {
        engine_.log().write("Cannot instantiate: " + why);
        if (error) *error = why;
        return nullptr;
    }
    // A template is prepared as a single root, so front() exists after success. It must be read
    // before release() empties the list.
    Object* root = builder->roots().front();
    builder->release();
    if (parent) root->set_parent(parent, false);
    return root;
}

Object* SceneManager::instantiate(std::string_view name, Object* parent, std::string* error) {
    Log::Scope scope(engine_.log());
    Object* root = build_template(name, parent, error);
    if (!root) return nullptr;
    engine_.world().activate({root});
    return engine_.world().get(root->id());
}

Object* SceneManager::instantiate(std::string_view name, glm::vec3 position, glm::quat rotation,
                                  Object* parent, std::string* error) {
    Log::Scope scope(engine_.log());
    Object* root = build_template(name, parent, error);
    if (!root) return nullptr;
    // The pose is set after parenting and before activate, so waking components already find the
    // object in place.
    root->set_position(position);
    root->set_rotation(rotation);
    engine_.world().activate({root});
    return engine_.world().get(root->id());
}

}  // namespace engine
