// The menu's small interface components: the colour bar's blend along its colours, the
// difficulty toggles switched in their order (by code and by a button's argument), the
// one-shot button gone a second after its first press, the animation preview on whichever
// layer holds a state, the back key quitting, the development aid's keys, and the memory
// probe storing the machine's own memory size.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/log_buffer.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/toggle.h"
#include "game/menu/button_click.h"
#include "game/menu/canvas_slider_colors.h"
#include "game/menu/get_memory.h"
#include "game/menu/screenshots.h"
#include "game/menu/select_difficulty.h"
#include "game/register_types.h"
#include "test_options.h"

namespace {

// Sixty of these steps make one second, which is what the one-shot button's 50 and 62 frame marks
// are counted against.
constexpr double kDt = 1.0 / 60;
// The fixture loads its "parts" scene from here; the memory probe test only points an engine at it
// and loads no scene.
const std::filesystem::path kDir = std::filesystem::path(BH_FIXTURE_DIR) / "scenes/menu_parts";

// Records the toggles' change notices in the order they arrive: "Easy on", "Med off"...
class ToggleWatch : public engine::Component {
  public:
    // Grows until a test clears it. The button-argument test never does, so its full list also
    // proves that loading the scene raised no notice.
    std::vector<std::string> seen;
    void Easy(bool on) { note("Easy", on); }
    void Med(bool on) { note("Med", on); }
    void Hard(bool on) { note("Hard", on); }
    // Nothing in C++ calls the three handlers directly; they are reached by name, so a renamed
    // binding would silence the notices the tests compare.
    static void bind(engine::ClassBinder<ToggleWatch>& b) {
        b.method("Easy", &ToggleWatch::Easy)
            .method("Med", &ToggleWatch::Med)
            .method("Hard", &ToggleWatch::Hard);
    }

  private:
    void note(const char* who, bool on) {
        seen.push_back(std::string(who) + (on ? " on" : " off"));
    }
};

// Each test gets its own fixture object, hence a fresh engine, scene and log position; only the
// class registry outlives a test.
class MenuParts : public ::testing::Test {
  protected:
    // The order matters: the game's types and ToggleWatch have to be registered before the scene
    // that uses them is loaded, and the first frame comes last.
    void SetUp() override {
        game::register_types();
        // The registry is global to the process while SetUp runs once per test, so the flag keeps
        // ToggleWatch from being added again by the second test.
        static bool registered = false;
        if (!registered) engine::ClassDb::global().add<ToggleWatch>("ToggleWatch");
        registered = true;
        e_ = std::make_unique<engine::Engine>(testkit::engine_options(kDir));
        std::string error;
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a scene
        // that did not load.
        ASSERT_TRUE(e_->scenes().load("parts", &error)) << error;
        // Runs the components' start before any test looks; the one-shot button, for one, has
        // switched the model's animator off by the end of it.
        e_->frame(kDt);
    }
    engine::Object* at(std::string_view path) { return testkit::object_at(e_->world(), path); }
    // Null means either that the object is missing or that it lacks the component. A test that
    // cares which, such as the one-shot button's, also asks at() for the object.
    template <class C>
    C* comp(std::string_view path) {
        engine::Object* o = at(path);
        return o ? o->get_component<C>() : nullptr;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            e_->frame(kDt);
    }
    // The log lines since the last call.
    std::string log_text() {
        std::string out;
        for (const std::string& l : e_->log().since(log_read_))
            out += l + "\n";
        // Moves the mark past what was just read, so a call whose result is dropped serves to
        // discard earlier lines before an exact comparison.
        log_read_ = e_->log().count();
        return out;
    }

    std::unique_ptr<engine::Engine> e_;
    std::size_t log_read_ = 0;
};

// ---- The colour bar ------------------------------------------------------------------------

TEST_F(MenuParts, ColourBarBlendsNeighbouringColours) {
    auto* bar = comp<engine::Slider>("Menu/Bar");
    auto* image = comp<engine::Sprite>("Menu/Bar");
    ASSERT_TRUE(bar && image);
    // The slider runs to 100 over three evenly spaced colours, red, yellow and green. A value of
    // 25 is 0.25 of the way, or 0.5 of the first of two spans, giving {1, 0.5, 0}; 75 is halfway
    // through the second span.
    struct Case {
        float value;
        engine::Color want;
    } cases[] = {
        {0, {1, 0, 0}}, {25, {1, 0.5f, 0}}, {50, {1, 1, 0}}, {75, {0.5f, 1, 0}}, {100, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        bar->set_value(c.value);
        e_->frame(kDt);
        EXPECT_NEAR(image->color.r, c.want.r, 1e-5) << "slider at " << c.value;
        EXPECT_NEAR(image->color.g, c.want.g, 1e-5) << "slider at " << c.value;
        EXPECT_NEAR(image->color.b, c.want.b, 1e-5) << "slider at " << c.value;
        EXPECT_FLOAT_EQ(image->color.a, 0.5f) << "the alpha is the image's own";
    }
}

// With no slider the position comes from the image's own fill: 0.25 must give the same orange as
// the slider at 25, here from the component's default colours.
TEST_F(MenuParts, ColourBarWithoutSliderReadsTheFillAndWithoutColoursDoesNothing) {
    engine::Object* o = e_->world().create_object("Fill");
    auto* image = o->add_component<engine::Sprite>();
    image->set_fill_amount(0.25f);
    auto* colours = o->add_component<game::CanvasSliderColors>();
    colours->sprite = engine::CompRef<engine::Sprite>(o->id());
    e_->frame(kDt);
    EXPECT_NEAR(image->color.r, 1.0f, 1e-5);
    EXPECT_NEAR(image->color.g, 0.5f, 1e-5);
    EXPECT_NEAR(image->color.b, 0.0f, 1e-5);

    colours->colors.clear();
    // A colour outside the blend, set together with a new fill, so that any write by the component
    // during the next frame would show.
    image->color = {0.2f, 0.3f, 0.4f, 1};
    image->set_fill_amount(1.0f);
    e_->frame(kDt);
    EXPECT_EQ(image->color, (engine::Color{0.2f, 0.3f, 0.4f, 1}));
}

TEST(ColourBarBlend, EndsAndOddLists) {
    using game::CanvasSliderColors;
    // With a single colour there is no neighbour to blend towards, so every position has to give
    // that colour.
    const std::vector<engine::Color> one{{0.1f, 0.2f, 0.3f, 1}};
    const std::vector<engine::Color> two{{0, 0, 0, 1}, {1, 1, 1, 1}};
    EXPECT_EQ(CanvasSliderColors::blend(one, 0.7f), one[0]);
    EXPECT_EQ(CanvasSliderColors::blend(two, -3.0f), two[0]);  // below 0: the first
    // The position must be limited before it is turned into an index: a value this large does not
    // fit an integer.
    EXPECT_EQ(CanvasSliderColors::blend(two, 5e30f), two[1]);  // far past 1: the last
    // NaN fails every ordered comparison, so limiting to a range cannot be relied on to catch it;
    // the answer is no colour, as for an empty list.
    EXPECT_FALSE(CanvasSliderColors::blend(two, std::nanf("")));
    EXPECT_FALSE(CanvasSliderColors::blend({}, 0.5f));
}

// ---- The difficulty toggles ----------------------------------------------------------------

TEST_F(MenuParts, DifficultyTogglesSwitchInTheirOrder) {
    auto* watch = comp<ToggleWatch>("Watch");
    auto* pick = comp<game::SelectDifficulty>("Menu");
    engine::Toggle* t[3] = {comp<engine::Toggle>("Menu/Easy"), comp<engine::Toggle>("Menu/Med"),
                            comp<engine::Toggle>("Menu/Hard")};
    ASSERT_TRUE(watch && pick && t[0] && t[1] && t[2]);
    // Each starts from the state in which all three change, so every notice shows.
    struct Case {
        const char* op;
        bool before[3];
        // The order is part of the check: SelectHard switches Med off before Easy, while the other
        // two go Easy, Med, Hard.
        std::vector<std::string> seen;
    } cases[] = {
        {"SelectEasy", {false, true, true}, {"Easy on", "Med off", "Hard off"}},
        {"SelectMed", {true, false, true}, {"Easy off", "Med on", "Hard off"}},
        {"SelectHard", {true, true, false}, {"Med off", "Easy off", "Hard on"}},
    };
    engine::Object* o[3] = {at("Menu/Easy"), at("Menu/Med"), at("Menu/Hard")};
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i)
            t[i]->set_on(c.before[i]);
        // Putting the toggles into their starting state raises notices too, so the list is emptied
        // after that and before the operation under test.
        watch->seen.clear();
        const std::string op = c.op;
        if (op == "SelectEasy") pick->SelectEasy(o[0], o[1], o[2]);
        if (op == "SelectMed") pick->SelectMed(o[0], o[1], o[2]);
        if (op == "SelectHard") pick->SelectHard(o[0], o[1], o[2]);
        EXPECT_EQ(watch->seen, c.seen) << op;

        // By name, as a scene's button calls it: the toggles' paths.
        for (int i = 0; i < 3; ++i)
            t[i]->set_on(c.before[i]);
        watch->seen.clear();
        // A bare name, a rooted path and stray spaces around the commas must all lead to the same
        // three toggles as the direct call above.
        EXPECT_TRUE(pick->call(op, engine::Value(" Easy, /Menu/Med ,Hard")));
        EXPECT_EQ(watch->seen, c.seen) << op << " by name";
    }
}

TEST_F(MenuParts, ButtonArgumentNamesTheToggleGroup) {
    // These two changes account for the first two entries of the expected list; the click adds the
    // other three.
    for (auto* t : {comp<engine::Toggle>("Menu/Easy"), comp<engine::Toggle>("Menu/Med")})
        t->set_on(true);
    std::string error;
    ASSERT_TRUE(comp<engine::Button>("Menu/PickHard")->click(error)) << error;
    e_->frame(kDt);
    EXPECT_EQ(comp<ToggleWatch>("Watch")->seen,
              (std::vector<std::string>{"Easy on", "Med on", "Med off", "Easy off", "Hard on"}));
    // A group called with the wrong count or a missing toggle says so and skips what is missing.
    log_text();
    // The first call gives one name where three are needed; the second gives three, of which the
    // first does not exist.
    comp<game::SelectDifficulty>("Menu")->call("SelectEasy", engine::Value("Easy"));
    comp<game::SelectDifficulty>("Menu")->call("SelectEasy", engine::Value("Nope, Med, Hard"));
    const std::string log = log_text();
    EXPECT_NE(log.find("wants three toggles"), std::string::npos) << log;
    EXPECT_NE(log.find("no object \"Nope\""), std::string::npos) << log;
    // Hard was left on by the PickHard click, so finding it off proves that the second call went
    // on past the missing toggle to the remaining ones.
    EXPECT_FALSE(comp<engine::Toggle>("Menu/Hard")->is_on());
}

// ---- The one-shot button -------------------------------------------------------------------

TEST_F(MenuParts, OneShotButtonStartsTheAnimationAndIsGoneASecondLater) {
    auto* model = comp<engine::Animator>("Model");
    auto* stage = comp<engine::Canvas>("Stage");
    ASSERT_TRUE(model && stage);
    EXPECT_FALSE(model->enabled()) << "the animation waits for the press";
    EXPECT_TRUE(stage->enabled());

    std::string error;
    ASSERT_TRUE(comp<engine::Button>("Menu/Dance")->click(error)) << error;
    EXPECT_TRUE(model->enabled());
    frames(50);  // 0.83 s: still there
    ASSERT_NE(comp<engine::Button>("Menu/Dance"), nullptr);
    // Hiding the panel meanwhile does not save it.
    at("Menu/Dance")->set_active(false);
    // The second runs out at frame 60, between the 50 frames before the panel was hidden and these
    // 12, so the countdown has to go on while the object is inactive.
    frames(12);  // 1.03 s
    at("Menu/Dance")->set_active(true);
    e_->frame(kDt);
    // Here a null result means the component is gone; the next check rules out that the whole
    // object went with it.
    EXPECT_EQ(comp<engine::Button>("Menu/Dance"), nullptr) << "the button works once";
    EXPECT_NE(at("Menu/Dance"), nullptr) << "only the button component goes";
}

// ---- The animation preview -----------------------------------------------------------------

TEST_F(MenuParts, PreviewPlaysEachStateOnTheLayerThatHoldsIt) {
    auto* preview = comp<game::ButtonClick>("Preview");
    auto* m1 = comp<engine::Animator>("Model");
    auto* m2 = comp<engine::Animator>("Model2");
    m1->set_enabled(true);  // the one-shot button switched it off at start
    ASSERT_TRUE(preview && m1 && m2);
    struct Case {
        const char* op;
        int layer1, layer2;  // where each model holds the state (-1: not at all)
        // Differs from the 0.5 at which every layer is parked, so a state that was already playing
        // still shows whether the preview restarted it.
        float time;
    } cases[] = {
        {"Run", 0, 1, 3.0f},   {"Sit", 1, 0, 3.0f},    {"Idle", 0, 0, 0.0f},
        {"Jump", 0, -1, 3.0f}, {"Sleep", 1, -1, 3.0f},
    };
    for (const Case& c : cases) {
        // Parks layer 0 in Idle and layer 1 in Sit on the first model or Run on the second, all at
        // 0.5. For "Sit" the first model's layer 1 already has the right name, and only the time
        // going from 0.5 to 3 proves the call reached it.
        for (engine::Animator* a : {m1, m2})
            for (int l = 0; l < a->layer_count(); ++l)
                a->play(l == 0 ? "Idle" : a == m1 ? "Sit" : "Run", l, 0.5f);
        // The call has to succeed even for Jump and Sleep, which the second model does not hold on
        // either layer.
        ASSERT_TRUE(preview->call(c.op));
        for (auto [a, layer] : {std::pair{m1, c.layer1}, std::pair{m2, c.layer2}}) {
            if (layer < 0) continue;
            EXPECT_EQ(a->state_name(layer), c.op) << c.op << " on " << a->object().name();
            EXPECT_FLOAT_EQ(a->normalized_time(layer), c.time) << c.op;
        }
    }
}

// ---- Keys ----------------------------------------------------------------------------------

TEST_F(MenuParts, BackKeyQuitsThroughTheEngine) {
    e_->world().create_object("Quit")->add_component("QuitOnEscapeOrBack");
    // Another key held over two frames must not quit, which shows that the later request comes
    // from Escape.
    e_->input().queue_key(engine::Key::Space, true);
    frames(2);
    EXPECT_FALSE(e_->quit_requested());
    e_->input().queue_key(engine::Key::Escape, true);
    e_->input().queue_key(engine::Key::Escape, false);  // a tap inside one frame counts
    e_->frame(kDt);
    EXPECT_TRUE(e_->quit_requested());
}

TEST_F(MenuParts, DevelopmentAidLogsHeldSpaceAndCountsG) {
    auto* aid = e_->world().create_object("Aid")->add_component<game::screenshots>();
    // Drops whatever start-up logged, since the log is compared as a whole below.
    log_text();
    e_->input().queue_key(engine::Key::Space, true);
    frames(3);
    // The release is queued before the next frame, so that frame adds no fourth "space".
    e_->input().queue_key(engine::Key::Space, false);
    e_->input().queue_key(engine::Key::G, true);
    frames(3);  // held: counted once
    e_->input().queue_key(engine::Key::G, false);
    // Released and pressed again between two frames: this counts as a new press and gives the
    // second "aa", although no frame ever saw the key up.
    e_->input().queue_key(engine::Key::G, true);
    e_->frame(kDt);
    EXPECT_EQ(log_text(), "space\nspace\nspace\naa\naa\n");
    EXPECT_EQ(aid->counter, 2);
}

// ---- The memory probe ----------------------------------------------------------------------

TEST(MemoryProbe, StoresTheMegabytesThisMachineReports) {
    // A plain test without the fixture, so it has to register the game's types itself before
    // adding the probe.
    game::register_types();
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    long long kb = 0;
    // Reads name, number and unit in threes and stops at MemTotal. If the file cannot be opened
    // the key stays empty and the test is skipped.
    for (std::string unit; meminfo >> key >> kb >> unit;)
        if (key == "MemTotal:") break;
    if (key != "MemTotal:") GTEST_SKIP() << "no /proc/meminfo here";
    engine::Engine e(testkit::engine_options(kDir));
    auto* probe = e.world().create_object("Device")->add_component<game::GetMemory>();
    e.frame(kDt);
    // Kilobytes become megabytes by integer division, which drops the remainder: 8000000 kB gives
    // 7812.
    EXPECT_EQ(probe->memory, int(kb / 1024));
    EXPECT_EQ(e.prefs().get_int("ram"), int(kb / 1024));
}

}  // namespace
