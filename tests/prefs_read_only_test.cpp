// A profile that may not be written: read for the run, changes kept in memory, and the file,
// its log and its folder left exactly as they were.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "temp_dir.h"

namespace {
namespace fs = std::filesystem;
using engine::Log;
using engine::Prefs;
using TempDir = testkit::TempDir;

std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `body` in a forked child (which ends by a signal or its return value) and waits.
void run_in_child(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
}

bool log_has(const std::vector<std::string>& lines, const std::vector<std::string>& parts) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return std::all_of(parts.begin(), parts.end(), [&](const std::string& part) {
            return line.find(part) != std::string::npos;
        });
    });
}

// A profile that may not be written (by its mode, so that the test means the same as root, who
// could write anyway): its values are played with, changes stay in memory, and not one byte or
// file next to it changes.
TEST(PrefsReadOnly, ProfileIsReadKeptForTheRunAndNeverTouched) {
    constexpr auto kReadOnly =
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const auto fill = [](Prefs& p) {
        p.set_int("coins", 500);
        p.set_int("level2", 0);
        p.set_string("PlayerName", "Rex");
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path& dir, const fs::path& file)> make;
    };
    const Case cases[] = {
        {"file without write permission",
         [&](const fs::path&, const fs::path& file) {
             Prefs p(file);
             fill(p);
             fs::permissions(file, kReadOnly);
         }},
        {"writable file in a read-only folder",
         [&](const fs::path& dir, const fs::path& file) {
             {
                 Prefs p(file);
                 fill(p);
             }
             fs::permissions(dir, kReadOnly | fs::perms::owner_exec);
         }},
        {"read-only file whose last commits a kill left in the log",
         [&](const fs::path&, const fs::path& file) {
             run_in_child([&] {
                 Prefs p(file);
                 fill(p);
                 ::raise(SIGKILL);
                 return 1;
             });
             for (const char* suffix : {"", "-wal", "-shm"})
                 if (fs::exists(file.string() + suffix))
                     fs::permissions(file.string() + suffix, kReadOnly);
         }},
    };
    // Every file of the folder with its bytes; the index of the log is the library's scratch
    // memory, so only its presence counts.
    const auto folder = [](const fs::path& dir) {
        std::map<std::string, std::string> out;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            out[name] = name.ends_with("-shm") ? "" : read_bytes(entry.path());
        }
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        const fs::path dir = tmp.file("profile-folder");
        fs::create_directories(dir);
        const fs::path file = dir / "profile.db";
        c.make(dir, file);
        const auto before = folder(dir);
        ASSERT_TRUE(before.contains("profile.db"));
        const std::size_t mark = Log::count();
        {
            Prefs p(file);
            EXPECT_EQ(p.get_int("coins"), 500);
            EXPECT_TRUE(p.has_key("level2"));
            EXPECT_EQ(p.get_int("level2"), 0);
            EXPECT_EQ(p.get_string("PlayerName"), "Rex");
            p.set_int("coins", 7);
            {
                const auto b = p.batch();
                p.set_int("level3", 1);
                p.delete_key("PlayerName");
            }
            EXPECT_EQ(p.get_int("coins"), 7);
            EXPECT_EQ(p.get_int("level3"), 1);
            EXPECT_FALSE(p.has_key("PlayerName"));
        }
        const auto lines = Log::since(mark);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) {
                                    return l.find(file.string()) != std::string::npos;
                                }),
                  1)
            << ::testing::PrintToString(lines);
        EXPECT_TRUE(log_has(lines, {file.string(), "changes will not be saved"}));
        EXPECT_EQ(folder(dir), before);

        // Writable again, it still holds what it held.
        fs::permissions(dir, fs::perms::owner_all);
        for (const auto& entry : fs::directory_iterator(dir))
            fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write);
        Prefs reopened(file);
        EXPECT_EQ(reopened.get_int("coins"), 500);
        EXPECT_FALSE(reopened.has_key("level3"));
        EXPECT_EQ(reopened.get_string("PlayerName"), "Rex");
    }
}

// Nothing to read in a folder that may not be written: the run starts empty, and no file is
// made there behind the folder's back.
TEST(PrefsReadOnly, MissingProfileInAReadOnlyFolderIsNotCreated) {
    TempDir tmp;
    const fs::path dir = tmp.file("locked");
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    const std::size_t mark = Log::count();
    {
        Prefs p(dir / "profile.db");
        p.set_int("coins", 3);
        EXPECT_EQ(p.get_int("coins"), 3);
    }
    EXPECT_TRUE(log_has(Log::since(mark), {(dir / "profile.db").string(), "in memory only"}));
    EXPECT_TRUE(fs::is_empty(dir));
    fs::permissions(dir, fs::perms::owner_all);
}

}  // namespace
