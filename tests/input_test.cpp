// Input: key edges between frames (press and release in one gap), key names, lost focus,
// named axes and their keys, the mouse's movement and wheel per frame, SDL events, and the
// on-screen joystick that turns the pet.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "animated_scene.h"
#include "engine/input/input.h"
#include "engine/input/key.h"
#include "engine/input/sdl_input.h"
#include "engine/ui/joystick.h"

namespace {
using animated::PetScene;
using engine::Input;
using engine::Key;

// ---- Keys ----

struct Edge {
    // The tables below fill this by position, so {true, true, false} means held and just pressed.
    // Reordering the three flags would change the meaning of every expected row without a compile
    // error.
    bool held, down, up;
    friend bool operator==(const Edge&, const Edge&) = default;
};

// gtest finds this through argument-dependent lookup, so it has to stay in the namespace of Edge.
// A failed comparison then prints the three flags by name.
void PrintTo(const Edge& e, std::ostream* os) {
    *os << "{held " << e.held << ", down " << e.down << ", up " << e.up << "}";
}

// Each case plays its gaps into a fresh Input: the events of a gap are queued, begin_frame turns
// them into state, and the three queries are compared with the row for that frame. Edges come from
// the events and held from where they end, so the gap "du" reads as not held, yet both down and
// up.
TEST(InputKeys, EdgesAreSeenOnceEvenWhenPressAndReleaseShareAFrame) {
    struct Case {
        const char* name;
        // Needs as many entries as frames, because one index walks both. An empty string is a
        // frame without events, which shows that an edge lasts a single frame.
        std::vector<std::string> gaps;  // events queued before each frame: 'd' down, 'u' up
        std::vector<Edge> frames;
    };
    // In "let go and press again" the key is already held when "ud" arrives, so it ends held with
    // both edges set. In "repeats of a held key" the further downs meet a key that is already held
    // and give no new down edge.
    const Case cases[] = {
        {"press", {"d", ""}, {{true, true, false}, {true, false, false}}},
        {"tap inside one frame", {"du", ""}, {{false, true, true}, {false, false, false}}},
        {"hold and let go",
         {"d", "", "u", ""},
         {{true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}}},
        {"let go and press again", {"d", "ud"}, {{true, true, false}, {true, true, true}}},
        {"repeats of a held key",
         {"d", "d", "dd"},
         {{true, true, false}, {true, false, false}, {true, false, false}}},
        {"up without down", {"u"}, {{false, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input in;
        for (std::size_t f = 0; f < c.gaps.size(); ++f) {
            for (char ev : c.gaps[f])
                in.queue_key(Key::Space, ev == 'd');
            in.begin_frame();
            // The extra parentheses keep the commas inside the braces from being taken as macro
            // argument separators.
            EXPECT_EQ((Edge{in.key(Key::Space), in.key_down(Key::Space), in.key_up(Key::Space)}),
                      c.frames[f])
                << "frame " << f;
            // The queries by name must agree with the queries by Key in every state, and the three
            // spellings of the name differ on purpose to cover case.
            EXPECT_EQ(in.key("space"), in.key(Key::Space));
            EXPECT_EQ(in.key_down("Space"), in.key_down(Key::Space));
            EXPECT_EQ(in.key_up("SPACE"), in.key_up(Key::Space));
            EXPECT_FALSE(in.key(Key::A));
        }
    }
}

TEST(InputKeys, NamesReadBackCaseBlindWithAliases) {
    // A round trip through the name also proves the names distinct: if two keys shared one, at
    // least one of them would read back as the other.
    for (int i = 1; i < engine::kKeyCount; ++i) {
        const Key k = Key(i);
        EXPECT_EQ(engine::key_from_name(engine::key_name(k)), k) << engine::key_name(k);
    }
    struct Case {
        const char* name;
        Key key;
    };
    // Case is ignored but spacing is not: "Left Shift" is a key while "leftshift" is none. Unknown
    // and empty names give Key::None instead of an error.
    const Case cases[] = {
        {"SPACE", Key::Space},    {"Left Shift", Key::LeftShift},
        {"enter", Key::Return},   {"esc", Key::Escape},
        {"7", Key::Alpha7},       {"F12", Key::F12},
        {"mouse 1", Key::Mouse1}, {"hyperspace", Key::None},
        {"", Key::None},          {"leftshift", Key::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::key_from_name(c.name), c.key) << c.name;
    EXPECT_EQ(engine::key_name(Key::None), "");
    Input in;
    EXPECT_FALSE(in.key("hyperspace"));
}

TEST(InputKeys, LosingFocusLetsGoOfEverything) {
    Input in;
    in.queue_key(Key::Space, true);
    in.queue_key(Key::W, true);
    in.set_axis("Vertical", 0.8f);
    // Space and W have to be held by a frame before the loss, since the up edges expected below
    // belong to keys that were really down.
    in.begin_frame();
    in.queue_key(Key::A, true);  // before the loss: dropped with it
    in.release_all();
    in.queue_key(Key::E, true);  // after it: kept
    in.begin_frame();
    EXPECT_TRUE(in.key_up(Key::Space));
    EXPECT_TRUE(in.key_up(Key::W));
    EXPECT_FALSE(in.key(Key::Space));
    EXPECT_FALSE(in.key(Key::A));
    EXPECT_TRUE(in.key_down(Key::E));
    // The set value of 0.8 is dropped as well, and with W let go no key drives the axis either.
    EXPECT_EQ(in.get_axis("Vertical"), 0.0f);
    // One frame later the up edges are gone, while E, pressed after the loss, is still held.
    in.begin_frame();
    EXPECT_FALSE(in.key_up(Key::Space));
    EXPECT_TRUE(in.any_key());
}

// ---- Axes ----

TEST(InputAxes, SetValuesWinOverKeysWhichTakeOverAtRest) {
    // An empty optional means that set_axis is not called in the step. That differs from setting
    // 0, which hands the axis back to its keys.
    const std::optional<float> none;
    struct Step {
        const char* axis;
        std::optional<float> set;  // none: left as it is
        std::vector<Key> press, release;
        float expected;
    };
    // The steps build on each other. W is pressed while the axis is set to 0.5 and changes
    // nothing; setting 0 lets the held W give 1; Down pressed and W released gives -1; Up joining
    // the held Down gives 0. Moving a row changes what the later ones should read.
    const Step steps[] = {
        {"Vertical", none, {}, {}, 0},
        {"Vertical", 0.5f, {}, {}, 0.5f},
        {"Vertical", none, {}, {}, 0.5f},  // keeps its value
        {"Vertical", none, {Key::W}, {}, 0.5f},
        {"Vertical", 0.0f, {}, {}, 1},  // at rest the held W drives it
        {"Vertical", none, {Key::Down}, {Key::W}, -1},
        {"Vertical", none, {Key::Up}, {}, 0},  // up and down together cancel
        {"Horizontal", none, {Key::D}, {Key::Down, Key::Up}, 1},
        {"Horizontal", none, {Key::Left}, {Key::D}, -1},
        {"Horizontal", -3.0f, {}, {}, -3},  // raw: the joystick clamps
        {"Turbo", none, {Key::LeftShift}, {}, 1},
        {"Nowhere", 0.25f, {}, {}, 0.25f},
        {"Nowhere", std::nanf(""), {}, {}, 0},  // not a number: at rest
    };
    // One Input serves all the steps, so a key stays held until some later step lists it under
    // release.
    Input in;
    // Turbo has no keys in its first list; those in the second drive it to +1, as the LeftShift
    // step expects.
    in.bind_axis_keys("Turbo", {}, {Key::LeftShift});
    in.set_axis("Vertical", 0.5f);
    EXPECT_EQ(in.get_axis("Vertical"), 0.0f);  // seen from the next frame on
    // Replaces the 0.5 before any frame has begun, so the first step still starts from rest.
    in.set_axis("Vertical", 0);
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.axis) + " " + testing::PrintToString(s.set));
        for (Key k : s.press)
            in.queue_key(k, true);
        for (Key k : s.release)
            in.queue_key(k, false);
        if (s.set) in.set_axis(s.axis, *s.set);
        in.begin_frame();
        EXPECT_EQ(in.get_axis(s.axis), s.expected);
    }
}

// ---- SDL events ----

SDL_Event key_event(bool down, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// feed returns whether it took the event. A key without a counterpart, such as caps lock, is still
// taken but presses nothing, whereas a moved window or a quit request is handed back as not taken.
TEST(InputSdl, WindowEventsBecomeKeysButtonsAndFocusLoss) {
    struct Case {
        SDL_Keycode sym;
        Key key;
    };
    // SDLK_AC_BACK is the back button of Android devices and acts as Escape. The keypad's enter
    // shares Key::Return with the main one.
    const Case keys[] = {
        {SDLK_SPACE, Key::Space},      {SDLK_AC_BACK, Key::Escape},
        {SDLK_KP_ENTER, Key::Return},  {SDLK_q, Key::Q},
        {SDLK_0, Key::Alpha0},         {SDLK_F5, Key::F5},
        {SDLK_LSHIFT, Key::LeftShift}, {SDLK_UP, Key::Up},
        {SDLK_CAPSLOCK, Key::None},
    };
    for (const Case& c : keys) {
        SCOPED_TRACE(c.sym);
        Input in;
        EXPECT_TRUE(engine::SdlInput::feed(in, key_event(true, c.sym)));
        in.begin_frame();
        EXPECT_EQ(in.any_key(), c.key != Key::None);
        if (c.key != Key::None) {
            EXPECT_TRUE(in.key_down(c.key));
        }
        EXPECT_TRUE(engine::SdlInput::feed(in, key_event(false, c.sym)));
        in.begin_frame();
        EXPECT_FALSE(in.any_key());
        if (c.key != Key::None) {
            EXPECT_TRUE(in.key_up(c.key));
        }
        // A late auto-repeat of a key already let go presses nothing.
        EXPECT_TRUE(engine::SdlInput::feed(in, key_event(true, c.sym, true)));
        in.begin_frame();
        EXPECT_FALSE(in.any_key());
    }

    // No button is released in this part, so all three are held when the focus loss arrives, which
    // must let them go with an up edge.
    Input in;
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    // SDL numbers the middle button 2 and the right one 3, while here right is Mouse1 and middle
    // is Mouse2, so the mapping cannot be plain arithmetic on the number.
    for (auto [button, key] :
         {std::pair{SDL_BUTTON_LEFT, Key::Mouse0}, std::pair{SDL_BUTTON_RIGHT, Key::Mouse1},
          std::pair{SDL_BUTTON_MIDDLE, Key::Mouse2}}) {
        b.button.button = Uint8(button);
        EXPECT_TRUE(engine::SdlInput::feed(in, b));
        in.begin_frame();
        EXPECT_TRUE(in.key(key));
    }
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_MOVED;
    EXPECT_FALSE(engine::SdlInput::feed(in, w));
    w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_TRUE(engine::SdlInput::feed(in, w));
    in.begin_frame();
    EXPECT_FALSE(in.any_key());
    EXPECT_TRUE(in.key_up(Key::Mouse2));
    SDL_Event q{};
    q.type = SDL_QUIT;
    EXPECT_FALSE(engine::SdlInput::feed(in, q));
}

// ---- The mouse ----

TEST(InputMouse, MovementAndTheWheelCountForTheFrameAfterThemOnly) {
    Input in;
    struct Gap {
        std::vector<std::pair<float, float>> moves;  // pixels, y down
        std::vector<float> notches;
        float x, y, wheel;  // axis units read in the frame after the gap
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // First gap: x is 10 + 5 = 15 pixels, read as 1.5; y is 4 - 2 = 2 pixels down, read as -0.2; 1
    // + 2 notches read as 0.3. In the last gap the move {nan, 3} is dropped whole, so its valid 3
    // does not reach y either.
    const Gap gaps[] = {
        {{{10, 4}, {5, -2}}, {1, 2}, 1.5f, -0.2f, 0.3f},     // summed; y up; a tenth each
        {{}, {}, 0, 0, 0},                                   // a still frame reads nothing
        {{{-20, 0}, {nan, 3}}, {nan, -1}, -2.0f, 0, -0.1f},  // broken events dropped
    };
    for (const Gap& g : gaps) {
        for (auto [dx, dy] : g.moves)
            in.queue_mouse_motion(dx, dy);
        for (float n : g.notches)
            in.queue_scroll(n);
        in.begin_frame();
        EXPECT_FLOAT_EQ(in.mouse_x(), g.x);
        EXPECT_FLOAT_EQ(in.mouse_y(), g.y);
        EXPECT_FLOAT_EQ(in.scroll_wheel(), g.wheel);
    }

    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.xrel = 30;
    m.motion.yrel = 10;
    EXPECT_TRUE(engine::SdlInput::feed(in, m));
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.y = 2;
    EXPECT_TRUE(engine::SdlInput::feed(in, w));
    w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling turns the other way
    EXPECT_TRUE(engine::SdlInput::feed(in, w));
    w.wheel.y = 3;
    EXPECT_TRUE(engine::SdlInput::feed(in, w));
    // All four SDL events fall into this one frame: 30 and 10 pixels become 3 and -1, and the
    // wheel sums 2, then -2 and -3 from the two flipped events.
    in.begin_frame();
    EXPECT_FLOAT_EQ(in.mouse_x(), 3.0f);
    EXPECT_FLOAT_EQ(in.mouse_y(), -1.0f);
    EXPECT_FLOAT_EQ(in.scroll_wheel(), (2 - 2 - 3) * 0.1f);
}

// ---- The joystick: Stick turns /Pet; Pressed and Released count its touch messages ----

class JoystickTest : public PetScene {
  protected:
    engine::Joystick& stick() { return *animated::comp<engine::Joystick>(w(), "Stick"); }
    int presses() { return animated::comp<probe::Probe>(w(), "Pressed")->count; }
    int releases() { return animated::comp<probe::Probe>(w(), "Released")->count; }
    float yaw() {
        // Heading around the vertical axis: 0 looks along +z and 90 along +x. atan2 wraps at 180
        // degrees, so the cases keep their turns well below that.
        const glm::vec3 f = obj("Pet")->forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
};

TEST_F(JoystickTest, TheHorizontalAxisTurnsThePetByGameTime) {
    struct Case {
        float axis, time_scale, seconds, turned;  // degrees, + to the right
    };
    // The turn is the axis, limited to 1, times 90 degrees per second times scaled time: -1 for
    // half a second gives -45, an axis of 2 still gives 90, and a time scale of 0 gives none.
    const Case cases[] = {
        {1, 1, 1, 90}, {-1, 1, 0.5f, -45}, {0.5f, 1, 1, 45}, {2, 1, 1, 90}, {1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << c.axis << " scale " << c.time_scale);
        obj("Pet")->set_euler_angles({0, 0, 0});
        e().time().set_time_scale(c.time_scale);
        e().input().set_axis("Horizontal", c.axis);
        animated::run(e(), c.seconds, 0.1);
        EXPECT_NEAR(yaw(), c.turned, 1e-3);
        e().input().set_axis("Horizontal", 0);
        // A set axis is seen from the next frame on, so this frame brings the stick to rest. Any
        // turn it makes is wiped when the angles are reset.
        e().frame(0.1);
    }
    // The last case left the time scale at 0. Without this the checks below would pass merely
    // because game time stood still.
    e().time().set_time_scale(1);
    // Switched off, without a target or with a broken speed: no turn, nothing breaks.
    e().input().set_axis("Horizontal", 1);
    obj("Pet")->set_euler_angles({0, 0, 0});
    stick().set_enabled(false);
    animated::run(e(), 0.5, 0.1);
    stick().set_enabled(true);
    stick().horizontal_speed = std::numeric_limits<float>::infinity();
    animated::run(e(), 0.5, 0.1);
    EXPECT_NEAR(yaw(), 0, 1e-3);
    EXPECT_EQ(stick().turn_rate(), 0.0f);
    // A usable speed is restored before the pet is destroyed, so that the last run meets only the
    // missing target. It has no expectation beyond getting through.
    stick().horizontal_speed = 90;
    obj("Pet")->destroy();
    animated::run(e(), 0.5, 0.1);
}

TEST_F(JoystickTest, TheForwardAxisIsClampedAndScaledByTheGamesSpeed) {
    struct Case {
        float axis, speed, vertical, motion;
    };
    // vertical is the axis limited to -1..1 and the motion is that times the speed: 0.7 * 1.2 =
    // 0.84, and 5 is cut to 1 before giving 1.2. With speed 0 there is no motion, yet the stick
    // still counts as touched.
    const Case cases[] = {
        {0.7f, 1.2f, 0.7f, 0.84f}, {0.7f, 2, 0.7f, 1.4f}, {5, 1.2f, 1, 1.2f},
        {-3, 1.2f, -1, -1.2f},     {0.5f, 0, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis);
        stick().vertical_speed = c.speed;
        e().input().set_axis("Vertical", c.axis);
        e().frame(1.0 / 60);
        EXPECT_EQ(stick().vertical(), c.vertical);
        EXPECT_FLOAT_EQ(stick().vertical_motion(), c.motion);
        EXPECT_TRUE(stick().touching());
    }
}

TEST_F(JoystickTest, TouchAndLetGoAreEachSentOnce) {
    struct Step {
        const char* what;
        int presses, releases;
    };
    // The counts add up over the whole list. "frames" matches no branch below and only lets time
    // pass, proving that a held touch is not sent again. The axis stays at 0.4 through "disable",
    // which is why "enable" sends a fourth press.
    const Step steps[] = {
        {"axis", 1, 0},   {"frames", 1, 0}, {"centre", 1, 1},  {"key w", 2, 1},
        {"key up", 2, 2}, {"axis", 3, 2},   {"disable", 3, 3}, {"enable", 4, 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const std::string w = s.what;
        if (w == "axis") e().input().set_axis("Vertical", 0.4f);
        if (w == "centre") e().input().set_axis("Vertical", 0);
        if (w == "key w") e().input().queue_key(Key::W, true);
        if (w == "key up") e().input().queue_key(Key::W, false);
        if (w == "disable") stick().set_enabled(false);
        if (w == "enable") stick().set_enabled(true);
        animated::run(e(), 0.1, 0.05);
        EXPECT_EQ(presses(), s.presses);
        EXPECT_EQ(releases(), s.releases);
        if (w == "disable") {
            // The input axis still holds 0.4 here; a disabled stick has to report rest all the
            // same.
            EXPECT_EQ(stick().vertical(), 0.0f);
            EXPECT_FALSE(stick().touching());
        }
    }
}

TEST(JoystickScenes, AnUnusableSpeedIsRefusedWithFileAndPlace) {
    // The expected text leads from the file through object and component down to the field, so the
    // author of a scene can find the bad value.
    animated::expect_refused("bad_joystick_speed",
                             {"bad_joystick_speed.json: objects[0] \"Stick\" / components[0] "
                              "(Joystick) / fields.vertical_speed",
                              "outside the float range"});
}

}  // namespace
