// Scene and catalogue files no author would write, as a fuzzer does: catalogues broken in
// place, and files nested far deeper than any fixture, each refused where it is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/scene/scene_manager.h"
#include "probe_components.h"
#include "temp_dir.h"
#include "test_options.h"

namespace {
namespace fs = std::filesystem;
using engine::Engine;

// Feeds the engine broken catalogues and overdeep files, and checks that each is refused with a
// message naming the place. The first test opens one fixture directory per case and also asks for
// a scene that the refused catalogue must not give. The second writes its own files, gets one good
// scene running, then compares a snapshot of the world after each refused load. Both build their
// engine through make_engine, and the data directory must be complete before that call.
const fs::path kData = fs::path(BH_FIXTURE_DIR) / "scenes";

// Registration runs again for each engine, three times in the first test alone, so
// register_probe_types has to bear repeated calls in one process.
std::unique_ptr<Engine> make_engine(const fs::path& data_dir) {
    probe::register_probe_types();
    return std::make_unique<Engine>(testkit::engine_options(data_dir));
}

// Each object with its place, state and components: what a refused load must leave alone.
std::vector<std::string> snapshot(Engine& e) {
    // The first entry names the active scene, so a change of that alone still shows. Snapshots are
    // compared entry by entry, order included; the values of component fields are not recorded.
    std::vector<std::string> out{"scene " + e.scenes().active_scene()};
    for (engine::Object* o : e.world().all_objects(false)) {
        std::string line = std::to_string(o->serial()) + " " + o->path() +
                           (o->active_in_hierarchy() ? " on" : " off");
        for (engine::Component* c : o->components())
            line += " " + c->class_name();
        out.push_back(line);
    }
    return out;
}

TEST(SceneCatalogue, BrokenCatalogueNamesThePlaceAndTheTrueReason) {
    struct Case {
        const char* dir;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"catalogue_nul",
         {"catalogue.json: scenes.evil: ", "\"\\u0000\" holds a control character"}},
        {"catalogue_syntax", {"catalogue.json:4:22: not valid JSON"}},
        {"catalogue_number", {"catalogue.json:3:49: the number 1e400 is out of range"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        // A broken catalogue does not stop the engine from being built; the refusal is read
        // afterwards through catalogue_ok and catalogue_error.
        auto e = make_engine(kData / c.dir);
        EXPECT_FALSE(e->scenes().catalogue_ok());
        const std::string& why = e->scenes().catalogue_error();
        for (const std::string& part : c.parts)
            EXPECT_NE(why.find(part), std::string::npos) << "missing \"" << part << "\" in " << why;
        // Refused whole: not even its good entries load.
        std::string error;
        EXPECT_FALSE(e->scenes().load("house", &error));
        // The wording tells this refusal from others, such as a scene name the catalogue does not
        // list.
        EXPECT_NE(error.find("the catalogue was refused"), std::string::npos) << error;
        EXPECT_EQ(e->world().object_count(), 0u);
    }
}

// Files far deeper than the fixtures hold, written on the spot: each would once overflow the
// stack or take half a minute, and must now be refused at once with the scene left running.
TEST(SceneDeepFiles, RefusedWhereTheyAreReadAndTheSceneStays) {
    testkit::TempDir data;
    auto write = [&](const fs::path& name, const std::string& text) {
        // ofstream makes no directories, so templates/ must exist before templates/deep.json is
        // opened.
        fs::create_directories(data.file(name.parent_path().string()));
        // The temporary stream closes at the end of the statement, so the text is written out
        // before the engine reads it.
        std::ofstream(data.file(name.string())) << text;
    };
    auto nested = [](std::size_t depth) {
        return std::string(depth, '[') + std::string(depth, ']');
    };
    std::string chain = "{\"name\": \"Top\"";
    // Each turn opens an array and an object, so 4000 turns nest 8000 levels. Two turns, once
    // closed, would give {"name": "Top", "children": [{"name": "C0", "children": [{"name":
    // "C1"}]}]}.
    for (int i = 0; i < 4000; ++i)
        chain += ", \"children\": [{\"name\": \"C" + std::to_string(i) + "\"";
    for (int i = 0; i < 4000; ++i)
        chain += "}]";
    chain += "}";
    write("calm.json", R"({"objects": [{"name": "Calm", "components": [{"type": "Probe"}]}]})");
    write("deep_value.json",
          "{\"objects\": [{\"name\": \"Sofa\", \"components\": [{\"type\": \"Probe\",\n"
          "  \"fields\": {\"numbers\": " +
              nested(20000) + "}}]}]}");
    write("deep_children.json", "{\"objects\": [\n" + chain + "]}");
    write("deep_template.json", R"({"objects": [{"template": "deep"}]})");
    write("templates/deep.json",
          "{\"name\": \"Deep\", \"components\": [{\"type\": \"Probe\", "
          "\"fields\": {\"numbers\": " +
              nested(20000) + "}}]}");
    write("catalogue.json", R"({"scenes": {"calm": "calm.json", "deep_value": "deep_value.json",
        "deep_children": "deep_children.json", "deep_template": "deep_template.json"}})");

    auto e = make_engine(data.dir());
    ASSERT_TRUE(e->scenes().catalogue_ok()) << e->scenes().catalogue_error();
    std::string error;
    ASSERT_TRUE(e->scenes().load("calm", &error)) << error;
    e->frame(1.0 / 60);
    const auto before = snapshot(*e);
    struct Case {
        const char* scene;
        std::string where;
    };
    // The last case is refused in the template's own file, not in the scene that uses it.
    const Case cases[] = {
        {"deep_value", "deep_value.json:2:"},
        {"deep_children", "deep_children.json:2:"},
        {"deep_template", "templates/deep.json:1:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        EXPECT_FALSE(e->scenes().load(c.scene, &error));
        EXPECT_NE(error.find(c.where), std::string::npos) << error.substr(0, 300);
        EXPECT_NE(error.find("nested deeper than 128 levels"), std::string::npos)
            << error.substr(0, 300);
        // No frame runs between the snapshots, so a difference can only come from the refused
        // load.
        EXPECT_EQ(snapshot(*e), before);
    }
    EXPECT_EQ(e->scenes().instantiate("deep", nullptr, &error), nullptr);
    EXPECT_NE(error.find("nested deeper than 128 levels"), std::string::npos)
        << error.substr(0, 300);
    EXPECT_EQ(snapshot(*e), before);
    EXPECT_EQ(e->scenes().active_scene(), "calm");
}

}  // namespace
