// Several engines in one process: each keeps its own log, fonts, world, hosts and random
// generator, stepped in turn as a server and its clients will be.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/world.h"
#include "engine/device/ads_host.h"
#include "engine/device/device_host.h"
#include "engine/device/memory.h"
#include "engine/device/network_host.h"
#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/font_library.h"
#include "engine/ui/gui.h"
#include "engine/ui/gui_skin.h"
#include "engine/ui/label.h"
#include "game/ads/advertising_system.h"
#include "recording_ads_host.h"
#include "game/register_types.h"
#include "gui_probes.h"
#include "probe_components.h"
#include "test_options.h"

namespace {

// Logs the way the game's code does (no engine at hand), once per update.
class Chatter : public engine::Component {
  public:
    // One per update, so it equals the frames this component has lived through.
    int draws = 0;
    void update() override {
        // Exactly one draw goes into each line. The log is thus a record of the random sequence,
        // which the random test replays with the same range.
        engine::Log::write("tick " + object().name() + " " +
                           std::to_string(services().random().range(0, 1 << 30)));
        ++draws;
    }
    static void bind(engine::ClassBinder<Chatter>&) {}
};


const std::filesystem::path kUiDir = std::filesystem::path(BH_FIXTURE_DIR) / "scenes/ui";

// Builds an engine on the interface scenes with its own name and seed. The class registry is
// shared by the whole process while the fixture calls this for every test, so Chatter is added
// under a once flag. `ads` is a plain pointer that the caller must keep alive; null leaves the
// engine with a host that answers nothing.
std::unique_ptr<engine::Engine> make(std::string name, uint64_t seed, engine::AdsHost* ads) {
    static std::once_flag once;
    std::call_once(once, [] { engine::ClassDb::global().add<Chatter>("Chatter"); });
    probe::register_probe_types();
    probe::register_gui_probes();
    engine::EngineOptions o = testkit::engine_options(kUiDir, seed);
    o.name = std::move(name);
    o.ads = ads;
    return std::make_unique<engine::Engine>(o);
}

bool any_of(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Two engines, A and B, with different seeds and different scenes, each with one Chatter pet. Only
// A is given an ads host, so whatever reaches `ads_` came through A.
class EnginesApart : public ::testing::Test {
  protected:
    void SetUp() override {
        a_ = make("A", 1, &ads_);
        b_ = make("B", 2, nullptr);
        ASSERT_TRUE(a_->scenes().load("lobby"));
        ASSERT_TRUE(b_->scenes().load("hud"));
        a_->world().create_object("PetA")->add_component<Chatter>();
        b_->world().create_object("PetB")->add_component<Chatter>();
    }
    // Alternates the engines frame by frame, so state shared by mistake would be disturbed between
    // any two frames of the same engine.
    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            a_->frame(1.0 / 60);
            b_->frame(1.0 / 60);
        }
    }
    // For use once `a_` has been reset, when `step` would call through a null pointer.
    void step_b(int frames) {
        for (int i = 0; i < frames; ++i)
            b_->frame(1.0 / 60);
    }
    testkit::RecordingAdsHost ads_;  // outlives the engine that holds it
    // Members are destroyed in reverse order, so both engines are gone before `ads_`.
    std::unique_ptr<engine::Engine> a_, b_;
};

TEST_F(EnginesApart, EachLogHoldsOnlyItsOwnLinesAndTheConsoleNamesThem) {
    // The static Log calls cover the console of the whole process, while `log()` belongs to one
    // engine. Marking all three here leaves out the lines written while the scenes loaded.
    const std::size_t console = engine::Log::count();
    const std::size_t a0 = a_->log().count(), b0 = b_->log().count();
    step(3);
    // Outside a frame, as the runner calls: still the engine of the object.
    a_->world().find("PetA")->send_message("nobodyHere", {}, true);
    b_->world().find("PetB")->get_component<Chatter>()->call("noSuchOperation");

    const auto a = a_->log().since(a0), b = b_->log().since(b0);
    EXPECT_EQ(std::count_if(a.begin(), a.end(), [](auto& l) { return l.starts_with("tick PetA"); }),
              3);
    EXPECT_TRUE(any_of(a, "\"nobodyHere\" to \"PetA\" has no receiver"));
    EXPECT_FALSE(any_of(a, "PetB"));
    EXPECT_EQ(std::count_if(b.begin(), b.end(), [](auto& l) { return l.starts_with("tick PetB"); }),
              3);
    EXPECT_TRUE(any_of(b, "no operation \"noSuchOperation\""));
    EXPECT_FALSE(any_of(b, "PetA"));

    const auto all = engine::Log::since(console);
    // Every line goes to one engine's log and once to the console, so the sizes must add up. A
    // line lost, doubled or written outside both engines breaks the sum.
    ASSERT_EQ(all.size(), a.size() + b.size());
    for (const std::string& l : all) {
        SCOPED_TRACE(l);
        // The console prefix is the engine's name in brackets. Exactly one of the two must be
        // there.
        const bool from_a = l.starts_with("[A] "), from_b = l.starts_with("[B] ");
        EXPECT_TRUE(from_a != from_b);
        // This works because each line A writes in this window names PetA: the three ticks and the
        // message without a receiver.
        EXPECT_EQ(from_a, l.find("PetA") != std::string::npos);
    }
}

TEST_F(EnginesApart, AnUnnamedEngineWritesTheConsoleAsBefore) {
    engine::Engine plain(testkit::engine_options(kUiDir));
    plain.world().create_object("Lone")->add_component<Chatter>();
    const std::size_t console = engine::Log::count();
    plain.frame(1.0 / 60);
    const auto lines = engine::Log::since(console);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("tick Lone ")) << lines[0];
    // With no name there is no prefix, so the console line and the engine's own line are the same
    // text.
    EXPECT_EQ(plain.log().since(0).back(), lines[0]);
}

TEST_F(EnginesApart, RandomDrawsOfOneEngineLeaveTheOtherSequenceAlone) {
    step(4);
    // Each engine's draws are its seed's sequence, whatever the other drew in between.
    for (auto [e, seed, name] : {std::tuple{a_.get(), 1, "PetA"}, std::tuple{b_.get(), 2, "PetB"}}) {
        // A lone generator with the same seed replays what the engine should have drawn. Four
        // frames give four draws, so one extra draw by anything else in the engine, or one taken
        // from the other's generator, shifts the sequence and fails the comparison.
        engine::Random alone(seed);
        std::vector<std::string> want;
        for (int i = 0; i < 4; ++i)
            want.push_back(std::string("tick ") + name + " " +
                           std::to_string(alone.range(0, 1 << 30)));
        std::vector<std::string> got;
        for (const std::string& l : e->log().since(0))
            if (l.starts_with("tick ")) got.push_back(l);
        EXPECT_EQ(got, want) << name;
    }
}

TEST_F(EnginesApart, AGlyphOneEngineShowsIsNotBakedIntoTheOther) {
    step(1);
    auto* coins = testkit::object_at(a_->world(), "HUD/Coins")->get_component<engine::Label>();
    ASSERT_NE(coins, nullptr);
    coins->set_text("鼹鼠: 3");
    step(2);
    EXPECT_NE(&a_->fonts(), &b_->fonts());
    // 0x9F39 is the code point of the first character of the text set above.
    EXPECT_TRUE(a_->fonts().has_glyph(0x9F39));
    EXPECT_FALSE(b_->fonts().has_glyph(0x9F39));
    // Not even requested: a glyph that was wanted but not yet baked would pass the check before
    // this one.
    EXPECT_FALSE(b_->fonts().wanted().contains(0x9F39));
}

TEST_F(EnginesApart, EachEngineReportsItsOwnInterfaceMistakesOnce) {
    for (engine::Engine* e : {a_.get(), b_.get()}) {
        auto* s = e->world().create_object("Sloppy")->add_component<probe::GuiScript>();
        // Both mistakes are repeated on every draw, so the counts below show that repeats are
        // dropped.
        s->draw = [] {
            engine::gui::end_area();  // nothing to end
            engine::gui::skin().style("no such style");
        };
    }
    step(3);
    for (engine::Engine* e : {a_.get(), b_.get()}) {
        SCOPED_TRACE(e->name());
        const auto lines = e->log().since(0);
        // Three frames make each mistake at least once a frame, yet the line is there once.
        // Finding it in both logs shows that the memory of what was reported is kept per engine: a
        // shared one would leave the second log without it.
        EXPECT_EQ(std::count(lines.begin(), lines.end(),
                             "interface: gui::end_area without begin_area; ignored"),
                  1);
        EXPECT_EQ(std::count(lines.begin(), lines.end(),
                             "interface: no style \"no such style\"; drawing it as a label"),
                  1);
    }
}

TEST_F(EnginesApart, HandlesAndNamesStayInTheirWorld) {
    engine::Object* pet_a = a_->world().find("PetA");
    const engine::ObjectId id = pet_a->id();
    EXPECT_EQ(b_->world().get(id), nullptr);
    EXPECT_EQ(b_->world().find("PetA"), nullptr);
    // `resolve` is static and finds the world from the id itself, while `get` on B's world refuses
    // an id that belongs to A's.
    EXPECT_EQ(engine::World::resolve(id), pet_a);
    const engine::ObjectId b_id = b_->world().find("PetB")->id();

    a_.reset();  // one engine ends; the other plays on
    EXPECT_EQ(engine::World::resolve(id), nullptr);
    step_b(2);
    ASSERT_NE(engine::World::resolve(b_id), nullptr);
    // `step` was not called in this test, so the two frames after A's end are all that PetB has
    // counted.
    EXPECT_EQ(engine::World::resolve(b_id)->get_component<Chatter>()->draws, 2);
    // A new engine takes the freed place with slots of the same generation: the old handle
    // still names nothing.
    auto c = make("C", 3, nullptr);
    engine::Object* last = nullptr;
    // Fills slots until the last object sits at the old index: for index 3 that takes four
    // objects, 0 to 3.
    for (uint32_t i = 0; i <= id.index; ++i)
        last = c->world().create_object("PetC");
    // These two must hold for the last check to mean anything. Were the index or the world
    // different, the old handle would name nothing for that reason alone.
    ASSERT_EQ(last->id().index, id.index);
    ASSERT_EQ(last->id().world, id.world);
    EXPECT_EQ(engine::World::resolve(id), nullptr);
}

TEST_F(EnginesApart, AdRequestsGoToTheirOwnEnginesHostAndLog) {
    const std::size_t a0 = a_->log().count(), b0 = b_->log().count();
    auto& pet_a = *a_->world().find("PetA")->get_component<Chatter>();
    auto& pet_b = *b_->world().find("PetB")->get_component<Chatter>();
    game::AdvertisingSystem::ADShowTable(pet_a);
    game::AdvertisingSystem::ADShowAward(pet_b, "250");  // the silent host: nothing
    EXPECT_EQ(ads_.calls, std::vector<std::string>{"ADShowTable"});
    // The request is logged by the engine of the component passed in, with or without a host
    // behind it; an argument follows the name after a colon, as in B's line below.
    EXPECT_EQ(a_->log().since(a0), std::vector<std::string>{"ADShowTable"});
    EXPECT_EQ(b_->log().since(b0), std::vector<std::string>{"ADShowAward:250"});
    bool answered = false;
    // The callback has to run before `call` returns, since `answered` is read right after. It
    // becomes true only for Unavailable, so a missing answer and a wrong one both fail.
    b_->ads().call("ADShowAward", {"250"}, [&](engine::AdResult r) {
        answered = r == engine::AdResult::Unavailable;
    });
    EXPECT_TRUE(answered);
    // B's two requests have left A's host with the single call from before.
    EXPECT_EQ(ads_.calls.size(), 1u);
}

// A phone with little memory and a room service that counts its polls.
struct SmallPhone : engine::DeviceHost {
    int memory_mb() override { return 512; }
    void open_url(std::string_view) override {}
    void show_rate_dialog(const engine::RateDialogRequest&, engine::RatingDone) override {}
    void cancel_all_notifications() override {}
    int next_notification_id() override { return 1; }
    void schedule_notification(const engine::Notification&) override {}
};
struct CountingRoom : engine::NetworkHost {
    int polls = 0;
    // Starts as true so that the check for false fails if `poll` never ran.
    bool in_frame_at_poll = true;
    // Set after the engine is built, because the options need the room first. `poll` follows it
    // unchecked, so it must be set before the first frame.
    engine::Engine* engine = nullptr;
    bool connect(std::string_view, std::string_view) override { return true; }
    void disconnect() override {}
    bool connected() const override { return true; }
    void send(std::span<const uint8_t>, bool) override {}
    void set_receiver(Receiver) override {}
    void poll() override {
        ++polls;
        in_frame_at_poll = engine->in_frame();
    }
};

TEST(EngineHosts, ComponentsReachTheHostsGivenInTheOptions) {
    // The component below is added by its name, so the game's classes must be registered first.
    game::register_types();
    SmallPhone phone;
    CountingRoom room;
    engine::EngineOptions o = testkit::engine_options(kUiDir);
    // The options hold plain pointers, so the phone and the room are declared before the engine
    // and outlive it.
    o.device = &phone;
    o.network = &room;
    engine::Engine e(o);
    room.engine = &e;
    auto* probe = e.world().create_object("Probe")->add_component("GetMemory");
    ASSERT_NE(probe, nullptr);
    e.frame(1.0 / 60);
    // The component reads the memory size through the engine's device host and stores it under
    // this key, so 512 can be traced back to SmallPhone.
    EXPECT_EQ(e.prefs().get_int("ram"), 512);
    e.frame(1.0 / 60);
    EXPECT_EQ(room.polls, 2);  // once a frame, between frames
    EXPECT_FALSE(room.in_frame_at_poll);

    // Without hosts: the machine's own memory, and nothing connects.
    engine::Engine plain(testkit::engine_options(kUiDir));
    EXPECT_EQ(plain.device().memory_mb(), engine::system_memory_mb());
    EXPECT_FALSE(plain.network().connect("localhost", "0.9"));
}

}  // namespace
