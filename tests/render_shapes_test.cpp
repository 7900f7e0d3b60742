// Generated shapes: every kind at every level of detail is well formed (unit normals agreeing
// with the winding), closed where it should be and facing out, the stated size, thinner from
// level to level with its extremes kept; identical descriptions share one mesh; broken ones
// are refused at scene load with their place and the scene left as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <tuple>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shape_library.h"
#include "engine/render/static_scene.h"
#include "engine/scene/scene_manager.h"
#include "game_session.h"
#include "temp_dir.h"
#include "test_options.h"

namespace {

using engine::Mesh;
using engine::ShapeLibrary;

// Marks an axis whose size is not stated, which expect_near then leaves out. NaN is not equal even
// to itself, so it has to be found with std::isnan and not by comparing.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();  // size not checked

// One row of kCases: a description and what its mesh must satisfy at each level of detail.
struct Case {
    const char* text;
    // Turns on the edge and volume checks, which an open surface such as the lathe with caps=none
    // cannot pass.
    bool closed;
    bool curved;       // has curves for coarser levels to thin
    glm::vec3 lo, hi;  // the stated size (NaN: not stated, e.g. a curve's reach)
};

// The heart's height from its width: two lobes of half the square's side over the square.
const float kHeartA = 0.6f / (1.0f + 1.0f / std::sqrt(2.0f));
// The square of side A stands on a corner, so its lowest point is A/sqrt(2) below its centre and
// the lobes reach A/(2 sqrt(2)) + A/2 above it. For the width 0.6, A is about 0.351 and the height
// about 0.549.
const float kHeartH = kHeartA * (3.0f / (2.0f * std::sqrt(2.0f)) + 0.5f);

// Shared with the prefix test, so a new row is also cut at each of its lengths there. The star's
// box follows from its tips: one points straight up at 0.5, the widest pair lies 18 degrees above
// the horizontal (0.5 cos 18 = 0.476) and the lowest pair 36 degrees off straight down (0.5 cos 36
// = 0.405).
const Case kCases[] = {
    {"rounded_box 1 0.5 0.8 radius=0.08", true, true, {-0.5f, -0.25f, -0.4f}, {0.5f, 0.25f, 0.4f}},
    {"rounded_box 0.4 0.4 0.4 radius=0.2", true, true, glm::vec3(-0.2f), glm::vec3(0.2f)},
    {"rounded_box 1 1 1 radius=0", true, false, glm::vec3(-0.5f), glm::vec3(0.5f)},
    {"lathe 0,0 0.3,0.05 0.35,0.4 0.12,0.8 0.15,0.9 segments=24",
     true,
     true,
     {-0.35f, 0, -0.35f},
     {0.35f, 0.9f, 0.35f}},
    // Listed top down, and a bowl's crease marked: the order must not matter.
    {"lathe 0,0.06 0.27,0.06 0.38,0.18 0.42,0.18! 0.3,0.02 0,0",
     true,
     true,
     {-0.42f, 0, -0.42f},
     {0.42f, 0.18f, 0.42f}},
    {"lathe 0.3,0 0.2,0.3 caps=none", false, true, {-0.3f, 0, -0.3f}, {0.3f, 0.3f, 0.3f}},
    {"tapered_capsule 0.6 0.2 0.1", true, true, {-0.2f, -0.3f, -0.2f}, {0.2f, 0.3f, 0.2f}},
    {"rounded_cylinder 0.6 0.3 radius=0.06",
     true,
     true,
     {-0.3f, -0.15f, -0.3f},
     {0.3f, 0.15f, 0.3f}},
    {"rounded_cylinder 0.6 0.3 radius=0.15",
     true,
     true,
     {-0.3f, -0.15f, -0.3f},
     {0.3f, 0.15f, 0.3f}},
    {"superellipsoid 1 0.6 0.8 round=0.3", true, true, {-0.5f, -0.3f, -0.4f}, {0.5f, 0.3f, 0.4f}},
    {"extrude star 5 0.5 0.25 depth=0.1 bevel=0.02",
     true,
     true,
     {-0.5f * std::cos(0.1f * 3.14159265f), -0.5f * std::cos(0.2f * 3.14159265f), -0.05f},
     {0.5f * std::cos(0.1f * 3.14159265f), 0.5f, 0.05f}},
    {"extrude heart 0.6 depth=0.1",
     true,
     true,
     {-0.3f, -kHeartH / 2, -0.05f},
     {0.3f, kHeartH / 2, 0.05f}},
    {"extrude frame 0.8 0.6 0.1 depth=0.05 bevel=0.01 round=0.05",
     true,
     true,
     {-0.4f, -0.3f, -0.025f},
     {0.4f, 0.3f, 0.025f}},
    {"extrude bone 0.6 0.2 depth=0.08 round=0.02",
     true,
     true,
     {-0.3f, -0.1f, -0.04f},
     {0.3f, 0.1f, 0.04f}},
    {"extrude points 0,0 1,0 1,1 0.5,1 0,1 depth=0.2", true, false, {0, 0, -0.1f}, {1, 1, 0.1f}},
    {"sweep circle 0.05 path=0,0,0 0,1,0", true, true, {-0.05f, 0, -0.05f}, {0.05f, 1, 0.05f}},
    {"sweep circle 0.03 path=0,0,0 0,1,0 0.5,1.5,0 smooth", true, true, glm::vec3(kNone),
     glm::vec3(kNone)},
    {"sweep rounded_rect 0.4 0.05 0.02 path=0,1,0 1,0.5,0 2,0,0 smooth steps=8", true, true,
     glm::vec3(kNone), glm::vec3(kNone)},
    {"sweep rect 0.1 0.05 path=0,0,0 1,0,0 1,0,1", true, false, glm::vec3(kNone), glm::vec3(kNone)},
    {"sweep circle 0.02 path=0,0,0 1,0,0 1,0,1 0,0,1 loop smooth", true, true, glm::vec3(kNone),
     glm::vec3(kNone)},
};

// Reads through the index list without a range check, so the caller first asserts that each index
// is below the vertex count.
glm::vec3 corner(const Mesh& m, std::size_t tri, int k) {
    return m.vertices[m.indices[tri * 3 + std::size_t(k)]].position;
}

// Positions rounded to 0.01 mm: vertices of one place with other normals or UVs count as one.
using Key = std::tuple<long, long, long>;
// For example x = 0.350004 and x = 0.349996 both become 35000. Without this, a crease where
// vertices are doubled would look like a hole to the edge check.
Key weld(glm::vec3 p) {
    return {std::lround(p.x * 1e5f), std::lround(p.y * 1e5f), std::lround(p.z * 1e5f)};
}

// Compares axis by axis with EXPECT, so a wrong axis is reported by number (0 is x) and the others
// are still checked.
void expect_near(glm::vec3 got, glm::vec3 want, float tol, const char* what) {
    for (int a = 0; a < 3; ++a)
        if (!std::isnan(want[a])) {
            EXPECT_NEAR(got[a], want[a], tol) << what << " axis " << a;
        }
}

// The checks lean on one another in order: indices in range before corners are read, sound
// triangles before edges and volume, the finest level's bounds before coarser levels are compared
// with them. An ASSERT leaves the whole test, so the rows after a failing one are not run.
TEST(RenderShapes, EveryKindAndLevelIsWellFormedClosedOutwardAndItsStatedSize) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto d = engine::parse_shape(c.text, error);
        // d is dereferenced below, so a refused description has to stop the test here.
        ASSERT_TRUE(d) << error;
        std::size_t previous = 0;
        glm::vec3 finest_lo(0), finest_hi(0);
        for (int lod = 0; lod < engine::kLodCount; ++lod) {
            SCOPED_TRACE("lod " + std::to_string(lod));
            const Mesh m = engine::make_shape(*d, lod);
            // An empty mesh would pass the loops below without a single check.
            ASSERT_GT(m.triangle_count(), 0u);
            // Has to come before the first corner() call, which would otherwise read past the
            // vertices.
            for (uint32_t i : m.indices)
                ASSERT_LT(i, m.vertices.size());
            for (const engine::Vertex& v : m.vertices) {
                ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
                ASSERT_TRUE(std::isfinite(v.uv.x) && std::isfinite(v.uv.y));
            }
            // The winding says which side is out; the vertex normals must say the same.
            for (std::size_t t = 0; t < m.triangle_count(); ++t) {
                const glm::vec3 a = corner(m, t, 0), b = corner(m, t, 1), cc = corner(m, t, 2);
                // Its length is twice the triangle's area, so zero means that corners coincide or
                // lie on one line. Against the normals just its sign matters, so it is left
                // unnormalised.
                const glm::vec3 face = glm::cross(b - a, cc - a);
                ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << t;
                // A positive dot product puts the vertex normal within 90 degrees of the face's:
                // smooth normals may lean, but not point inwards.
                for (int k = 0; k < 3; ++k)
                    ASSERT_GT(glm::dot(face, m.vertices[m.indices[t * 3 + std::size_t(k)]].normal),
                              0.0f)
                        << "triangle " << t << " corner " << k;
            }
            if (c.closed) {
                // Every edge walked once each way: no holes, no flipped triangles; and the
                // volume enclosed is positive, so the faces look outwards.
                std::map<std::pair<Key, Key>, int> edges;
                // Sums the signed tetrahedra between the origin and each triangle. For a closed
                // surface this gives the enclosed volume wherever the origin lies, and a negative
                // one if the winding is reversed.
                float volume = 0;
                for (std::size_t t = 0; t < m.triangle_count(); ++t) {
                    const glm::vec3 p[3] = {corner(m, t, 0), corner(m, t, 1), corner(m, t, 2)};
                    // The remainder wraps k = 2 back to corner 0, so a triangle adds the directed
                    // edges 0-1, 1-2 and 2-0.
                    for (int k = 0; k < 3; ++k)
                        ++edges[{weld(p[k]), weld(p[(k + 1) % 3])}];
                    volume += glm::dot(p[0], glm::cross(p[1], p[2])) / 6.0f;
                }
                // The reverse edge is an entry of the map too and so must also count 1. Together
                // the two checks mean that exactly two triangles meet at each edge and run along
                // it in opposite directions.
                for (const auto& [edge, n] : edges) {
                    ASSERT_EQ(n, 1) << "an edge walked twice the same way";
                    ASSERT_EQ(edges.count({edge.second, edge.first}), 1u)
                        << "an edge with one side";
                }
                EXPECT_GT(volume, 0.0f);
            }
            // Has to run before the comparisons below, which need finest_lo, finest_hi and
            // previous from level 0.
            if (lod == 0) {
                finest_lo = m.bounds_min();
                finest_hi = m.bounds_max();
                EXPECT_LE(m.triangle_count(), std::size_t(d->triangles)) << "the stated bound";
                // One more than the count, because level 0 has no level before it. With 12
                // triangles previous becomes 13: a curved row passes as 12 < 13, and a flat one
                // takes the 1 off again and compares 12 with 12.
                previous = m.triangle_count() + 1;
            }
            expect_near(m.bounds_min(), c.lo, 1e-4f, "low corner");
            expect_near(m.bounds_max(), c.hi, 1e-4f, "high corner");
            // The coarsest keeps the silhouette's extremes (a curve's between its points
            // within a little).
            const float slack = 0.02f * glm::length(finest_hi - finest_lo);
            // For the rows with NaN sizes this is the one check on their extent. The slack is 2
            // percent of the finest box's diagonal: 0.8 by 0.6 by 0.05 has a diagonal of about
            // 1.0, which allows 0.02.
            expect_near(m.bounds_min(), finest_lo, slack, "extremes kept (low)");
            expect_near(m.bounds_max(), finest_hi, slack, "extremes kept (high)");
            // A flat-sided row has nothing to thin, so its count must stay the same from level to
            // level.
            if (c.curved)
                EXPECT_LT(m.triangle_count(), previous);
            else
                EXPECT_EQ(m.triangle_count(), previous - (lod == 0 ? 1 : 0));
            previous = m.triangle_count();
        }
    }
}

// Flat faces stay flat: the rounded box's faces and the rounded cylinder's ends keep the
// face's own normal right to the bevel.
TEST(RenderShapes, FlatFacesKeepTheirNormalUpToTheBevel) {
    for (const char* text :
         {"rounded_box 1 0.5 0.8 radius=0.08", "rounded_cylinder 0.6 0.3 radius=0.06"}) {
        SCOPED_TRACE(text);
        std::string error;
        // The parse result is used at once; both texts are also rows of kCases, where the parse is
        // asserted.
        const Mesh m = engine::make_shape(*engine::parse_shape(text, error), 0);
        const float top = m.bounds_max().y;
        int on_top = 0;
        for (const engine::Vertex& v : m.vertices)
            if (std::abs(v.position.y - top) < 1e-6f) {
                ++on_top;
                // The rim where the face meets the bevel has the same height, so it is held to the
                // same normal. An averaged normal there would shade the flat face as if it were
                // curved.
                EXPECT_NEAR(v.normal.y, 1.0f, 1e-6f) << v.position.x << " " << v.position.z;
            }
        // Keeps the loop from passing because it found no vertices at the top height.
        EXPECT_GT(on_top, 3);
    }
}

// Cut short anywhere, a description is refused with a reason or still makes a mesh: never a
// crash, never an empty shape.
TEST(RenderShapes, EveryPrefixOfADescriptionIsRefusedOrMakesAMesh) {
    for (const Case& c : kCases) {
        const std::string text = c.text;
        // Stops one short of the full text, which the first test covers. A cut can fall inside a
        // word or a number, as when segments=24 becomes segments=2, so both outcomes are accepted.
        for (std::size_t n = 1; n < text.size(); ++n) {
            const std::string cut = text.substr(0, n);
            std::string error;
            const auto d = engine::parse_shape(cut, error);
            if (!d) {
                EXPECT_FALSE(error.empty()) << cut;
                continue;
            }
            // A shape that is sound at level 0 could still collapse at a coarser one, so each
            // level is built.
            for (int lod = 0; lod < engine::kLodCount; ++lod)
                EXPECT_GT(engine::make_shape(*d, lod).triangle_count(), 0u) << cut;
        }
    }
}

TEST(RenderShapes, OneMeshPerNormalisedTextAndHeadlessRunsMakeNone) {
    ShapeLibrary& lib = ShapeLibrary::global();
    // The library is shared by the whole process and other tests may have made meshes already, so
    // the later check compares with this count and not with zero.
    const std::size_t made = lib.meshes_made();
    engine::Engine e(testkit::engine_options(BH_FIXTURE_DIR "/scenes/shapes"));
    ASSERT_TRUE(e.scenes().load("good"));
    for (int i = 0; i < 5; ++i)
        e.frame(1.0 / 60);
    EXPECT_EQ(lib.meshes_made(), made) << "nothing draws headless, so nothing is generated";

    auto shape_of = [&](const char* name) {
        return testkit::object_at(e.world(), name)->get_component<engine::MeshRenderer>()->shape();
    };
    // The shapes are dereferenced below, so a missing one has to stop the test here.
    ASSERT_TRUE(shape_of("BoxA") && shape_of("BoxC") && shape_of("Vase"));
    EXPECT_EQ(shape_of("BoxA"), shape_of("BoxB"));
    EXPECT_NE(shape_of("BoxA"), shape_of("BoxC")) << "another radius is another shape";
    EXPECT_EQ(lib.text(*shape_of("BoxA")), "rounded_box 1 0.5 0.8 radius=0.08 segments=6");
    // Compares addresses: the boxes must share one mesh object, not merely have equal ones. Calls
    // to mesh() belong after the headless check above, since asking for a mesh may generate it.
    EXPECT_EQ(&lib.mesh(*shape_of("BoxA"), 1), &lib.mesh(*shape_of("BoxB"), 1));
    EXPECT_FALSE(shape_of("Odd")) << "a plain unknown name still draws nothing";

    // Static batching takes generated shapes as it takes primitives: the three boxes share a
    // material and a cell, and the two alike bring the same triangles.
    std::vector<engine::MeshRenderer*> statics;
    for (const char* n : {"BoxA", "BoxB", "BoxC"})
        statics.push_back(testkit::object_at(e.world(), n)->get_component<engine::MeshRenderer>());
    // The order of the list matters: members[0] and members[1] are compared as BoxA and BoxB.
    const engine::StaticScene s = engine::build_static_scene(statics);
    ASSERT_EQ(s.batches.size(), 1u);
    // The expected radius reaches from the centre to the corner sphere's centre, half the size
    // less 0.08 on each axis, and then 0.08 further: 0.555 + 0.08 = 0.635. The sharp box's corner
    // would be at 0.687.
    const auto& members = s.batches[0].members;
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].count[0], members[1].count[0]);
    EXPECT_EQ(members[0].count[0], lib.mesh(*shape_of("BoxA"), 0).indices.size());
    // The bounding sphere is the generated mesh's: to the rounded corner, inside the cube's.
    EXPECT_NEAR(members[0].radius, glm::length(glm::vec3(0.42f, 0.17f, 0.32f)) + 0.08f, 1e-3f);
}

TEST(RenderShapes, BrokenDescriptionsAreRefusedWithTheirPlaceAndTheSceneStays) {
    std::string many_points = "lathe";
    // Counts up to and including the limit, which gives one point too many.
    for (int i = 0; i <= engine::kMaxShapePoints; ++i)
        many_points += " 0.2," + std::to_string(i * 0.01);
    std::string long_path = "sweep circle 0.05 path=";
    for (int i = 0; i <= engine::kMaxShapePoints; ++i)
        long_path += " " + std::to_string(i) + ",0,0";
    std::string heavy = "sweep circle 0.05 smooth steps=16 segments=96 path=";
    // Stays exactly at the point limit, so that the refusal comes from the size of the mesh and
    // not from the number of points. The second coordinate alternates between 0 and 1 to make the
    // path bend.
    for (int i = 0; i < engine::kMaxShapePoints; ++i)
        heavy += " " + std::to_string(i) + "," + std::to_string(i % 2) + ",0";
    // Each description is paired with a piece of the reason expected for it. Points are numbered
    // from 1 in the messages, and a bevel of exactly half the depth (0.05 of 0.1) is already
    // refused. The "64" is written out, so it has to follow kMaxShapePoints.
    const std::pair<std::string, std::string> cases[] = {
        {"rounded_box 1 1 1 radiuss=0.1", "unknown keyword \"radiuss\""},
        {"rounded_box 1 x 1", "height \"x\" is not a number"},
        {"rounded_box 1 1", "missing depth"},
        {"rounded_box 1 1 1 radius=0.8", "radius=0.8 is outside"},
        {"rounded_box 1 1 1 segments=100000", "segments=100000 is outside"},
        {"superellipsoid 1 1 1 round=nan", "round=\"nan\" is not a number"},
        {"rounded_box 1 1 1e30", "depth 1e30 is outside"},
        {"lathe 0,0 0.3,0.1 segments=100000", "segments=100000 is outside"},
        {many_points, "more than 64 points"},
        {"lathe 0,0 0.3,0.5 0.3,0.5 0,1", "points 2 and 3 are the same"},
        {"lathe 0,0 0,1", "encloses nothing"},
        {"lathe 0,0 0.4,0 0.1,0.5 0.4,1 0.05,0.2 0,1", "crosses itself"},
        {"lathe 0,0 0.3,0.2 caps=sometimes", "caps=sometimes"},
        {"extrude star 5 0.5 0.1 depth=1 bevel=0.3", "too wide for the outline"},
        {"extrude star 5 0.2 0.4", "inner radius must be below"},
        {"extrude points 0,0 1,1 1,0 0,1", "crosses itself"},
        {"extrude blob 1", "unknown outline \"blob\""},
        {"extrude rect 1 1 depth=0.1 bevel=0.05", "not below half the depth"},
        {"sweep circle 0.05 path=0,0,0 0,1,0 0,0,0", "turns back too sharply"},
        {"sweep circle 0.05", "missing path="},
        {long_path, "more than 64 points"},
        {heavy, "would make"},
        {"sweep circle 0.05 path=0,0,0 0,1 0,2,0", "\"0,1\" is not 3 numbers"},
        {"tapered_capsule 0.3 0.2 0.1", "leaves no room"},
    };
    // The broken scenes are written into a copy, which keeps the fixtures unchanged.
    testkit::TempDir dir("bh-shapes");
    std::filesystem::copy(BH_FIXTURE_DIR "/scenes/shapes", dir.dir(),
                          std::filesystem::copy_options::recursive);
    engine::Engine e(testkit::engine_options(dir.dir()));
    ASSERT_TRUE(e.scenes().load("good"));
    // Together with the active scene's name this shows whether a refused load left anything
    // behind.
    const std::size_t before = e.world().roots().size();
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(text.substr(0, 80));
        {
            // The bad mesh sits on a child, so the reported place has to name the whole path and
            // not just the root object.
            nlohmann::json scene = {
                {"objects",
                 {{{"name", "Shelf"},
                   {"children",
                    {{{"name", "Vase"},
                      {"components",
                       {{{"type", "MeshRenderer"}, {"fields", {{"mesh", text}}}}}}}}}}}}};
            // The stream is a temporary: it is flushed and closed at the end of this statement,
            // before load() reads the file.
            std::ofstream(dir.file("bad.json")) << scene.dump();
        }
        std::string error;
        EXPECT_FALSE(e.scenes().load("bad", &error));
        // The error must name the file, the object's path, the field and the reason; each missing
        // part is reported separately.
        for (const std::string& w :
             {std::string("bad.json"), std::string("objects[0] \"Shelf\" / children[0] \"Vase\""),
              std::string("fields.mesh"), reason})
            EXPECT_NE(error.find(w), std::string::npos) << "missing \"" << w << "\" in\n" << error;
        EXPECT_EQ(e.scenes().active_scene(), "good");
        EXPECT_EQ(e.world().roots().size(), before);
    }
}

}  // namespace
