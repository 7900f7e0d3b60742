// NavMeshBuilder: Recast's pipeline with our settings, then Detour's runtime mesh from its
// polygons. Every Recast buffer lives only through the bake; the result is kept per ground and
// settings, so a level played again starts its mesh from a copy.
#include "engine/navigation/nav_mesh_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

namespace engine {

namespace {

// Turns collider triangles into a NavMesh in two stages: bake() runs Recast and yields a plain
// byte block, and from_data() makes a live Detour mesh from a copy of such a block. build() joins
// them and first looks through a short list of kept bakes, shared by all callers under one mutex,
// so equal input skips the Recast stage. Each step of bake() feeds on the result of the one
// before, so their order is fixed, and any failure leaves its reason in `error`.
constexpr unsigned short kWalkFlag = 1;  // every polygon: the crowd's filter lets it through
// Search nodes one path query may use. When they run out Detour gives the best way found so far,
// which find_path calls Partial if it misses the goal's polygon.
constexpr int kQueryNodes = 4096;

// Keeps Recast's own error lines so a failed step can say what went wrong.
class BakeContext : public rcContext {
  public:
    BakeContext() : rcContext(true) {}
    std::string last_error;

  protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // A negative length would become a huge size_t, hence the clamp. A later error replaces an
        // earlier one.
        if (category == RC_LOG_ERROR) last_error.assign(msg, std::size_t(std::max(0, len)));
    }
};

// Pairs a Recast object with its own free function, so every early return in bake() releases what
// was allocated, newest first. The pointer may be null after a failed allocation: test the bool
// before dereferencing. Copying is off because two owners would free twice.
template <class T, void (*Free)(T*)>
struct Owned {
    T* p;
    explicit Owned(T* q) : p(q) {}
    ~Owned() { Free(p); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    T& operator*() const { return *p; }
    explicit operator bool() const { return p != nullptr; }
};

// A bake is a pure function of the triangles and the settings: the same input gives the same
// bytes, so an earlier level's runtime data can be handed out again. Compared bit for bit.
struct Baked {
    // The whole input is kept as the key, not a hash, so two different levels can't be mistaken
    // for each other.
    std::vector<float> vertices;
    std::vector<int> triangles;
    NavBakeParams params;
    std::vector<unsigned char> data;  // what dtCreateNavMeshData made
    int polygons = 0;
    glm::vec3 lo{0.0f}, hi{0.0f};
};

template <class T>
bool same_bits(const std::vector<T>& a, const std::vector<T>& b) {
    // Sizes are compared first so memcmp stays within both buffers; empty vectors skip it because
    // their data() may be null.
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool same_input(const Baked& b, const NavGeometry& g, const NavBakeParams& p) {
    // The settings can be compared as raw bytes because they are plain floats with no padding
    // between them; a new field that brings padding would break this.
    return std::memcmp(&b.params, &p, sizeof p) == 0 && same_bits(b.vertices, g.vertices()) &&
           same_bits(b.triangles, g.triangles());
}

// A few levels' worth: a session moves between a handful of them.
constexpr std::size_t kKeptBakes = 8;
std::mutex g_baked_mutex;  // engines of tests and the runner may bake on several threads
// Oldest bake at the front; read and changed only with g_baked_mutex held.
std::deque<Baked> g_baked;

std::string metres(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(v));
    return text;
}

}  // namespace

std::unique_ptr<NavMesh> NavMeshBuilder::build(const NavGeometry& geometry,
                                               const NavBakeParams& params, std::string& error) {
    {
        // The lock is held through from_data because it reads the kept bytes, which another thread
        // could otherwise evict. It is released before baking, so a slow bake doesn't hold up
        // others; two threads may then bake the same input and both store it, and lookups take the
        // first match.
        std::lock_guard lock(g_baked_mutex);
        for (const Baked& b : g_baked)
            if (same_input(b, geometry, params))
                return from_data(b.data, b.polygons, b.lo, b.hi, error);
    }
    std::vector<unsigned char> data;
    int polygons = 0;
    glm::vec3 lo, hi;
    if (!bake(geometry, params, data, polygons, lo, hi, error)) return nullptr;
    std::unique_ptr<NavMesh> mesh = from_data(data, polygons, lo, hi, error);
    if (!mesh) return nullptr;
    std::lock_guard lock(g_baked_mutex);
    // The bake stored longest ago is dropped; a hit does not move its entry back, so frequent use
    // doesn't keep one alive.
    if (g_baked.size() >= kKeptBakes) g_baked.pop_front();
    g_baked.push_back(
        {geometry.vertices(), geometry.triangles(), params, std::move(data), polygons, lo, hi});
    return mesh;
}

// Meshes already handed out are unaffected, since each has its own copy of the data.
void NavMeshBuilder::forget_bakes() {
    std::lock_guard lock(g_baked_mutex);
    g_baked.clear();
}

// The result parameters are written only at the very end, so on false they hold what the caller
// put there.
bool NavMeshBuilder::bake(const NavGeometry& geometry, const NavBakeParams& params,
                          std::vector<unsigned char>& out, int& polygons, glm::vec3& lo,
                          glm::vec3& hi, std::string& error) {
    if (geometry.empty()) {
        error = "no fixed colliders to walk on";
        return false;
    }
    // Both are divisors below and must be above 0; the setters of NavSettings keep them at 0.02
    // and 0.01 or more.
    const float cs = params.cell_size, ch = params.cell_height;
    // Room above the highest top for the headroom test, and a cell round the sides.
    float bmin[3] = {geometry.lo().x - cs, geometry.lo().y - ch, geometry.lo().z - cs};
    float bmax[3] = {geometry.hi().x + cs, geometry.hi().y + params.agent_height,
                     geometry.hi().z + cs};
    for (int i = 0; i < 3; ++i) {
        // Tested before the size check, which a NaN would pass because comparing with it is false.
        if (!std::isfinite(bmin[i]) || !std::isfinite(bmax[i])) {
            error = "the fixed colliders reach past any finite place";
            return false;
        }
    }
    int w = 0, h = 0;
    // Counted in double before Recast turns the size into ints. Colliders spanning 50 m at 0.1 m
    // cells make 502 cells with the margin on both sides.
    const double cells_x = double(bmax[0] - bmin[0]) / cs, cells_z = double(bmax[2] - bmin[2]) / cs;
    if (cells_x > kMaxCellsPerSide || cells_z > kMaxCellsPerSide) {
        error = "the fixed colliders span " + metres(bmax[0] - bmin[0]) + " x " +
                metres(bmax[2] - bmin[2]) + " m, more than the " + metres(kMaxCellsPerSide * cs) +
                " m a side the bake's grid takes";
        return false;
    }
    rcCalcGridSize(bmin, bmax, cs, &w, &h);

    // Metres become whole cells, rounded to the strict side: headroom and radius up, climb down.
    // The defaults give 34 cells of headroom, 6 of climb and 3 of radius, so a 0.25 m agent really
    // keeps 0.3 m off walls.
    const int walkable_height = int(std::ceil(params.agent_height / ch));
    const int walkable_climb = int(std::floor(params.agent_max_climb / ch));
    const int walkable_radius = int(std::ceil(params.agent_radius / cs));
    BakeContext ctx;
    auto fail = [&](const char* step) {
        error = std::string(step) + " failed" +
                (ctx.last_error.empty() ? std::string() : ": " + ctx.last_error);
        return false;
    };

    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, w, h, bmin, bmax, cs, ch))
        return fail("the height field");
    const auto& verts = geometry.vertices();
    const auto& tris = geometry.triangles();
    const int nv = int(geometry.vertex_count()), nt = int(geometry.triangle_count());
    // Starts as all unwalkable, because the marking only touches triangles within the slope limit.
    // Steeper ones are still rasterised and so act as obstacles.
    std::vector<unsigned char> areas(std::size_t(nt), 0);
    rcMarkWalkableTriangles(&ctx, params.agent_max_slope, verts.data(), nv, tris.data(), nt,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *solid,
                              walkable_climb))
        return fail("rasterising");
    // This filter makes low obstacles walkable again, so it runs first; the next two then take
    // away ledges and floors with too little headroom, and would be partly undone in another
    // order.
    rcFilterLowHangingWalkableObstacles(&ctx, walkable_climb, *solid);
    rcFilterLedgeSpans(&ctx, walkable_height, walkable_climb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, walkable_height, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> open(rcAllocCompactHeightfield());
    if (!open || !rcBuildCompactHeightfield(&ctx, walkable_height, walkable_climb, *solid, *open))
        return fail("the open spaces");
    if (!rcErodeWalkableArea(&ctx, walkable_radius, *open)) return fail("keeping off the walls");
    // The region step reads these distances, and they must be measured after the erosion has
    // shrunk the floors.
    if (!rcBuildDistanceField(&ctx, *open)) return fail("the distance field");
    // Regions smaller than ~0.3 m² (at 0.1 m cells) are specks on furniture: dropped.
    const int min_region = int(std::ceil(0.3f / (cs * cs)));
    // Regions below 2 m² are joined to a neighbour where possible. At 0.1 m cells the two limits
    // are 30 and 200 cells.
    const int merge_region = int(std::ceil(2.0f / (cs * cs)));
    if (!rcBuildRegions(&ctx, *open, 0, min_region, merge_region)) return fail("the regions");

    Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    const int max_edge = int(12.0f / cs);
    if (!contours || !rcBuildContours(&ctx, *open, 1.3f, max_edge, *contours))
        return fail("the outlines");
    Owned<rcPolyMesh, rcFreePolyMesh> poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, DT_VERTS_PER_POLYGON, *poly))
        return fail("the polygons");
    // The steps above can all succeed and leave no polygon, for instance when erosion eats every
    // narrow floor.
    if (poly.p->npolys == 0) {
        error = "nothing walkable among " + std::to_string(geometry.collider_count()) +
                " fixed colliders (no floor wide, flat and open enough for an agent)";
        return false;
    }
    // Corner indices are 16 bits wide, and Detour would refuse such a mesh without saying why.
    if (poly.p->nverts >= 0xffff) {
        error = "the mesh has " + std::to_string(poly.p->nverts) +
                " corners, more than one "
                "mesh holds";
        return false;
    }
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    // Heights are sampled every 6 cells and may be off by one cell height: 0.6 m and 0.05 m with
    // the defaults.
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *open, cs * 6.0f, ch * 1.0f, *detail))
        return fail("the heights");

    std::vector<unsigned short> flags(std::size_t(poly.p->npolys), kWalkFlag);
    // Zeroed, so the fields not set below mean no off-mesh links and tile 0, 0. The pointers are
    // only borrowed: `flags`, `poly` and `detail` must outlive dtCreateNavMeshData.
    dtNavMeshCreateParams p{};
    p.verts = poly.p->verts;
    p.vertCount = poly.p->nverts;
    p.polys = poly.p->polys;
    p.polyAreas = poly.p->areas;
    p.polyFlags = flags.data();
    p.polyCount = poly.p->npolys;
    p.nvp = poly.p->nvp;
    p.detailMeshes = detail.p->meshes;
    p.detailVerts = detail.p->verts;
    p.detailVertsCount = detail.p->nverts;
    p.detailTris = detail.p->tris;
    p.detailTriCount = detail.p->ntris;
    // Metres again here, unlike the cell counts the Recast steps took.
    p.walkableHeight = params.agent_height;
    p.walkableRadius = params.agent_radius;
    p.walkableClimb = params.agent_max_climb;
    rcVcopy(p.bmin, poly.p->bmin);
    rcVcopy(p.bmax, poly.p->bmax);
    p.cs = cs;
    p.ch = ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) {
        error =
            "the runtime mesh could not be made from " + std::to_string(p.polyCount) + " polygons";
        return false;
    }
    out.assign(data, data + size);
    dtFree(data);
    polygons = p.polyCount;
    // Bounds of the baked grid, margins included, not a tight box round the polygons.
    lo = glm::vec3(p.bmin[0], p.bmin[1], p.bmin[2]);
    hi = glm::vec3(p.bmax[0], p.bmax[1], p.bmax[2]);
    return true;
}

std::unique_ptr<NavMesh> NavMeshBuilder::from_data(const std::vector<unsigned char>& bytes,
                                                   int polygons, glm::vec3 lo, glm::vec3 hi,
                                                   std::string& error) {
    // Detour keeps (and frees) the tile's data: each mesh gets its own copy.
    auto* data = static_cast<unsigned char*>(dtAlloc(int(bytes.size()), DT_ALLOC_PERM));
    if (!data) {
        error = "no memory for the runtime mesh";
        return nullptr;
    }
    std::memcpy(data, bytes.data(), bytes.size());
    // The constructor is private and open to this class as a friend, so make_unique can't be used.
    std::unique_ptr<NavMesh> mesh(new NavMesh());
    mesh->mesh_ = dtAllocNavMesh();
    // DT_TILE_FREE_DATA hands the bytes to the mesh only once init succeeds. After that ~NavMesh
    // frees them, which is why the later failure below must not.
    if (!mesh->mesh_ ||
        dtStatusFailed(mesh->mesh_->init(data, int(bytes.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);  // the mesh did not take it over
        error = "the runtime mesh refused its data";
        return nullptr;
    }
    mesh->query_ = dtAllocNavMeshQuery();
    if (!mesh->query_ || dtStatusFailed(mesh->query_->init(mesh->mesh_, kQueryNodes))) {
        error = "the path finder could not start";
        return nullptr;
    }
    mesh->filter_ = new dtQueryFilter();
    // Must share a bit with the flags given to the polygons in bake(), or every query would find
    // nothing.
    mesh->filter_->setIncludeFlags(kWalkFlag);
    mesh->polygons_ = polygons;
    mesh->lo_ = lo;
    mesh->hi_ = hi;
    return mesh;
}

}  // namespace engine
