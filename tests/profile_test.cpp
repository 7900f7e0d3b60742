// The profile key contract: key families and the menu's first-start fill, checked against the
// key table written out here independently of the code's own constants.
#include "game/profile/profile_keys.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "temp_dir.h"

namespace {
namespace fs = std::filesystem;
namespace profile = game::profile;
using engine::Prefs;

using TempDir = testkit::TempDir;

// A whole profile as text, "i:4", "f:3f4ccccd" (float bits), "s:..." per key, for exact compares
// with readable failures.
using Dump = std::map<std::string, std::string>;

std::string float_text(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    char buf[16];
    std::snprintf(buf, sizeof buf, "f:%08x", b);
    return buf;
}

Dump dump(const Prefs& p) {
    Dump out;
    for (const std::string& key : p.keys()) {
        switch (*p.type_of(key)) {
            case Prefs::Type::Int:
                out[key] = "i:" + std::to_string(p.get_int(key));
                break;
            case Prefs::Type::Float:
                out[key] = float_text(p.get_float(key));
                break;
            case Prefs::Type::String:
                out[key] = "s:" + p.get_string(key);
                break;
        }
    }
    return out;
}

void add_range(Dump& d, const std::string& prefix, int first, int last, int value) {
    for (int n = first; n <= last; ++n)
        d[prefix + std::to_string(n)] = "i:" + std::to_string(value);
}

// What each first-start block writes, straight from the profile's key table.
Dump block1() {
    Dump d;
    for (const char* k : {"ad", "skin", "showToast", "remindValue", "coins", "poutac", "cepice"}) {
        d[k] = "i:0";
    }
    d["SetQualityLevel"] = float_text(0.0f);
    d["SetSound"] = float_text(1.0f);
    d["SetMusic"] = float_text(0.8f);
    add_range(d, "", 2, 8, 0);
    add_range(d, "domecek", 0, 4, 0);
    add_range(d, "cepice", 2, 17, 0);
    d["level1"] = "i:0";
    add_range(d, "level", 2, 7, 4);
    return d;
}

Dump block2() {
    return {{"language", "i:0"}, {"languageOkno", "i:1"}, {"single", "i:0"},
            {"cepice", "i:0"},   {"domecek", "i:0"},      {"level8", "i:0"}};
}

Dump block3() {
    Dump d{{"level9", "i:0"},
           {"brejle", "i:0"},
           {"flags", "i:0"},
           {"collar", "i:0"},
           {"pendant", "i:0"}};
    add_range(d, "brejle", 0, 34, 0);
    add_range(d, "flags", 0, 27, 0);
    add_range(d, "collar", 0, 26, 0);
    add_range(d, "pendant", 0, 16, 0);
    return d;
}

Dump block4() {
    Dump d;
    add_range(d, "level", 10, 19, 0);
    return d;
}

Dump fresh_profile() {
    Dump d;
    for (const Dump& block : {block1(), block2(), block3(), block4()})
        d.insert(block.begin(), block.end());
    return d;
}

TEST(ProfileKeys, FamiliesAppendTheDecimalNumber) {
    EXPECT_EQ(profile::family_key("cepice", 2), "cepice2");
    EXPECT_EQ(profile::family_key("brejle", 0), "brejle0");
    EXPECT_EQ(profile::level_key(1), "level1");
    EXPECT_EQ(profile::level_key(10), "level10");
    EXPECT_EQ(profile::level_key(19), "level19");
    EXPECT_EQ(profile::coat_bought_key(2), "2");
    EXPECT_EQ(profile::coat_bought_key(8), "8");
    EXPECT_EQ(profile::banner_off_key(0), "vypnout0");
    EXPECT_EQ(profile::banner_off_key(12), "vypnout12");
    EXPECT_EQ(profile::hat_bought_key(17), "cepice17");
    EXPECT_EQ(profile::collar_bought_key(26), "collar26");
    EXPECT_EQ(profile::house_bought_key(4), "domecek4");
    // The two player names differ only in case and must stay two keys.
    EXPECT_EQ(profile::kPlayerName, "PlayerName");
    EXPECT_EQ(profile::kNetworkPlayerName, "playerName");
}

TEST(ProfileFirstStart, FreshProfileHoldsExactlyTheFirstStartValues) {
    TempDir tmp;
    const fs::path path = tmp.file("profile.db");
    const Dump expected = fresh_profile();
    {
        Prefs p(path);
        profile::first_start(p);
        EXPECT_EQ(dump(p), expected);
        EXPECT_EQ(p.get_int("level5"), profile::kLevelLocked);
        EXPECT_EQ(p.get_float("SetMusic"), 0.8f);
    }
    // And all of it reached the disk.
    EXPECT_EQ(dump(Prefs(path)), expected);
}

TEST(ProfileFirstStart, NeverWrittenKeysReadZero) {
    auto p = Prefs::in_memory();
    profile::first_start(*p);
    for (const char* key : {"typKocky", "clothes", "cepice0", "cepice1", "ram", "FirstStart"}) {
        EXPECT_FALSE(p->has_key(key)) << key;
        EXPECT_EQ(p->get_int(key), 0) << key;
    }
}

TEST(ProfileFirstStart, RunningAgainChangesNothing) {
    auto p = Prefs::in_memory();
    profile::first_start(*p);
    p->set_int("coins", 1234);
    p->set_int("level2", 3);
    p->set_int("brejle12", 1);
    p->set_int("languageOkno", 0);
    p->set_float("SetSound", 0.25f);
    const Dump before = dump(*p);
    profile::first_start(*p);
    EXPECT_EQ(dump(*p), before);
}

// Every combination of the four markers: a block whose marker is present keeps the player's
// values, a block whose marker is missing writes its first-start values over them.
TEST(ProfileFirstStart, EachBlockRunsOnlyWhenItsMarkerIsMissing) {
    const char* const markers[] = {"ad", "language", "brejle", "level10"};
    // Player values in keys of each block (also of a block whose marker is missing: an older
    // release may have left them behind).
    const Dump player[] = {
        {{"ad", "i:2"},
         {"coins", "i:900"},
         {"skin", "i:5"},
         {"4", "i:1"},
         {"cepice7", "i:1"},
         {"level1", "i:3"},
         {"level5", "i:1"},
         {"SetMusic", float_text(0.3f)}},
        {{"language", "i:7"}, {"languageOkno", "i:0"}, {"single", "i:1"}, {"level8", "i:2"}},
        {{"brejle", "i:6"}, {"brejle12", "i:1"}, {"flags27", "i:1"}, {"level9", "i:1"}},
        {{"level10", "i:2"}, {"level19", "i:3"}},
    };
    const Dump blocks[] = {block1(), block2(), block3(), block4()};
    for (int present = 0; present < 16; ++present) {
        SCOPED_TRACE("markers present (bit per block 1..4): " + std::to_string(present));
        auto p = Prefs::in_memory();
        for (int b = 0; b < 4; ++b) {
            for (const auto& [key, value] : player[b]) {
                const bool is_marker = key == markers[b];
                if (is_marker && !(present & (1 << b))) continue;
                if (value[0] == 'f') {
                    p->set_float(key, 0.3f);
                } else {
                    p->set_int(key, std::stoi(value.substr(2)));
                }
            }
        }
        p->set_int("cepice", 9);  // worn hat: written by blocks 1 and 2
        profile::first_start(*p);
        const Dump after = dump(*p);

        Dump expected;
        for (int b = 0; b < 4; ++b) {
            const bool runs = !(present & (1 << b));
            const Dump& source = runs ? blocks[b] : player[b];
            for (const auto& [key, value] : source)
                expected[key] = value;
            if (runs) {
                // Keys of the player's that the block owns are overwritten, not left alone.
                for (const auto& [key, value] : player[b])
                    expected[key] = blocks[b].at(key);
            }
        }
        const bool hat_reset = !(present & 1) || !(present & 2);
        expected["cepice"] = hat_reset ? "i:0" : "i:9";
        EXPECT_EQ(after, expected);
    }
}

// The case a player upgrading from the first release meets: progress kept, new items added.
TEST(ProfileFirstStart, OldProfileGainsNewBlocksAndKeepsProgress) {
    auto p = Prefs::in_memory();
    p->set_int("ad", 1);
    p->set_int("language", 2);
    p->set_int("coins", 777);
    p->set_int("skin", 3);
    p->set_int("3", 1);
    p->set_int("cepice", 4);
    p->set_int("cepice4", 1);
    for (int n = 1; n <= 7; ++n)
        p->set_int("level" + std::to_string(n), n % 4);
    const Dump before = dump(*p);
    profile::first_start(*p);
    const Dump after = dump(*p);
    for (const auto& [key, value] : before)
        EXPECT_EQ(after.at(key), value) << key;
    for (const Dump& block : {block3(), block4()}) {
        for (const auto& [key, value] : block)
            EXPECT_EQ(after.at(key), value) << key;
    }
    EXPECT_FALSE(p->has_key("languageOkno"));  // block 2 did not run
}

}  // namespace
