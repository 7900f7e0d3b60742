// SceneManager: the scene catalogue (name -> file), loading by name at once or over frames
// with progress, the active scene, and templates instantiated at run time. A name that comes
// from outside can only ever pick a catalogue entry, never a path.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

namespace engine {

class Engine;
class Object;
class SceneBuilder;

// A load in progress, as its starter sees it.
struct SceneLoad {
    std::string scene;
    float progress = 0;  // 0 to 1; 1 once the new scene has replaced the old one
    // Built and checked: it replaces the old scene at the end of the next frame, which the
    // old scene's objects still live through (a loading screen can say it is done).
    bool ready = false;
    bool done = false;  // finished, well or not
    bool failed = false;
    std::string error;
};

class SceneManager {
  public:
    SceneManager(Engine& engine, std::filesystem::path data_dir);
    ~SceneManager();

    // The catalogue (data_dir/catalogue.json) is read at start; a broken one leaves it empty.
    bool catalogue_ok() const { return catalogue_error_.empty(); }
    const std::string& catalogue_error() const { return catalogue_error_; }
    const std::string& start_scene() const { return start_; }
    bool has_scene(std::string_view name) const;
    std::vector<std::string> scene_names() const;
    const std::filesystem::path& data_dir() const { return data_dir_; }

    // The name of the scene now showing ("" before the first load).
    const std::string& active_scene() const { return active_; }

    // Builds the scene and replaces the current one: at once when called between frames, at
    // the end of the frame when called from a component. On any error the current scene stays,
    // the error is logged (and copied to `error`) and false is returned.
    bool load(std::string_view name, std::string* error = nullptr);
    // Builds the scene over the next frames; it replaces the current one when ready. A new
    // request cancels one still building.
    std::shared_ptr<const SceneLoad> load_async(std::string_view name);
    bool loading() const { return async_ != nullptr; }

    // A template's objects as a new tree, woken at once; keeps the template's own pose when no
    // pose is given. Null (and a logged error) for an unknown or broken template.
    Object* instantiate(std::string_view name, Object* parent = nullptr,
                        std::string* error = nullptr);
    Object* instantiate(std::string_view name, glm::vec3 position, glm::quat rotation,
                        Object* parent = nullptr, std::string* error = nullptr);
    bool has_template(std::string_view name) const;

    // Driven by the engine after each frame: async steps and deferred swaps.
    void end_of_frame();

  private:
    struct Async;
    struct TemplateCache;  // parsed template files by name
    void read_catalogue();
    const nlohmann::json* template_json(std::string_view name, std::string& file,
                                        std::string& error);
    std::unique_ptr<SceneBuilder> make_builder();
    void swap_in(SceneBuilder& builder, const std::string& name);
    // A template's tree, built and staged under `parent`; the caller poses and activates it.
    Object* build_template(std::string_view name, Object* parent, std::string* error);
    bool refuse(const std::string& why, std::string* error);

    Engine& engine_;
    std::filesystem::path data_dir_;
    std::string catalogue_error_;
    std::string start_;
    std::map<std::string, std::string, std::less<>> scenes_;  // name -> file under data_dir_
    std::unique_ptr<TemplateCache> template_cache_;
    std::string active_;
    uint32_t next_scene_ = 1;
    std::unique_ptr<SceneBuilder> deferred_;  // built during a frame, swapped in after it
    std::string deferred_name_;
    std::unique_ptr<Async> async_;
};

}  // namespace engine
