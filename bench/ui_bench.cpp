// Interface speed: a frame of the widget pass with 100 widgets on a canvas, finding the
// widget under a finger, a frame of an immediate-mode lobby with 20 rooms, painting that
// lobby's draw list into triangles, and baking the glyph atlas for the game's texts.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font_library.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_system.h"

namespace {

namespace gui = engine::gui;

std::unique_ptr<engine::Engine> quiet_engine() {
    engine::Log::set_echo(false);
    engine::EngineOptions o;
    o.memory_profile = true;
    o.data_dir = BH_DATA_DIR;
    return std::make_unique<engine::Engine>(o);
}

// A canvas of 25 panels, each a sprite holding a label, a button and a filled sprite: 100
// widgets, like the level's quest rows, counters and controls together.
void build_hud(engine::Engine& e) {
    engine::Object* canvas = e.world().create_object("HUD");
    canvas->add_component<engine::Canvas>();
    for (int i = 0; i < 25; ++i) {
        engine::Object* panel = e.world().create_object("Panel" + std::to_string(i), canvas);
        panel->set_local_position({float(i % 5) * 240 - 480, float(i / 5) * 130 - 260, 0});
        auto* bg = panel->add_component<engine::Sprite>();
        bg->width = 220;
        bg->height = 110;
        engine::Object* caption = e.world().create_object("Caption", panel);
        auto* l = caption->add_component<engine::Label>();
        l->anchor = l->pivot = "upper_left";
        l->set_text("TAPIS A GRATTER:  " + std::to_string(i) + " / 3");
        engine::Object* go = e.world().create_object("Go", panel);
        auto* b = go->add_component<engine::Button>();
        b->anchor = b->pivot = "lower_right";
        b->text = "JOIN";
        engine::Object* bar = e.world().create_object("Bar", panel);
        auto* s = bar->add_component<engine::Sprite>();
        s->fill_method = "horizontal";
        s->set_fill_amount(float(i) / 25);
        s->anchor = s->pivot = "lower_left";
    }
}

void BM_WidgetFrame100(benchmark::State& state) {
    auto e = quiet_engine();
    build_hud(*e);
    e->frame(1.0 / 60);
    for (auto _ : state)
        e->frame(1.0 / 60);
    state.counters["commands"] = double(e->ui().draw_list().size());
}
BENCHMARK(BM_WidgetFrame100)->Unit(benchmark::kMicrosecond);

// The same engine without widgets: what a frame costs around them.
void BM_EmptyFrame(benchmark::State& state) {
    auto e = quiet_engine();
    e->frame(1.0 / 60);
    for (auto _ : state)
        e->frame(1.0 / 60);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_WidgetUnderFinger100(benchmark::State& state) {
    auto e = quiet_engine();
    build_hud(*e);
    e->frame(1.0 / 60);
    int i = 0;
    for (auto _ : state) {
        const glm::vec2 p{float((i * 97) % 1280), float((i * 53) % 720)};
        benchmark::DoNotOptimize(e->ui().widget_at(p));
        ++i;
    }
}
BENCHMARK(BM_WidgetUnderFinger100)->Unit(benchmark::kMicrosecond);

// The lobby panel: a window with the name rows, the buttons, and a scroll view of 20 rooms,
// each a boxed row of name, map, count, a flexible space and a join button.
class Lobby : public engine::Component {
  public:
    std::string player = "DOG 4711", house = "myRoom 12";
    glm::vec2 scroll{0, 0};
    int rows = 20;
    void on_gui() override {
        const float w = float(gui::screen_width()), h = float(gui::screen_height());
        gui::window(
            0, {w / 2 - 300, h / 2 - 150, 600, 400},
            [this](int) {
                gui::space(40);
                gui::begin_horizontal();
                gui::label("PLAYER NAME", gui::width(150));
                gui::text_field(player);
                gui::space(158);
                gui::end_horizontal();
                gui::begin_horizontal();
                gui::label("HOUSE NAME", gui::width(150));
                gui::text_field(house);
                gui::set_color({1, 1, 0, 1});
                gui::button("JOIN RANDOM", gui::size(150, 30));
                gui::set_color({1, 1, 1, 1});
                gui::end_horizontal();
                gui::label("TIME TO CHOOSE ROOM: 29");
                scroll = gui::begin_scroll_view(scroll);
                for (int i = 0; i < rows; ++i) {
                    gui::begin_horizontal("box");
                    gui::label("Room " + std::to_string(i), gui::width(150));
                    gui::label("dum1MPZahrada", gui::width(135));
                    gui::label(std::to_string(i % 5) + "/5", gui::width(60));
                    gui::flexible_space();
                    gui::set_color({0, 1, 0, 1});
                    gui::button("JOIN", gui::width(150));
                    gui::set_color({1, 1, 1, 1});
                    gui::end_horizontal();
                }
                gui::end_scroll_view();
            },
            "");
    }
};

void register_lobby() {
    static bool registered = false;
    if (!registered) engine::ClassDb::global().add<Lobby>("BenchLobby");
    registered = true;
}

void BM_LobbyFrame20Rows(benchmark::State& state) {
    register_lobby();
    auto e = quiet_engine();
    e->world().create_object("Menu")->add_component<Lobby>();
    e->frame(1.0 / 60);
    for (auto _ : state)
        e->frame(1.0 / 60);
    state.counters["commands"] = double(e->ui().draw_list().size());
    state.counters["texts"] = double(e->ui().gui_texts().size());
}
BENCHMARK(BM_LobbyFrame20Rows)->Unit(benchmark::kMicrosecond);

void BM_PaintLobby(benchmark::State& state) {
    register_lobby();
    auto e = quiet_engine();
    e->world().create_object("Menu")->add_component<Lobby>();
    build_hud(*e);
    e->frame(1.0 / 60);
    e->frame(1.0 / 60);
    engine::UiPainter painter(e->ui().fonts());
    for (auto _ : state)
        painter.paint(e->ui().draw_list(), 1280, 720);
    state.counters["vertices"] = double(painter.stats().vertices);
    state.counters["draw_calls"] = double(painter.stats().draw_calls);
}
BENCHMARK(BM_PaintLobby)->Unit(benchmark::kMicrosecond);

// A cold bake: the built-in Latin and Cyrillic set plus the Chinese quest captions, at two
// sizes, from the font file already in memory.
void BM_AtlasBuild(benchmark::State& state) {
    engine::Log::set_echo(false);
    engine::FontLibrary fonts;
    fonts.note(
        "刮花地毯抓到老鼠毁坏花瓶糟蹋食物刮花座椅从幻灯片上推球流行气球乘坐旋转木马混乱的食物跳上蹦"
        "床推球入池"
        "获得金钱敲广告牌敲垃圾桶敲杆秘密食物开水杀蜘蛛销毁监视器打印机划痕扶手椅烧毁仓库奖励金币花"
        "瓶被毁");
    for (auto _ : state)
        fonts.build();
    state.counters["glyphs"] = double(fonts.wanted().size());
    state.counters["atlas_px"] = double(fonts.atlas_size().x * fonts.atlas_size().y);
}
BENCHMARK(BM_AtlasBuild)->Unit(benchmark::kMillisecond);

}  // namespace
