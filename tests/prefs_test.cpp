// Prefs: typed values and defaults, persistence across reopen and across a killed process,
// recovery from damaged files and from failing disks.
#include "engine/prefs/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "temp_dir.h"

namespace {
namespace fs = std::filesystem;
using engine::Log;
using engine::Prefs;

using TempDir = testkit::TempDir;

// Reads the whole file in binary mode. A file that can't be opened gives an empty string rather
// than an error, so a comparison against it fails without saying why.
std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The length comes from the view, so nul bytes inside it are
// written too.
void write_bytes(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on a file behind the store's back, the way a hand edit or another program would.
void exec_sql(const fs::path& p, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    // The message is SQLite's own allocation, so it is copied before sqlite3_free releases it.
    const std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    // Checked only after the close, so a failed statement doesn't leave the connection open on the
    // file. ASSERT returns from this helper alone: the calling test carries on.
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Runs `body` in a forked child and returns its wait status. The child ends by raise(SIGKILL)
// or by returning an exit code; gtest assertions must not be used inside.
int run_in_child(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    // _exit skips the exit handlers and static destructors the child inherited from the test
    // runner. Objects local to `body` are still destroyed when it returns, but not when it raises
    // SIGKILL.
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// WTERMSIG means something only once WIFSIGNALED holds, hence the order. A child that exits by
// itself, with whatever code, doesn't count as killed.
bool killed(int status) {
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// True when a single line contains every part, in any order. Parts spread over several lines don't
// match.
bool log_has(const std::vector<std::string>& lines, const std::vector<std::string>& parts) {
    for (const std::string& line : lines) {
        bool all = true;
        for (const std::string& part : parts)
            all = all && line.find(part) != std::string::npos;
        if (all) return true;
    }
    return false;
}

// Comparing representations tells -0.0f from 0.0f, which == calls equal, and lets a NaN equal
// itself, which == denies.
uint32_t bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

// Files that a damaged store was moved to, in `dir`.
std::vector<fs::path> corrupt_files(const fs::path& dir, const std::string& base) {
    std::vector<fs::path> out;
    // The dots of `base` are escaped so that they match only dots: "profile.db" becomes
    // "profile\.db". After it come ".corrupt-", eight digits, a dash, six digits and, optionally,
    // a dash with a number. regex_match needs the whole name to fit, so a longer name with another
    // ending is not counted.
    const std::regex name(std::regex_replace(base, std::regex(R"([.])"), R"(\.)") +
                          R"(\.corrupt-\d{8}-\d{6}(-\d+)?)");
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (std::regex_match(entry.path().filename().string(), name)) out.push_back(entry.path());
    }
    // Directory iteration has no defined order; sorting gives callers a stable one to index into.
    std::sort(out.begin(), out.end());
    return out;
}

// ---- Values, on both kinds of store ----

class PrefsValues : public ::testing::TestWithParam<bool> {
  protected:
    // The parameter picks the store: true opens a file in the temporary folder, false uses the
    // in-memory kind. Both must pass the same tests.
    void SetUp() override {
        prefs_ = GetParam() ? std::make_unique<Prefs>(tmp_.file("profile.db")) : Prefs::in_memory();
    }
    // Declared before prefs_ so that it is destroyed after it: the store closes while its folder
    // object still exists.
    TempDir tmp_;
    std::unique_ptr<Prefs> prefs_;
};

TEST_P(PrefsValues, MissingKeysAndOtherTypesReadAsDefaults) {
    Prefs& p = *prefs_;
    EXPECT_EQ(p.get_int("coins"), 0);
    // Compared by bits because -0.0f would pass an ordinary comparison with 0.0f.
    EXPECT_EQ(bits(p.get_float("SetSound")), bits(0.0f));
    EXPECT_EQ(p.get_string("PlayerName"), "");
    EXPECT_FALSE(p.has_key("coins"));
    // A missing key and a stored zero both read as 0 through get_int; has_key and type_of are what
    // tell them apart.
    EXPECT_EQ(p.type_of("coins"), std::nullopt);

    p.set_int("i", 7);
    p.set_float("f", 0.5f);
    p.set_string("s", "text");
    EXPECT_EQ(p.get_int("i"), 7);
    EXPECT_EQ(p.get_float("f"), 0.5f);
    EXPECT_EQ(p.get_string("s"), "text");
    // Every other-typed read gives that type's default, not a conversion.
    EXPECT_EQ(p.get_float("i"), 0.0f);
    EXPECT_EQ(p.get_string("i"), "");
    EXPECT_EQ(p.get_int("f"), 0);
    EXPECT_EQ(p.get_string("f"), "");
    EXPECT_EQ(p.get_int("s"), 0);
    EXPECT_EQ(p.get_float("s"), 0.0f);
    EXPECT_EQ(p.type_of("i"), Prefs::Type::Int);
    EXPECT_EQ(p.type_of("f"), Prefs::Type::Float);
    EXPECT_EQ(p.type_of("s"), Prefs::Type::String);
}

// The two keys differ only in the case of their first letter. Each keeps its own value, and
// deleting one must leave the other.
TEST_P(PrefsValues, KeysAreCaseSensitive) {
    Prefs& p = *prefs_;
    p.set_string("PlayerName", "Rex");
    EXPECT_FALSE(p.has_key("playerName"));
    p.set_string("playerName", "rex");
    EXPECT_EQ(p.get_string("PlayerName"), "Rex");
    EXPECT_EQ(p.get_string("playerName"), "rex");
    p.delete_key("playerName");
    EXPECT_EQ(p.get_string("PlayerName"), "Rex");
    EXPECT_FALSE(p.has_key("playerName"));
}

TEST_P(PrefsValues, OverwriteRetypesDeleteRemovesKeysListSorted) {
    Prefs& p = *prefs_;
    p.set_int("k", 5);
    // A key holds one value of one type: setting it with another type replaces the old value, so
    // the int 5 is no longer readable and get_int falls back to 0.
    p.set_string("k", "five");
    EXPECT_EQ(p.type_of("k"), Prefs::Type::String);
    EXPECT_EQ(p.get_int("k"), 0);
    p.set_float("k", 5.5f);
    EXPECT_EQ(p.get_float("k"), 5.5f);
    EXPECT_EQ(p.get_string("k"), "");
    p.delete_key("k");
    EXPECT_FALSE(p.has_key("k"));
    EXPECT_EQ(p.get_float("k"), 0.0f);
    p.delete_key("never-there");  // harmless
    for (const char* k : {"level10", "2", "coins", "Zebra", "level2", "k"})
        p.set_int(k, 1);
    p.delete_key("Zebra");
    // Keys come back in plain string order, not numeric or insertion order: "2" sorts before the
    // letters, and "level10" before "level2" because '1' is less than '2'. "k", deleted earlier,
    // is listed again because the loop set it anew.
    EXPECT_EQ(p.keys(), (std::vector<std::string>{"2", "coins", "k", "level10", "level2"}));
}

// Supplies the readable suffix of each test instance's name, which has to be unique within the
// suite.
std::string store_kind(const ::testing::TestParamInfo<bool>& param) {
    return param.param ? "Disk" : "Memory";
}
INSTANTIATE_TEST_SUITE_P(MemoryAndDisk, PrefsValues, ::testing::Bool(), store_kind);

// ---- Persistence across close and reopen ----

// Alternatives in the order of Prefs::Type.
using Stored = std::variant<int32_t, float, std::string>;

// Shared by the writing and the checking half of the reopen test, so both walk the same list. It
// holds limits of each type, floats that == can't verify, and keys that would break SQL put
// together from strings.
const std::vector<std::pair<std::string, Stored>>& awkward_values() {
    using S = std::string;
    // Built once, on first use. The text with a nul passes its length, 3, explicitly; without it
    // the string would end after the "a".
    static const std::vector<std::pair<std::string, Stored>> values = {
        {"int max", INT32_MAX},
        {"int min", INT32_MIN},
        {"int minus one", -1},
        {"float 0.8", 0.8f},
        {"float -0", -0.0f},
        {"float smallest", std::numeric_limits<float>::denorm_min()},
        {"float max", FLT_MAX},
        {"float -inf", -std::numeric_limits<float>::infinity()},
        {"float nan payload", std::bit_cast<float>(0x7fc01234u)},
        {"string empty", S()},
        {"string unicode", S("Příliš žluťoučký pes 🐶 小狗")},
        {"string with nul", S("a\0b", 3)},
        {"string long", S(100000, 'x')},
        {"", 42},
        {"key with \"quotes\" and 'apostrophes'", 3},
        {"key; DROP TABLE prefs; --", S("still here")},
        {"klíč", 1.5f},
    };
    return values;
}

// The alternative held by the variant selects the setter, so the value is stored under the
// matching type. The last branch can only be a string, since the other two are ruled out.
void write_value(Prefs& p, const std::string& key, const Stored& v) {
    if (const auto* i = std::get_if<int32_t>(&v)) {
        p.set_int(key, *i);
    } else if (const auto* f = std::get_if<float>(&v)) {
        p.set_float(key, *f);
    } else {
        p.set_string(key, std::get<std::string>(v));
    }
}

void expect_value(const Prefs& p, const std::string& key, const Stored& v) {
    SCOPED_TRACE("key \"" + key + "\"");
    // Casts the variant's index to the type, so the alternatives of Stored and the enumerators
    // must stay in step: 0 is Int, 1 Float, 2 String. On a mismatch the helper returns here,
    // before a getter could report a misleading default.
    ASSERT_EQ(p.type_of(key), static_cast<Prefs::Type>(v.index()));
    if (const auto* i = std::get_if<int32_t>(&v)) {
        EXPECT_EQ(p.get_int(key), *i);
    } else if (const auto* f = std::get_if<float>(&v)) {
        // Bits again, for the negative zero and the NaN in the list.
        EXPECT_EQ(bits(p.get_float(key)), bits(*f));
    } else {
        EXPECT_EQ(p.get_string(key), std::get<std::string>(v));
    }
}

TEST(PrefsPersistence, ValuesSurviveReopenBitExact) {
    TempDir tmp;
    // Neither folder exists yet, so opening the store has to create the whole chain.
    const fs::path path = tmp.file("nested/folders/profile.db");
    {
        Prefs p(path);
        EXPECT_EQ(p.path(), path);
        for (const auto& [key, v] : awkward_values())
            write_value(p, key, v);
    }
    // The first store went out of scope above. It has to be closed by now, because a second store
    // on a file in use would run in memory and see none of these values.
    Prefs p(path);
    std::vector<std::string> expected_keys;
    for (const auto& [key, v] : awkward_values()) {
        expect_value(p, key, v);
        expected_keys.push_back(key);
    }
    // The list isn't in key order while keys() returns a sorted one, so the expectation is sorted
    // before comparing.
    std::sort(expected_keys.begin(), expected_keys.end());
    EXPECT_EQ(p.keys(), expected_keys);
}

TEST(PrefsPersistence, TypeChangesDeletesAndBatchesSurviveReopen) {
    TempDir tmp;
    const fs::path path = tmp.file("profile.db");
    {
        Prefs p(path);
        p.set_int("retyped", 1);
        p.set_string("retyped", "now text");
        p.set_int("deleted", 1);
        p.delete_key("deleted");
        p.set_float("zero", 0.0f);
        p.set_float("zero", -0.0f);  // differs from 0.0 only in its bits
        // Declared after `p`, so it is destroyed first: the outer batch ends while the store is
        // still open.
        const auto outer = p.batch();
        {
            const auto inner = p.batch();
            p.set_int("in batch", 9);
        }
        // Written after the inner batch has ended but still within the outer one, so it is saved
        // when the outer one ends.
        p.set_int("after inner batch", 10);
    }
    Prefs p(path);
    EXPECT_EQ(p.get_string("retyped"), "now text");
    EXPECT_FALSE(p.has_key("deleted"));
    EXPECT_EQ(bits(p.get_float("zero")), bits(-0.0f));
    EXPECT_EQ(p.get_int("in batch"), 9);
    EXPECT_EQ(p.get_int("after inner batch"), 10);
}

TEST(PrefsPersistence, DefaultPathFollowsEnvironment) {
    // A null pointer stands for an unset variable, which is a different case from one set to some
    // text.
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    // An absolute XDG_DATA_HOME wins. A relative one is ignored in favour of .local/share under
    // HOME, and with neither variable set the result is a bare relative file name.
    const Case cases[] = {
        {"/xdg", "/home/u", "/xdg/barkhollow/profile.db"},
        {"relative/xdg", "/home/u", "/home/u/.local/share/barkhollow/profile.db"},
        {"", "/home/u", "/home/u/.local/share/barkhollow/profile.db"},
        {nullptr, "/home/u", "/home/u/.local/share/barkhollow/profile.db"},
        {nullptr, nullptr, "profile.db"},
    };
    const auto put = [](const char* name, const char* v) {
        v ? ::setenv(name, v, 1) : ::unsetenv(name);
    };
    // Copies the text, because the pointer from getenv may stop being valid once the environment
    // changes. An unset variable becomes nullopt, so it can be unset again later.
    const auto saved = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    for (const Case& c : cases) {
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", c.home);
        EXPECT_EQ(Prefs::default_path(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    // The environment belongs to the whole test process, so both variables are put back for the
    // tests that follow. The loop uses EXPECT, which doesn't return early, so a failure still
    // reaches this point.
    put("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
    put("HOME", home ? home->c_str() : nullptr);
}

// ---- Durability when the process is killed ----

struct KillCase {
    const char* name;
    // Runs in the child on an open store that already holds "seeded" = 7. It may raise SIGKILL
    // itself, to die while a batch is still open; otherwise the kill follows its return.
    std::function<void(Prefs&)> before_kill;
    std::map<std::string, int32_t> present;
    std::vector<std::string> absent;
};

TEST(PrefsDurability, CommittedWritesSurviveSigkillAndOpenBatchesVanish) {
    const KillCase cases[] = {
        {"single writes",
         [](Prefs& p) {
             // Outside a batch each change must be on disk when its call returns, since the kill
             // leaves no destructor to save it.
             p.set_int("coins", 250);
             p.set_int("level3", 2);
             p.delete_key("seeded");
         },
         {{"coins", 250}, {"level3", 2}},
         {"seeded"}},
        {"committed batch",
         [](Prefs& p) {
             // Ends when the lambda returns, so this batch is complete before the caller raises
             // the signal.
             const auto b = p.batch();
             p.set_int("coins", 1);
             p.set_int("skin", 3);
         },
         {{"coins", 1}, {"skin", 3}, {"seeded", 7}},
         {}},
        {"batch open at the kill",
         [](Prefs& p) {
             p.set_int("before", 1);
             // The kill comes inside this scope, so the batch never ends. Its set and its delete
             // must both vanish: "coins" is absent and "seeded" is still 7, while "before",
             // written ahead of the batch, stays.
             const auto b = p.batch();
             p.set_int("coins", 99);
             p.delete_key("seeded");
             ::raise(SIGKILL);
         },
         {{"before", 1}, {"seeded", 7}},
         {"coins"}},
        {"inner batch ended, outer still open",
         [](Prefs& p) {
             const auto outer = p.batch();
             {
                 // Ending an inner batch commits nothing by itself. Only the end of the outer one
                 // would, and the kill prevents that, so "coins" must not appear.
                 const auto inner = p.batch();
                 p.set_int("coins", 5);
             }
             ::raise(SIGKILL);
         },
         {{"seeded", 7}},
         {"coins"}},
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        const fs::path path = tmp.file("profile.db");
        // The temporary store is destroyed at the end of this statement, which frees the file for
        // the child to open.
        Prefs(path).set_int("seeded", 7);
        const int status = run_in_child([&] {
            Prefs p(path);
            c.before_kill(p);
            ::raise(SIGKILL);
            // Reached only if the signal failed to end the child; the assertion on the status then
            // reports it.
            return 99;
        });
        ASSERT_TRUE(killed(status)) << "child status " << status;
        Prefs p(path);
        for (const auto& [key, value] : c.present)
            EXPECT_EQ(p.get_int(key), value) << key;
        for (const auto& key : c.absent)
            EXPECT_FALSE(p.has_key(key)) << key;
    }
}

// ---- Damaged files ----

struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    // Whether the store should move the file aside. Only the case that is no damage at all
    // overrides the default.
    bool damaged = true;
};

// Fixed bytes instead of random ones, so that each run is the same: 11, 48, 85 and so on. As 37 is
// odd, all 256 byte values occur before the pattern repeats.
void make_garbage(const fs::path& p) {
    std::string bytes;
    for (int i = 0; i < 5000; ++i)
        bytes.push_back(static_cast<char>((i * 37 + 11) % 256));
    write_bytes(p, bytes);
}

void make_damaged_page(const fs::path& p) {
    {
        Prefs prefs(p);
        // One batch turns the 300 writes into a single commit. About 60000 bytes of values are
        // enough to spread the table over several pages.
        const auto b = prefs.batch();
        for (int i = 0; i < 300; ++i)
            prefs.set_string("key" + std::to_string(i), std::string(200, 'v'));
    }
    // Page 2 is the table's root; a b-tree page type of 0xff is structurally invalid.
    std::string bytes = read_bytes(p);
    // An SQLite header keeps the page size big-endian in bytes 16 and 17: 0x10 and 0x00 give 16 *
    // 256 + 0 = 4096. The casts to uint8_t keep a byte above 127 from turning negative.
    const std::size_t page_size =
        static_cast<uint8_t>(bytes[16]) << 8 | static_cast<uint8_t>(bytes[17]);
    ASSERT_GT(bytes.size(), 3 * page_size);
    // Pages count from 1, so page 2 begins one page size into the file. Page 1 with the header
    // stays intact: the file still looks like a database, and the damage shows only when the table
    // is read.
    std::memset(bytes.data() + page_size, 0xff, 64);
    write_bytes(p, bytes);
}

TEST(PrefsRecovery, DamagedFileIsMovedAsideAndFreshStoreWorks) {
    const DamageCase cases[] = {
        {"garbage bytes", make_garbage},
        {"another program's database",
         [](const fs::path& p) { exec_sql(p, "CREATE TABLE scores(name TEXT, points INT)"); }},
        {"prefs table of another shape",
         [](const fs::path& p) { exec_sql(p, "CREATE TABLE prefs(key TEXT, value TEXT)"); }},
        {"prefs table without a primary key",
         [](const fs::path& p) {
             exec_sql(p, "CREATE TABLE prefs(key TEXT, type INTEGER NOT NULL, value)");
         }},
        {"damaged page", make_damaged_page},
        {"empty file, as a crash right after creating it leaves",
         [](const fs::path& p) { write_bytes(p, ""); }, false},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        const fs::path path = tmp.file("profile.db");
        c.make(path);
        // Taken before the store touches the file, to prove later that the copy moved aside is the
        // same byte for byte.
        const std::string original = read_bytes(path);
        const std::size_t mark = Log::count();
        {
            Prefs p(path);
            // "key0" was a real key in the damaged page case; the fresh store must not carry over
            // a part of what was there.
            EXPECT_FALSE(p.has_key("key0"));
            p.set_int("coins", 12);
        }
        const auto moved = corrupt_files(tmp.dir(), "profile.db");
        // Stops the test on a wrong count, since moved[0] is read just below.
        ASSERT_EQ(moved.size(), c.damaged ? 1u : 0u);
        if (c.damaged) {
            EXPECT_EQ(read_bytes(moved[0]), original);
            EXPECT_TRUE(log_has(Log::since(mark), {"warning", path.string(), moved[0].string()}));
        }
        Prefs reopened(path);
        EXPECT_EQ(reopened.get_int("coins"), 12);
        // No further copy may appear: the file created as a replacement has to be accepted as
        // sound on the next open.
        EXPECT_EQ(corrupt_files(tmp.dir(), "profile.db").size(), moved.size());
    }
}

TEST(PrefsRecovery, RepeatedDamageNeverOverwritesAnEarlierCopy) {
    TempDir tmp;
    const fs::path path = tmp.file("profile.db");
    make_garbage(path);
    { Prefs p(path); }
    // Different content from the first damage, so the two copies can be told apart. Both moves may
    // fall within the same second, where the time in the name alone would not keep them separate.
    write_bytes(path, "second garbage file, long enough to be a header of something.............");
    { Prefs p(path); }
    const auto moved = corrupt_files(tmp.dir(), "profile.db");
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_NE(read_bytes(moved[0]), read_bytes(moved[1]));
}

TEST(PrefsRecovery, HandEditedRowsOfWrongTypeAreSkippedByName) {
    TempDir tmp;
    const fs::path path = tmp.file("profile.db");
    {
        Prefs p(path);
        p.set_int("coins", 40);
        p.set_int("skin", 2);
        p.set_float("SetSound", 0.5f);
        p.set_string("PlayerName", "Rex");
    }
    // The type column stays as it was for the three updates while the value stops fitting it: text
    // where a number belongs, and 5000000000, which is above the int32 maximum of 2147483647. The
    // two inserted rows carry a type that is none of the known ones.
    exec_sql(path,
             "UPDATE prefs SET value = 'lots' WHERE key = 'coins';"
             "UPDATE prefs SET value = 'loud' WHERE key = 'SetSound';"
             "UPDATE prefs SET value = 5000000000 WHERE key = 'skin';"
             "INSERT INTO prefs VALUES('mystery', 7, 1);"
             "INSERT INTO prefs VALUES('typeless', 'int', 1);");
    {
        // Marked before the store is constructed, because the rows are checked and reported while
        // it loads.
        const std::size_t mark = Log::count();
        Prefs p(path);
        const auto lines = Log::since(mark);
        for (const char* key : {"coins", "SetSound", "skin", "mystery", "typeless"}) {
            EXPECT_FALSE(p.has_key(key)) << key;
            EXPECT_TRUE(log_has(lines, {std::string("\"") + key + "\""})) << key;
        }
        EXPECT_EQ(p.get_string("PlayerName"), "Rex");
        // Bad rows cost only themselves: the good row is still read and the file is not treated as
        // damaged.
        EXPECT_TRUE(corrupt_files(tmp.dir(), "profile.db").empty());

        // Rewriting a skipped key replaces the bad row; deleting one removes it.
        p.set_int("coins", 41);
        p.delete_key("mystery");
    }
    Prefs reopened(path);
    EXPECT_EQ(reopened.get_int("coins"), 41);
    EXPECT_FALSE(reopened.has_key("mystery"));
}

TEST(PrefsRecovery, UnusableLocationKeepsValuesInMemory) {
    TempDir tmp;
    write_bytes(tmp.file("a-file"), "not a folder");
    fs::create_directories(tmp.file("a-folder"));
    // The first path would need a folder where a regular file stands; the second is itself a
    // folder, so it can't be opened as a database.
    const fs::path paths[] = {tmp.file("a-file/profile.db"), tmp.file("a-folder")};
    for (const fs::path& path : paths) {
        SCOPED_TRACE(path.string());
        const std::size_t mark = Log::count();
        Prefs p(path);
        EXPECT_TRUE(log_has(Log::since(mark), {path.string()}));
        p.set_int("coins", 5);
        {
            const auto b = p.batch();
            p.set_string("PlayerName", "Rex");
        }
        EXPECT_EQ(p.get_int("coins"), 5);
        EXPECT_EQ(p.get_string("PlayerName"), "Rex");
    }
    // The folder in the way must be neither replaced nor moved aside like a damaged file.
    EXPECT_TRUE(fs::is_directory(tmp.file("a-folder")));
    EXPECT_TRUE(corrupt_files(tmp.dir(), "a-folder").empty());
}

// One game process owns its profile. A second store on a file in use must neither wait forever
// nor take the file for damaged: it runs in memory and the owner's data stays as it is.
TEST(PrefsRecovery, FileInUseIsLeftToItsOwner) {
    TempDir tmp;
    const fs::path path = tmp.file("profile.db");
    {
        Prefs owner(path);
        owner.set_int("coins", 10);
        const std::size_t mark = Log::count();
        {
            Prefs second(path);
            EXPECT_TRUE(log_has(Log::since(mark), {path.string(), "open"}));
            // The second store starts empty instead of showing the owner's values, and its own 99
            // must never reach the file: the final reopen still finds 10.
            EXPECT_FALSE(second.has_key("coins"));
            second.set_int("coins", 99);
            EXPECT_EQ(second.get_int("coins"), 99);
        }
        owner.set_int("skin", 2);
    }

    // The same across processes: the child owns the file while this process tries to open it.
    int ready[2], done[2];
    // `ready` carries a byte from the child once it owns the file; `done` carries one back when
    // this process has finished its attempt.
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        Prefs owner(path);
        owner.set_int("level1", 3);
        char c = 'r';
        // Announces ownership, then blocks with the store still open until the parent answers.
        // Exit code 1 marks a failed pipe.
        if (::write(ready[1], &c, 1) != 1 || ::read(done[0], &c, 1) != 1) ::_exit(1);
        // The owner must still be able to save after another process tried the file. The _exit
        // below skips its destructor, so the value has to be on disk when this call returns.
        owner.set_int("level2", 1);
        ::_exit(0);
    }
    char c = 0;
    // Blocks until the child has the file open; without this wait the store below could get there
    // first and become the owner.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    {
        Prefs second(path);
        EXPECT_FALSE(second.has_key("level1"));
    }
    // Sent after `second` is closed, and lets the child make its last write and exit.
    ASSERT_EQ(::write(done[1], &c, 1), 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    for (int fd : {ready[0], ready[1], done[0], done[1]})
        ::close(fd);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    Prefs reopened(path);
    EXPECT_EQ(reopened.get_int("coins"), 10);
    EXPECT_EQ(reopened.get_int("skin"), 2);
    EXPECT_EQ(reopened.get_int("level1"), 3);
    EXPECT_EQ(reopened.get_int("level2"), 1);
    EXPECT_TRUE(corrupt_files(tmp.dir(), "profile.db").empty());
}

// Disk full, simulated with a file size limit in a child process (works even as root).
TEST(PrefsRecovery, FailedDiskWriteIsLoggedKeptInMemoryAndSavedLater) {
    TempDir tmp;
    const fs::path path = tmp.file("profile.db");
    // Creates the file with a known value before any limit applies, and closes it so that the
    // child can own it.
    Prefs(path).set_int("coins", 1);
    const std::string big(200000, 'b');
    // The size limit applies to a whole process, so it is set in a child. Ignoring SIGXFSZ makes
    // an oversized write fail with an error that the store can handle, where the signal would by
    // default end the process.
    const int status = run_in_child([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        Prefs p(path);
        rlimit lim{};
        ::getrlimit(RLIMIT_FSIZE, &lim);
        const rlimit saved = lim;
        // Only the soft limit drops, to one byte, so that writes beyond it fail. The hard limit is
        // left alone, which is what allows the saved value to be put back without privileges.
        lim.rlim_cur = 1;
        ::setrlimit(RLIMIT_FSIZE, &lim);
        const std::size_t mark = Log::count();
        p.set_string("big", big);
        {
            // The batch can't be saved either when it ends, so its values also have to be held
            // back together with "big".
            const auto b = p.batch();
            p.set_int("coins", 2);
            p.set_int("skin", 4);
        }
        // Assertions can't be used in the child, so exit codes name the failed step: 1 for the
        // missing log line, 2 for values lost from memory, 3 for a kill that didn't happen.
        if (!log_has(Log::since(mark), {"\"big\"", path.string()})) return 1;
        if (p.get_string("big") != big || p.get_int("coins") != 2) return 2;
        ::setrlimit(RLIMIT_FSIZE, &saved);
        // The kill right after this call rules out a late save on closing: this one write has to
        // take "big", "coins" and "skin" to disk along with "level1".
        p.set_int("level1", 3);  // the disk works again: everything held back goes out
        ::raise(SIGKILL);
        return 3;
    });
    ASSERT_TRUE(killed(status)) << "child exit code " << WEXITSTATUS(status);
    // Reads what the dead child left on disk, so every value found here was saved before the kill.
    Prefs p(path);
    EXPECT_EQ(p.get_string("big"), big);
    EXPECT_EQ(p.get_int("coins"), 2);
    EXPECT_EQ(p.get_int("skin"), 4);
    EXPECT_EQ(p.get_int("level1"), 3);
}

}  // namespace
