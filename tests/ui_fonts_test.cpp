// Fonts: reading UTF-8 (also broken UTF-8), the characters collected for the atlas, an atlas
// that holds the ten languages' texts from one face, rebuilding when a text brings a new
// character, characters the face lacks, a missing font file, and the rounded title face (its
// own glyphs, Chinese borrowed from the body face, only what titles use, and the body face in
// its place when it is missing).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/font_library.h"
#include "engine/ui/glyph_set.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "ui_scene.h"

namespace {

using engine::FontLibrary;
using engine::GlyphSet;

TEST(Utf8, CodePointsAndMalformedBytes) {
    struct Case {
        const char* what;
        std::string bytes;
        char32_t want;
        std::size_t consumed;
    };
    const Case cases[] = {
        {"ASCII", "A", U'A', 1},
        {"two bytes (Polish)", "ł", 0x142, 2},
        {"two bytes (Cyrillic)", "Ж", 0x416, 2},
        {"three bytes (Chinese)", "地", 0x5730, 3},
        {"four bytes", "\xF0\x9F\x98\x80", 0x1F600, 4},
        {"cut short", "\xE5\x9C", 0xFFFD, 1},
        {"a lone continuation byte", "\x80z", 0xFFFD, 1},
        {"overlong slash", "\xC0\xAF", 0xFFFD, 1},
        {"surrogate half", "\xED\xA0\x80", 0xFFFD, 1},
        {"not a lead byte", "\xFF", 0xFFFD, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t i = 0;
        EXPECT_EQ(uint32_t(engine::next_code_point(c.bytes, i)), uint32_t(c.want));
        EXPECT_EQ(i, c.consumed);
    }
}

TEST(GlyphSets, TextsAndSceneFilesAddTheirCharacters) {
    GlyphSet s;
    EXPECT_EQ(s.insert_text("aab\n\x01"), 2u);  // control characters have no glyph
    EXPECT_FALSE(s.insert(0x1F600));            // beyond what the atlas holds
    // Raw JSON: UTF-8 and \u escapes both count; escapes of surrogates do not.
    EXPECT_GT(s.insert_file_text(R"({"text": "金币: \u5956\u52b1 \ud83d"})"), 0u);
    EXPECT_TRUE(s.contains(0x91D1));  // 金
    EXPECT_TRUE(s.contains(0x5956));  // 奖 (escaped)
    EXPECT_FALSE(s.contains(0xD83D));
    GlyphSet runs;
    runs.insert_range('a', 'c');
    runs.insert('e');
    EXPECT_EQ(runs.ranges(), (std::vector<uint16_t>{'a', 'c', 'e', 'e', 0}));
    // What a rebuild would add: the wanted characters the atlas lacks.
    EXPECT_EQ(runs.missing_from(s).size(), s.size() - 3);  // all but a, b and e
}

// An own atlas on the game's font, so that other tests' texts do not change what is in it.
class FontAtlas : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(FontLibrary::default_font_file()))
            << FontLibrary::default_font_file()
            << " is missing: tools/install_deps.sh installs fonts-wqy-microhei";
    }
    FontLibrary fonts_;
};

TEST_F(FontAtlas, TheTenLanguagesTextsHaveTheirGlyphs) {
    // Latin with accents and Cyrillic are in from the start; Chinese comes with its texts.
    const char* const built_in[] = {
        "награда: 120 ПОКИНУТЬ КОМНАТУ",  // Russian
        "CURRÍCULO, diversão",            // Brazilian Portuguese
        "CURRÍCULUM, diversión, ÑANDÚ",   // Spanish
        "KARIŞIKLIK, ĞÜŞİÖÇ ıi",          // Turkish
        "Zażółć gęślą jaźń, ŁÓDŹ",        // Polish
        "CITTÀ, PERCHÉ",                  // Italian
        "MÜNZEN, Spaß",                   // German
        "PENGHARGAAN",                    // Indonesian
        "PIÈCES, NOËL, ÇA, ŒUF",          // French
    };
    const char* const chinese = "刮花地毯:  毁坏花瓶 奖励: 金币";
    fonts_.build();
    for (const char* text : built_in) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(fonts_.note(text));
        for (std::size_t i = 0; i < std::strlen(text);) {
            const char32_t c = engine::next_code_point(text, i);
            EXPECT_TRUE(fonts_.has_glyph(c)) << std::hex << uint32_t(c);
        }
    }
    EXPECT_FALSE(fonts_.has_glyph(0x5730));  // 地: not before a text needs it
    EXPECT_FALSE(fonts_.note(chinese));
    EXPECT_TRUE(fonts_.needs_rebuild());
    const uint64_t before = fonts_.version();
    EXPECT_TRUE(fonts_.rebuild_if_needed());
    EXPECT_GT(fonts_.version(), before);
    for (std::size_t i = 0; i < std::strlen(chinese);) {
        const char32_t c = engine::next_code_point(chinese, i);
        EXPECT_TRUE(fonts_.has_glyph(c)) << std::hex << uint32_t(c);
    }
    EXPECT_TRUE(fonts_.note(chinese));
    EXPECT_FALSE(fonts_.rebuild_if_needed());
    // The atlas holds only what is used, not the whole Chinese range.
    EXPECT_LE(fonts_.atlas_size().x * fonts_.atlas_size().y, 1024 * 1024);
    EXPECT_GT(fonts_.measure("刮花地毯", 20).x, fonts_.measure("刮花", 20).x);
    // Wrapping at a narrow width makes more lines.
    EXPECT_GT(fonts_.measure("TAPIS A GRATTER TAPIS A GRATTER", 20, 80).y,
              fonts_.measure("TAPIS A GRATTER TAPIS A GRATTER", 20).y);
}

TEST_F(FontAtlas, ACharacterTheFaceLacksDoesNotRebuildForever) {
    fonts_.build();
    // Tibetan is not in the face: it draws as the fallback glyph and is remembered as such.
    const char* tibetan = "\xE0\xBD\x80";  // U+0F40
    EXPECT_FALSE(fonts_.note(tibetan));
    EXPECT_TRUE(fonts_.rebuild_if_needed());
    EXPECT_FALSE(fonts_.has_glyph(0x0F40));
    EXPECT_TRUE(fonts_.unavailable().contains(0x0F40));
    fonts_.note(tibetan);
    EXPECT_FALSE(fonts_.needs_rebuild());
}

TEST(FontFallback, AMissingFontFileStillDrawsLatin) {
    const std::size_t since = engine::Log::count();
    FontLibrary fonts("/nonexistent/font.ttc");
    fonts.note("刮");
    fonts.build();
    EXPECT_FALSE(fonts.font_file_loaded());
    EXPECT_TRUE(fonts.has_glyph('A'));
    EXPECT_TRUE(fonts.has_glyph(0xE9));  // é
    EXPECT_FALSE(fonts.has_glyph(0x522E));
    EXPECT_FALSE(fonts.needs_rebuild());
    EXPECT_GT(fonts.measure("Try Again", 16).x, 0);
    fonts.build();
    int lines = 0;
    for (const std::string& l : engine::Log::since(since))
        lines += l.find("/nonexistent/font.ttc") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST(TitleFace, TitlesDrawRoundedAndBorrowWhatTheFaceLacksFromTheBodyFace) {
    ASSERT_TRUE(std::filesystem::exists(FontLibrary::title_font_file()))
        << FontLibrary::title_font_file()
        << " is missing: tools/install_deps.sh installs fonts-comfortaa";
    FontLibrary fonts;
    fonts.build();
    EXPECT_TRUE(fonts.title_font_loaded());
    EXPECT_NE(fonts.font_for(40, "title"), fonts.font_for(40));
    EXPECT_EQ(fonts.font_for(40, "body"), fonts.font_for(40));
    EXPECT_EQ(fonts.font_for(40, "CartoonFont"), fonts.font_for(40));  // a skin's name we lack
    EXPECT_NE(fonts.measure("LEVEL COMPLETE!", 40, 0, "title").x,
              fonts.measure("LEVEL COMPLETE!", 40).x);
    // Only what titles use is baked in the title face: a body text's Cyrillic is not.
    EXPECT_TRUE(fonts.has_title_glyph('Q'));
    fonts.note("ЖДУ 金币");
    fonts.build();
    EXPECT_TRUE(fonts.has_glyph(0x416));
    EXPECT_FALSE(fonts.has_title_glyph(0x416));  // Ж
    EXPECT_FALSE(fonts.note("ЖДУ 金币", "title"));
    EXPECT_TRUE(fonts.rebuild_if_needed());
    EXPECT_TRUE(fonts.note("ЖДУ 金币", "title"));
    EXPECT_TRUE(fonts.has_title_glyph(0x416));
    // 金 is not in the rounded face: the title draws the body face's own glyph.
    EXPECT_TRUE(fonts.has_title_glyph(0x91D1));
    EXPECT_NEAR(fonts.measure("金币", 40, 0, "title").x, fonts.measure("金币", 40).x, 1.5f);
    EXPECT_FALSE(fonts.needs_rebuild());
}

TEST(TitleFace, WithoutItTitlesDrawWithTheBodyFaceAndTheLogSaysSoOnce) {
    const std::size_t since = engine::Log::count();
    FontLibrary fonts(FontLibrary::default_font_file(), 0, {16.0f, 32.0f}, "/nonexistent/round.ttf");
    fonts.note("金币: 1250", "title");
    fonts.build();
    EXPECT_FALSE(fonts.title_font_loaded());
    EXPECT_EQ(fonts.font_for(40, "title"), fonts.font_for(40));
    EXPECT_EQ(fonts.measure("金币: 1250", 40, 0, "title"), fonts.measure("金币: 1250", 40));
    EXPECT_TRUE(fonts.note("金币: 1250", "title"));
    fonts.note("Ж", "title");
    fonts.build();
    int lines = 0;
    for (const std::string& l : engine::Log::since(since))
        lines += l.find("/nonexistent/round.ttf") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST(FontsInTheEngine, SceneTextsAreBakedBeforeTheyShowAndNewTextsOnTheNextFrame) {
    FontLibrary fonts;
    probe::register_gui_probes();
    engine::EngineOptions o;
    o.memory_profile = true;
    o.data_dir = uitest::kDir;
    o.fonts = &fonts;
    engine::Engine e(o);
    ASSERT_TRUE(e.scenes().load("lobby"));
    e.frame(uitest::kDt);
    // 刮 is in hud.json, a scene not yet shown: the first frame's atlas already has it.
    EXPECT_TRUE(fonts.has_glyph(0x522E));
    const uint64_t v = fonts.version();
    // A text set at run time: baked before the frame that draws it.
    auto* coins = uitest::comp<engine::Label>(e.world(), "HUD/Coins");
    coins->set_text("鼹鼠: 3");
    e.frame(uitest::kDt);
    EXPECT_TRUE(fonts.has_glyph(0x9F39));
    EXPECT_EQ(fonts.version(), v + 1);
    // Typed text too.
    e.ui().queue_text("鹦");
    e.frame(uitest::kDt);
    e.frame(uitest::kDt);
    EXPECT_TRUE(fonts.has_glyph(0x9E66));
}

}  // namespace
