// SceneBuilder: turns a scene file or an object template into staged objects. Template
// instances are expanded first, every class and field name is checked before anything is made,
// and references are resolved once all objects exist. Errors name the file, the place and why.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/handle.h"
#include "engine/core/value.h"
#include "engine/scene/json_reader.h"

namespace engine {

class Component;
class Object;
class World;

// Finds a template's parsed file by name; fills `file` with its path for messages.
using TemplateLookup = std::function<const nlohmann::json*(std::string_view name, std::string& file,
                                                           std::string& error)>;

// However templates multiply, one scene load or instance makes at most this many objects.
inline constexpr std::size_t kMaxSceneObjects = 200000;

class SceneBuilder {
  public:
    SceneBuilder(World& world, TemplateLookup templates);
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // Reads and checks a scene file ({"objects": [...]}); nothing is created yet.
    bool prepare_scene(const std::filesystem::path& file, const std::string& shown_name,
                       std::string& error);
    // Checks one template as a single root object.
    bool prepare_template(std::string_view name, std::string& error);

    std::size_t total() const;
    std::size_t created() const { return next_; }
    bool all_created() const { return next_ == total(); }

    // Creates up to `budget` more objects with their components, staged (nothing wakes).
    void create_some(std::size_t budget, uint32_t scene);
    // Sets every field, resolving references, then runs the classes' checks; false with the
    // first error.
    bool finish(std::string& error);
    // The new root objects, in file order.
    std::vector<Object*> roots() const;
    // Destroys whatever was created (a failed or cancelled load); nothing had woken.
    void discard();
    // Forgets the objects (they now belong to the world's scene).
    void release() {
        roots_.clear();
        made_.clear();
    }

  private:
    // A place in the files for messages: a step ("objects[2] \"Sofa\"", " / children[0]",
    // " -> templates/vase.json") after the place it continues. Kept as a tree so that a deep
    // or wide scene costs one short step per entry, not a whole path each.
    struct Place {
        int up;  // -1 at the start of a path
        std::string step;
    };
    struct Node;     // an object entry to create
    struct Pending;  // a component's fields, set once every object exists
    int add_place(int up, std::string step);
    std::string place_text(int place) const;
    bool fail(std::string& error, int place, const std::string& why) const;
    bool expand(const nlohmann::json& entry, int place, int depth, nlohmann::json& out,
                std::string& error);
    bool apply_override(nlohmann::json& base, const nlohmann::json& entry, int place, int depth,
                        bool instance, std::string& error);
    bool expand_children(const nlohmann::json& list, int place, int depth, nlohmann::json& out,
                         std::string& error);
    bool check_components(const nlohmann::json& list, int place, nlohmann::json& out,
                          std::string& error);
    void flatten(nlohmann::json& node, int parent);
    Object* resolve(std::string_view text, Object& from, std::string& error) const;

    World& world_;
    TemplateLookup templates_;
    std::vector<Place> places_;
    std::vector<Node> nodes_;
    std::size_t expanded_ = 0;  // objects the expansion has made so far
    std::vector<Pending> pending_;
    std::vector<ObjectId> roots_;
    std::vector<ObjectId> made_;  // parallel to nodes_
    std::size_t next_ = 0;
    bool scene_load_ = false;  // a whole scene: of the objects already there, only kept ones stay
};

}  // namespace engine
