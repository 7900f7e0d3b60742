// The renderer on a real GL context (Mesa's software renderer under Xvfb): the static casters'
// shadow depth is kept between frames yet the picture matches a freshly drawn one, rooms are
// shaded near to far, skipping what walls hide leaves the picture as it was, and so do the
// cut-down shaders; generated shapes draw, cast shadows and look the same batched or moving;
// the look's rim, fill, highlight, glow, grade and vignette each show where they should and
// nowhere else; shader programs are built as frames first need them. Without a display each test runs itself again under xvfb-run; skipped where
// that is not installed.
#include <fcntl.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/frame_setup.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shape_library.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene/scene_manager.h"
#include "game/register_types.h"
#include "test_options.h"
#include "window_run.h"

extern char** environ;

namespace {

constexpr int kW = 640, kH = 360;

// Runs this one test in a copy of the test binary under its own X server; its exit status.
int run_under_xvfb(const std::string& filter, const std::string& log) {
    const std::string display = std::to_string(4200 + ::getpid() % 4000);
    std::vector<std::string> args{"xvfb-run", "-a", "-n", display, "-s", "-screen 0 1280x720x24",
                                  "/proc/self/exe", "--gtest_filter=" + filter};
    args[6] = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // The drivers keep memory to the end: a sanitizer build must not call that a leak of ours.
    std::vector<std::string> env{"ASAN_OPTIONS=detect_leaks=0", "BH_GL_CHILD=1"};
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("ASAN_OPTIONS=", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, "xvfb-run", &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string read_text(const std::string& path) {
    std::string out;
    if (FILE* f = std::fopen(path.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
            out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

class RenderGl : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") && *std::getenv("DISPLAY")) {
            engine::Log::set_echo(false);
            e_ = std::make_unique<engine::Engine>(
                testkit::engine_options(std::string(BH_FIXTURE_DIR) + "/render"));
            window_ = std::make_unique<engine::Window>(
                *e_, engine::WindowOptions{"render test", kW, kH, false, false});
            renderer_ = std::make_unique<engine::Renderer>(*e_);
            return;
        }
        if (std::getenv("BH_GL_CHILD")) GTEST_FAIL() << "no display under xvfb-run";
        if (!testkit::on_path("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string log = (std::filesystem::temp_directory_path() /
                                 ("bh-gl-" + std::to_string(::getpid()) + info->name() + ".txt"))
                                    .string();
        const int status =
            run_under_xvfb(std::string(info->test_suite_name()) + "." + info->name(), log);
        EXPECT_EQ(status, 0) << read_text(log);
        std::filesystem::remove(log);
        parent_ = true;
    }

    // A frame of the engine and the picture.
    engine::Image frame(engine::Renderer& r) {
        e_->frame(1.0 / 60);
        r.render(kW, kH);
        return r.read_pixels(kW, kH);
    }
    // What a renderer made now draws of the same scene: no history to lean on.
    engine::Image fresh_frame() {
        engine::Renderer fresh(*e_);
        fresh.render(kW, kH);
        return fresh.read_pixels(kW, kH);
    }
    engine::Object* find(const char* name) { return e_->world().find(name); }

    bool parent_ = false;  // the test ran in a child under xvfb-run
    std::unique_ptr<engine::Engine> e_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Renderer> renderer_;
};

int differing(const engine::Image& a, const engine::Image& b) {
    if (a.rgba.size() != b.rgba.size()) return -1;
    int n = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        n += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] ||
             a.rgba[i + 2] != b.rgba[i + 2];
    return n;
}

// How far apart the two pictures are at one pixel, the worst of the colour channels.
int differing_at(const engine::Image& a, const engine::Image& b, int x, int y) {
    const engine::Rgba p = a.at(x, y), q = b.at(x, y);
    return std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
}

TEST_F(RenderGl, StaticShadowDepthIsKeptYetTheShadowsMatchAFreshMap) {
    if (parent_) return;
    ASSERT_TRUE(e_->scenes().load("rooms"));
    e_->quality().set_level(3);
    engine::Renderer& r = *renderer_;
    frame(r);
    ASSERT_TRUE(r.stats().shadows);
    EXPECT_EQ(r.stats().static_shadow_draws, 1);
    const int first_calls = r.stats().shadow_draw_calls;

    // The ball rolls and its shadow with it; the static casters are not drawn again, and
    // where the ball's shadow was the floor is lit as in a fresh map.
    engine::Object* ball = find("Ball");
    ASSERT_NE(ball, nullptr);
    const struct {
        const char* what;
        std::function<void()> change;
        int static_draws;
    } steps[] = {
        {"the ball moves", [&] { ball->translate({-1.5f, 0, 0.5f}); }, 0},
        {"nothing changes", [] {}, 0},
        {"the ball moves back", [&] { ball->translate({1.5f, 0, -0.5f}); }, 0},
        {"a static crate is switched off", [&] { find("Near crate 1")->set_active(false); }, 1},
        {"the sun turns", [&] { find("Sun")->set_euler_angles({40, 60, 0}); }, 1},
        {"quality 5: a larger map", [&] { e_->quality().set_level(5); }, 1},
        {"the ball moves at quality 5", [&] { ball->translate({0, 0, 1}); }, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        const engine::Image kept = frame(r);
        EXPECT_EQ(r.stats().static_shadow_draws, s.static_draws);
        if (s.static_draws == 0) {
            EXPECT_LT(r.stats().shadow_draw_calls, first_calls);
        }
        EXPECT_EQ(differing(kept, fresh_frame()), 0);
    }
}

TEST_F(RenderGl, GeneratedShapesDrawCastShadowsAndLookTheSameBatchedOrMoving) {
    if (parent_) return;
    ASSERT_TRUE(e_->scenes().load("shapes"));
    e_->quality().set_level(3);
    std::vector<engine::MeshRenderer*> shapes;
    for (engine::Object* o : find("Shapes")->children())
        shapes.push_back(o->get_component<engine::MeshRenderer>());
    ASSERT_EQ(shapes.size(), 5u);
    auto each = [&](auto fn) {
        for (engine::MeshRenderer* r : shapes)
            fn(*r);
    };
    engine::Renderer& r = *renderer_;
    // Their shadows are left out at first: static casters cast at another level of detail.
    each([](engine::MeshRenderer& m) { m.cast_shadows = false; });
    frame(r);
    const engine::Image batched = frame(r);
    EXPECT_GT(r.stats().triangles, 1500);
    each([](engine::MeshRenderer& m) { m.is_static = false; });
    frame(r);
    const engine::Image moving = frame(r);
    // The same vertices, transformed on the CPU once or by the GPU each frame: rounding only.
    int apart = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            apart += differing_at(batched, moving, x, y) > 8;
    EXPECT_LT(apart, kW * kH / 2000);

    each([](engine::MeshRenderer& m) { m.cast_shadows = true; });
    EXPECT_GT(differing(moving, frame(r)), kW * kH / 200) << "their shadows on the floor";
    each([](engine::MeshRenderer& m) { m.set_enabled(false); });
    const engine::Image floor_only = frame(r);
    // Each shape shows where it stands (culling keeps none of them out).
    for (engine::MeshRenderer* m : shapes) {
        const auto sphere =
            engine::ShapeLibrary::global().world_sphere(*m->shape(), m->mesh_to_world());
        const glm::vec3 at = find("Main camera")
                                 ->get_component<engine::Camera>()
                                 ->world_to_screen(sphere.centre, kW, kH);
        EXPECT_GT(differing_at(moving, floor_only, int(at.x), int(at.y)), 20) << m->object().name();
    }
}

TEST_F(RenderGl, RoomsAreShadedNearToFar) {
    if (parent_) return;
    // The farthest room is written first, so drawing floors and walls in creation order
    // shades it before the nearer rooms' walls hide it.
    ASSERT_TRUE(e_->scenes().load("rooms"));
    e_->quality().set_level(0);
    e_->quality().set_render_scale(1.0f);  // fragments and pixels counted alike
    renderer_->count_fragments(true);
    const engine::Image img = frame(*renderer_);
    const engine::Rgba sky = img.at(0, 0);  // the top row is open sky
    int covered = 0;                         // pixels that are not
    for (std::size_t i = 0; i < img.rgba.size(); i += 4)
        covered += !(img.rgba[i] == sky.r && img.rgba[i + 1] == sky.g && img.rgba[i + 2] == sky.b);
    ASSERT_GT(covered, kW * kH / 2);
    ASSERT_LT(covered, kW * kH * 9 / 10);
    EXPECT_LT(double(renderer_->stats().fragments) / covered, 1.06)
        << "fragments shaded per pixel drawn";
}

TEST_F(RenderGl, SkippingWhatWallsHideLeavesThePictureAsItWas) {
    if (parent_) return;
    renderer_.reset();
    window_.reset();
    engine::register_engine_types();
    game::register_types();
    e_ = std::make_unique<engine::Engine>(testkit::engine_options());
    window_ = std::make_unique<engine::Window>(
        *e_, engine::WindowOptions{"render test", kW, kH, false, false});
    renderer_ = std::make_unique<engine::Renderer>(*e_);
    ASSERT_TRUE(e_->scenes().load("dum1"));
    engine::Object* cam = e_->world().create_object("TestCamera");
    cam->add_component<engine::Camera>()->depth = 1000;
    // The pet's start, and looks through doorways (as in render_occlusion_test.cpp).
    const struct {
        glm::vec3 eye, target;
        int quality;
    } views[] = {{{4, 1.6f, -5}, {4, 1.2f, 3}, 3},  {{6.5f, 1.6f, 1}, {-6, 1.0f, 4}, 0},
                 {{-4, 1.6f, -5.3f}, {-4, 1.0f, 3}, 3}, {{7, 1.6f, -1}, {-6, 1.0f, -4}, 3},
                 {{1, 1.6f, -0.6f}, {1, 1.6f, 5}, 3}};
    engine::Renderer& r = *renderer_;
    for (const auto& v : views) {
        SCOPED_TRACE(testing::Message() << v.eye.x << " " << v.eye.z);
        cam->set_position(v.eye);
        cam->set_rotation(engine::look_rotation(glm::normalize(v.target - v.eye)));
        e_->quality().set_level(v.quality);
        e_->frame(1.0 / 60);
        r.set_occlusion_culling(true);
        r.render(kW, kH);
        const engine::Image culled = r.read_pixels(kW, kH);
        EXPECT_GT(r.stats().occluded, 0);
        r.set_occlusion_culling(false);
        r.render(kW, kH);
        EXPECT_EQ(r.stats().occluded, 0);
        EXPECT_EQ(differing(culled, r.read_pixels(kW, kH)), 0);
    }
}

TEST_F(RenderGl, ASmallerPictureIsStretchedOverTheWholeScreen) {
    if (parent_) return;
    // Drawn at part of the resolution, the picture must still cover the screen the right way
    // up, edges not bleeding into the opposite ones, and leave the screen bound whole for the
    // interface drawn over it.
    ASSERT_TRUE(e_->scenes().load("lit"));
    engine::Renderer& r = *renderer_;
    e_->quality().set_level(3);
    for (float scale : {0.75f, 0.5f}) {
        SCOPED_TRACE(scale);
        e_->quality().set_render_scale(1.0f);
        const engine::Image full = frame(r);
        e_->quality().set_render_scale(scale);
        const engine::Image small = frame(r);
        EXPECT_EQ(r.stats().pixels, int64_t(std::lround(kW * scale)) * std::lround(kH * scale));
        GLint fbo = -1, viewport[4] = {};
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &fbo);
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(fbo, 0);
        EXPECT_EQ(viewport[2], kW);
        EXPECT_EQ(viewport[3], kH);
        // Edges soften, the rest matches: the sky rows and the floor rows stay put.
        int near = 0;
        for (std::size_t i = 0; i < full.rgba.size(); i += 4) {
            int worst = 0;
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(int(full.rgba[i + c]) - int(small.rgba[i + c])));
            near += worst <= 24;
        }
        EXPECT_GT(near, kW * kH * 95 / 100);
        for (int x : {0, kW / 2, kW - 1}) {
            EXPECT_LE(differing_at(full, small, x, 0), 6) << "top row at " << x;
            EXPECT_LE(differing_at(full, small, x, kH - 1), 6) << "bottom row at " << x;
        }
    }
}

TEST_F(RenderGl, CutDownShadersDrawAsTheFullOnes) {
    if (parent_) return;
    // Every material kind, static and moving, near, in fog and where shadows fade, on sides
    // towards and away from the sun: the least shader each draw gets must match the full one.
    ASSERT_TRUE(e_->scenes().load("variants"));
    engine::Renderer& r = *renderer_;
    const struct {
        int quality;
        const char* sun;  // "" the scene's
        glm::vec3 euler;
    } cases[] = {{3, "", {}}, {5, "", {}}, {0, "", {}}, {3, "low from behind", {15, 200, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "quality " << c.quality << " " << c.sun);
        e_->quality().set_level(c.quality);
        // A new sun is split for once it has stood still a while.
        if (*c.sun) find("Sun")->set_euler_angles(c.euler);
        for (int i = *c.sun ? 31 : 1; i > 0; --i)
            frame(r);
        r.set_shader_variants(true);
        const engine::Image cut = frame(r);
        r.set_shader_variants(false);
        const engine::Image full = frame(r);
        r.set_shader_variants(true);
        EXPECT_GT(r.stats().draw_calls, 10);
        EXPECT_EQ(differing(cut, full), 0);
    }
}

TEST_F(RenderGl, ProgramsAreBuiltWhenAFrameFirstNeedsThem) {
    if (parent_) return;
    engine::Renderer& r = *renderer_;
    EXPECT_EQ(r.programs_built(), 1);  // the plainest: the driver's check at start
    // One untextured box without shadows needs little more than that.
    ASSERT_TRUE(e_->scenes().load("bare"));
    e_->quality().set_level(0);
    frame(r);
    const int bare = r.programs_built();
    EXPECT_LE(bare, 2);
    // Every kind of draw: more programs, each built once, the soft shadows' only when asked.
    ASSERT_TRUE(e_->scenes().load("variants"));
    e_->quality().set_level(3);
    frame(r);
    const int one_lookup = r.programs_built();
    EXPECT_GT(one_lookup, bare);
    frame(r);
    EXPECT_EQ(r.programs_built(), one_lookup);
    e_->quality().set_level(5);
    frame(r);
    EXPECT_GT(r.programs_built(), one_lookup);
    EXPECT_LE(r.programs_built(), 1 + 3 * 3 * 2);  // materials × shadows × distances, and one
}

// Sum of the colour channels.
int brightness(engine::Rgba p) {
    return p.r + p.g + p.b;
}

TEST_F(RenderGl, EachPartOfTheLookShowsWhereItShould) {
    if (parent_) return;
    // A grey ball (moving) and bead (static) on a dark floor, ungraded: each case changes one
    // field between two frames of a fresh load and checks where the picture must change and
    // where it must not, at every kind of shadow (none, one lookup, four).
    using engine::Environment;
    using engine::Image;
    using engine::MeshRenderer;
    struct Probes {
        glm::ivec2 ball, bead, limb, floor, corner;
    };
    auto env = [](engine::Engine& e) {
        return e.world().find("Look")->get_component<Environment>();
    };
    auto spheres = [](engine::Engine& e, auto set) {
        for (const char* n : {"Ball", "Bead"})
            set(*e.world().find(n)->get_component<MeshRenderer>());
    };
    using Check = std::function<void(const Image&, const Image&, const Probes&)>;
    auto same = [](const Image& a, const Image& b, glm::ivec2 p, const char* where) {
        EXPECT_LE(differing_at(a, b, p.x, p.y), 2) << where;
    };
    const struct {
        const char* what;
        std::function<void(engine::Engine&)> change;
        Check check;
    } cases[] = {
        {"the rim light off",
         [&](engine::Engine& e) { env(e)->rim_strength = 0; },
         [&](const Image& a, const Image& b, const Probes& p) {
             EXPECT_GT(brightness(a.at(p.limb.x, p.limb.y)), brightness(b.at(p.limb.x, p.limb.y)) + 45)
                 << "the silhouette loses its rim";
             same(a, b, p.ball, "facing the camera");
             same(a, b, p.floor, "the floor");
         }},
        {"shiny",
         [&](engine::Engine& e) { spheres(e, [](MeshRenderer& r) { r.shininess = 1; }); },
         [&](const Image& a, const Image& b, const Probes& p) {
             for (const glm::ivec2 c : {p.ball, p.bead}) {
                 int before = 0, after = 0;  // the brightest pixel about the sphere's middle
                 for (int y = c.y - 40; y <= c.y + 40; y += 2)
                     for (int x = c.x - 40; x <= c.x + 40; x += 2) {
                         before = std::max(before, brightness(a.at(x, y)));
                         after = std::max(after, brightness(b.at(x, y)));
                     }
                 EXPECT_GT(after, before + 60) << "a highlight at " << c.x;
             }
             same(a, b, p.floor, "the floor");
         }},
        {"glowing",
         [&](engine::Engine& e) { spheres(e, [](MeshRenderer& r) { r.emission = 1; }); },
         [&](const Image&, const Image& b, const Probes& p) {
             for (const glm::ivec2 c : {p.ball, p.bead}) {
                 const engine::Rgba got = b.at(c.x, c.y);  // its own colour, whatever the light
                 EXPECT_NEAR(got.r, 179, 3) << c.x;
                 EXPECT_NEAR(got.b, 179, 3) << c.x;
             }
         }},
        {"a fill from behind the camera",
         [&](engine::Engine& e) { env(e)->fill_intensity = 1; },
         [&](const Image& a, const Image& b, const Probes& p) {
             for (const glm::ivec2 c : {p.ball, p.bead})
                 EXPECT_GT(brightness(b.at(c.x, c.y)), brightness(a.at(c.x, c.y)) + 60) << c.x;
             // Daylight from the windows: bluish.
             EXPECT_GT(b.at(p.ball.x, p.ball.y).b, b.at(p.ball.x, p.ball.y).r);
         }},
        {"warm",
         [&](engine::Engine& e) { env(e)->warmth = 1; },
         [&](const Image& a, const Image& b, const Probes& p) {
             const engine::Rgba x = a.at(p.ball.x, p.ball.y), y = b.at(p.ball.x, p.ball.y);
             EXPECT_LE(std::abs(x.r - x.b), 3) << "grey before";
             EXPECT_GT(y.r - y.b, 15) << "golden after";
         }},
        {"a vignette",
         [&](engine::Engine& e) { env(e)->vignette = 1; },
         [&](const Image& a, const Image& b, const Probes& p) {
             EXPECT_LT(brightness(b.at(p.corner.x, p.corner.y)),
                       brightness(a.at(p.corner.x, p.corner.y)) * 2 / 3)
                 << "the corner darkens";
             const glm::ivec2 middle(kW / 2, kH / 2);
             same(a, b, middle, "the middle");
         }},
    };
    for (const int quality : {3, 0, 5}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " at quality " << quality);
            ASSERT_TRUE(e_->scenes().load("look"));
            e_->quality().set_level(quality);
            const Image before = frame(*renderer_);
            const auto* cam = e_->world().find("Camera")->get_component<engine::Camera>();
            auto at = [&](glm::vec3 w) {
                const glm::vec3 s = cam->world_to_screen(w, kW, kH);
                return glm::ivec2(int(s.x), int(s.y));
            };
            const glm::vec3 ball = e_->world().find("Ball")->position();
            const Probes probes{at(ball), at(e_->world().find("Bead")->position()),
                                at(ball - glm::vec3(0.74f, 0, 0)), at({0, 0, -2.5f}),
                                {4, kH - 5}};
            c.change(*e_);
            c.check(before, frame(*renderer_), probes);
        }
    }
}

}  // namespace
