// Scene and template files are parsed once a process and shared by every engine: an edit on
// disk (longer, shorter, the same length, broken and mended) is what the next load reads.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/scene/scene_manager.h"

namespace {

namespace fs = std::filesystem;

class DataFileReread : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::set_echo(false);
        dir_ = fs::temp_directory_path() /
               ("bh_reread_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "templates");
        write("catalogue.json", R"({"scenes": {"room": "room.json"}})");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Writes the file and moves its time on, as an edit a moment later would.
    void write(const std::string& name, const std::string& text) {
        const fs::path p = dir_ / name;
        const bool existed = fs::exists(p);
        const auto before = existed ? fs::last_write_time(p) : fs::file_time_type{};
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
        if (existed) fs::last_write_time(p, before + std::chrono::seconds(1));
    }
    std::unique_ptr<engine::Engine> engine() const {
        engine::EngineOptions o;
        o.memory_profile = true;
        o.data_dir = dir_;
        return std::make_unique<engine::Engine>(o);
    }
    static std::string root_names(engine::Engine& e) {
        std::string out;
        for (engine::Object* r : e.world().roots())
            out += r->name() + ";";
        return out;
    }

    fs::path dir_;
};

TEST_F(DataFileReread, EditedScenesAndTemplatesAreReadAgain) {
    write("templates/box.json", R"({"name": "Box1"})");
    write("room.json", R"({"objects": [{"name": "Hall"}, {"template": "box"}]})");
    auto e = engine();
    std::string error;
    ASSERT_TRUE(e->scenes().load("room", &error)) << error;
    EXPECT_EQ(root_names(*e), "Hall;Box1;");

    struct Edit {
        const char* what;
        const char* file;
        const char* text;
        const char* roots;  // after loading "room" again, in this engine and in a new one
    };
    const Edit edits[] = {
        {"the template grows", "templates/box.json", R"({"name": "BoxTwo"})", "Hall;BoxTwo;"},
        {"the same length", "templates/box.json", R"({"name": "BoxTwx"})", "Hall;BoxTwx;"},
        {"the scene shrinks", "room.json", R"({"objects": [{"template": "box"}]})", "BoxTwx;"},
        {"the scene the same length", "room.json", R"({"objects": [{"template": "xob"}]})",
         nullptr},
        {"mended", "room.json", R"({"objects": [{"template": "box"}]})", "BoxTwx;"},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        write(edit.file, edit.text);
        for (int fresh = 0; fresh < 2; ++fresh) {
            auto other = fresh ? engine() : nullptr;
            engine::Engine& in = fresh ? *other : *e;
            const bool loaded = in.scenes().load("room", &error);
            EXPECT_EQ(loaded, edit.roots != nullptr) << error;
            if (edit.roots) {
                EXPECT_EQ(root_names(in), edit.roots);
            }
        }
    }

    // A template broken on disk is refused by name at the next use, and read again once mended.
    write("templates/box.json", R"({"name": "Box)");
    EXPECT_EQ(e->scenes().instantiate("box", nullptr, &error), nullptr);
    EXPECT_NE(error.find("templates/box.json"), std::string::npos) << error;
    write("templates/box.json", R"({"name": "Box3"})");
    engine::Object* box = e->scenes().instantiate("box", nullptr, &error);
    ASSERT_NE(box, nullptr) << error;
    EXPECT_EQ(box->name(), "Box3");
}

}  // namespace
