// The frame: refresh the static batches, gather the moving renderers, draw the shadow map (the
// static casters' depth kept while the sun's box stays), then the lit pass: instanced groups,
// then static batches nearest first, each draw with the least shader variant that draws it the
// same; below full scale into the scene target, stretched onto the screen last.
//
// Sections: programs and per-frame uniforms · static batches · moving renderers · shadow pass ·
// lit pass · the frame.
#include "engine/render/renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/render/batch_surfaces.h"
#include "engine/render/camera.h"
#include "engine/render/frame_setup.h"
#include "engine/render/frustum.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/gpu_textures.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/occlusion_culler.h"
#include "engine/render/particle_pass.h"
#include "engine/render/primitives.h"
#include "engine/render/scene_target.h"
#include "engine/render/shader_program.h"
#include "engine/render/shaders.h"
#include "engine/render/shadow_box.h"
#include "engine/render/shadow_map.h"
#include "engine/render/static_scene.h"
#include "engine/render/texture_library.h"

namespace engine {

namespace {

constexpr int kMaterialVariants = 3;  // untextured, textured, textured with overlays
constexpr int kShadowVariants = 3;    // none, one lookup, four lookups
constexpr int kDistanceVariants = 2;  // near (no fog, no shadow fade), distant
// Without and with the vignette: on the software renderer it costs about a sixth of a frame,
// so a scene that wants none pays nothing, and its programs are built when a scene first
// asks for it (each program costs start-up time while the driver's cache is cold).
constexpr int kVignetteVariants = 2;
// Frames the sun must hold a new direction before the static batches are split anew for it:
// a sun turning all the time is drawn with shadow lookups everywhere instead of rebuilding.
constexpr int kSunSettleFrames = 30;
// Moving things (the pet) are few and near the camera: their shadows show their shape.
constexpr int kMovingShadowLod = 1;
// Metres added to a backdrop batch's distance: behind every other batch in the drawing order.
constexpr float kBackdropAfter = 1e6f;

// "TEXTURED SHADOWS" from "#define TEXTURED\n#define SHADOWS\n": a variant for the log.
std::string defines_line(const std::string& defines) {
    std::string out;
    for (std::size_t at = 0; (at = defines.find("#define ", at)) != std::string::npos;) {
        at += 8;
        const std::size_t end = defines.find('\n', at);
        if (!out.empty()) out += ' ';
        out += defines.substr(at, end - at);
        at = end;
    }
    return out;
}

int variant_of(const std::string& main, const std::string& b1, const std::string& b2) {
    if (!b1.empty() || !b2.empty()) return 2;
    return main.empty() ? 0 : 1;
}

// A moving renderer this frame: its draw group and its instance record.
struct Item {
    uint8_t variant;
    ShapeId shape;
    uint8_t lod;
    const std::string *main, *blend1, *blend2;
    InstanceData data;
    glm::vec3 centre;  // world bounding sphere
    float radius;
};

bool group_less(const Item& a, const Item& b) {
    if (a.variant != b.variant) return a.variant < b.variant;
    if (int c = a.main->compare(*b.main)) return c < 0;
    if (int c = a.blend1->compare(*b.blend1)) return c < 0;
    if (int c = a.blend2->compare(*b.blend2)) return c < 0;
    if (a.shape != b.shape) return a.shape < b.shape;
    return a.lod < b.lod;
}

bool same_group(const Item& a, const Item& b) {
    return !group_less(a, b) && !group_less(b, a);
}

// A 0..1 material value as the shader takes it; NaN (set from code) as 0.
float unit(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

float distance_to_box(glm::vec3 p, glm::vec3 lo, glm::vec3 hi) {
    return glm::length(p - glm::clamp(p, lo, hi));
}

}  // namespace

struct Renderer::Impl {
    explicit Impl(Engine& e) : engine(e), gpu_textures(library) {}

    Engine& engine;
    TextureLibrary library;
    GpuTextures gpu_textures;
    RenderStats stats;

    template <class T>
    using PerVariant = std::array<
        std::array<std::array<std::array<T, kVignetteVariants>, kDistanceVariants>, kShadowVariants>,
        kMaterialVariants>;
    PerVariant<ShaderProgram> lit;
    PerVariant<uint64_t> lit_frame{};
    PerVariant<uint8_t> lit_broken{};  // the driver refused to build it
    int programs_built = 0;
    ShaderProgram depth;
    ParticlePass particles;
    uint64_t frame = 0;
    bool count_fragments = false;
    uint32_t fragment_query = 0;

    std::vector<std::array<GpuMesh, kLodCount>> shapes;  // by ShapeId
    uint32_t instance_buffer = 0;
    std::size_t instance_capacity = 0;  // bytes

    StaticScene static_scene;
    OcclusionCuller occlusion;  // the static boxes' big faces
    bool occlusion_on = true;
    bool variants_on = true;
    std::vector<GpuMesh> static_meshes, shadow_meshes;
    std::vector<BatchSurfaces> static_surfaces;  // per batch
    std::vector<MeshRenderer*> statics;                   // by creation
    std::vector<ComponentId> statics_built, statics_now;  // handles: a reused address is no match
    glm::vec3 static_lo{0.0f}, static_hi{0.0f};           // world bounds of every static renderer
    bool static_any = false;
    glm::vec3 moving_lo{0.0f}, moving_hi{0.0f};  // of the moving ones switched on this frame
    bool moving_any = false;
    glm::vec3 baked_sun{0.0f};  // towards the sun the batches were split for
    glm::vec3 last_sun{0.0f};   // last frame's
    int sun_still = 0;          // frames the sun has kept last_sun
    bool split_current = false;  // the batches were split for this frame's sun
    float fog_from = 0.0f;   // metres from the eye where fog begins; infinite without fog
    glm::vec2 picture{1.0f};  // pixels of what the lit pass draws into, for the vignette
    int vignetted = 0;        // this frame's programs darken the corners
    enum class Vignette { Unbuilt, Ready, Broken } vignette_programs = Vignette::Unbuilt;

    SceneTarget scene_target;  // the 3D picture below the screen's resolution
    ShadowMap shadow_map;
    glm::mat4 light_view_projection{1.0f}, shadow_matrix{1.0f};
    glm::vec4 shadow_uniform{0.0f};  // strength, fade start, 1 / fade length, texel
    float normal_offset = 0.0f;
    int shadow_variant = 0;
    ShadowBox sun_box;  // this frame's
    StaticShadowKey shadow_key;  // what the static depth holds
    std::vector<bool> casters_on;  // this frame's, per static caster in batch order
    uint64_t static_build = 0;   // counts rebuilds of the static batches
    // Where the moving casters were drawn into the map last frame: x, y, width, height.
    std::vector<std::array<int, 4>> dirty_texels;

    FrameSetup setup;
    std::vector<Item> items, casters;
    std::vector<GLsizei> run_counts;
    std::vector<const void*> run_offsets;
    std::vector<std::pair<float, std::size_t>> order;  // static batches by distance
    // Of one batch: distance from the eye to each member's centre, by nearest point first.
    std::vector<std::pair<float, const BatchMember*>> members;

    // ---- Programs and per-frame uniforms ----------------------------------------------------

    // The lit program of a variant, built at its first use: each program costs start-up time
    // (more while the driver's cache is cold), and a scene uses only a few of them. A variant
    // the driver cannot build draws with the plainest program, with one log line.
    ShaderProgram& program(int material, int shadow, int distant, int vignette) {
        ShaderProgram& p = lit[std::size_t(material)][std::size_t(shadow)][std::size_t(distant)]
                              [std::size_t(vignette)];
        uint8_t& broken = lit_broken[std::size_t(material)][std::size_t(shadow)]
                                    [std::size_t(distant)][std::size_t(vignette)];
        if (p.valid()) return p;
        if (broken) return lit[0][0][0][0];
        std::string defines;
        if (material >= 1) defines += "#define TEXTURED\n";
        if (material >= 2) defines += "#define BLENDED\n";
        if (shadow >= 1) defines += "#define SHADOWS\n";
        if (shadow >= 2) defines += "#define SOFT_SHADOWS\n";
        if (distant) defines += "#define DISTANT\n";
        if (vignette) defines += "#define VIGNETTE\n";
        const bool plainest = !material && !shadow && !distant && !vignette;
        try {
            p = ShaderProgram(defines, shaders::kLitVertex, shaders::kLitFragment);
            ++programs_built;
        } catch (const std::runtime_error& e) {
            if (plainest) throw;  // built by the constructor: a driver without it cannot draw
            broken = 1;
            Log::write("renderer: a shader variant does not build, drawn plainer (" + defines_line(defines) +
                       "): " + e.what());
            return lit[0][0][0][0];
        }
        return p;
    }

    // Probes the vignette on the first frame that wants one; a driver that cannot build it
    // draws without it from then on, with one log line.
    bool vignette_ready() {
        if (vignette_programs == Vignette::Unbuilt) {
            try {
                lit[0][0][0][1] = ShaderProgram("#define VIGNETTE\n", shaders::kLitVertex,
                                                shaders::kLitFragment);
                ++programs_built;
                vignette_programs = Vignette::Ready;
            } catch (const std::runtime_error& e) {
                Log::write(std::string("renderer: no vignette, its shader does not build: ") +
                           e.what());
                vignette_programs = Vignette::Broken;
            }
        }
        return vignette_programs == Vignette::Ready;
    }

    // Whether a draw reaching `farthest` metres from the eye, drawn with that shadow variant,
    // needs the fog and shadow fade terms.
    int distant(float farthest, int shadow) const {
        const float from = shadow ? std::min(fog_from, shadow_uniform.y) : fog_from;
        return farthest >= from || !variants_on ? 1 : 0;
    }

    // Binds the lit program for a variant and, on its first use this frame, its uniforms.
    void use_lit(int material, int shadow, int far) {
        ShaderProgram& p = program(material, shadow, far, vignetted);
        p.use();
        uint64_t& stamp = lit_frame[std::size_t(material)][std::size_t(shadow)][std::size_t(far)]
                                   [std::size_t(vignetted)];
        if (stamp == frame) return;
        stamp = frame;
        const ViewSetup& v = setup.view;
        const AmbientSetup& a = setup.ambient;
        glUniformMatrix4fv(p.location("u_view_projection"), 1, GL_FALSE,
                           glm::value_ptr(v.view_projection));
        glUniformMatrix4fv(p.location("u_shadow_matrix"), 1, GL_FALSE,
                           glm::value_ptr(shadow_matrix));
        glUniform1f(p.location("u_normal_offset"), normal_offset);
        glUniform3fv(p.location("u_eye"), 1, glm::value_ptr(v.eye));
        glUniform3fv(p.location("u_view_forward"), 1, glm::value_ptr(v.forward));
        const glm::vec3 to_sun = -setup.sun.direction;
        glUniform3fv(p.location("u_to_sun"), 1, glm::value_ptr(to_sun));
        glUniform3fv(p.location("u_sun_color"), 1, glm::value_ptr(setup.sun.color));
        glUniform3fv(p.location("u_sky"), 1, glm::value_ptr(a.sky));
        glUniform3fv(p.location("u_ground"), 1, glm::value_ptr(a.ground));
        glUniform3fv(p.location("u_fog_color"), 1, glm::value_ptr(a.fog_color));
        glUniform3f(p.location("u_fog"), a.fog_start, 1.0f / (a.fog_end - a.fog_start),
                    a.fog ? 1.0f : 0.0f);
        glUniform4fv(p.location("u_shadow"), 1, glm::value_ptr(shadow_uniform));
        const LookSetup& look = setup.look;
        glUniform3fv(p.location("u_rim"), 1, glm::value_ptr(look.rim));
        glUniform3fv(p.location("u_fill"), 1, glm::value_ptr(look.fill));
        glUniform3fv(p.location("u_to_fill"), 1, glm::value_ptr(look.to_fill));
        glUniform3fv(p.location("u_grade_scale"), 1, glm::value_ptr(look.grade.scale));
        glUniform4f(p.location("u_grade_luma"), look.grade.luma.x, look.grade.luma.y,
                    look.grade.luma.z, look.grade.offset);
        glUniform3f(p.location("u_vignette"), 2.0f / picture.x, 2.0f / picture.y, look.vignette);
        glUniform1i(p.location("u_main"), 0);
        glUniform1i(p.location("u_blend1"), 1);
        glUniform1i(p.location("u_blend2"), 2);
        glUniform1i(p.location("u_shadow_map"), 3);
    }

    void bind_material(const std::string& main, const std::string& b1, const std::string& b2) {
        // A texture made here is bound to the active unit while it is filled: unit 0, which is
        // bound again below, never the shadow map's.
        glActiveTexture(GL_TEXTURE0);
        const uint32_t clear = gpu_textures.transparent();
        const uint32_t units[3] = {gpu_textures.get(main, gpu_textures.white()),
                                   gpu_textures.get(b1, clear), gpu_textures.get(b2, clear)};
        for (int i = 0; i < 3; ++i) {
            glActiveTexture(GLenum(GL_TEXTURE0 + i));
            glBindTexture(GL_TEXTURE_2D, units[i]);
        }
    }

    const GpuMesh& shape_mesh(ShapeId shape, int lod) {
        if (shapes.size() <= shape) shapes.resize(shape + 1);
        GpuMesh& g = shapes[shape][std::size_t(lod)];
        if (g.index_count() == 0) g = GpuMesh::from_mesh(ShapeLibrary::global().mesh(shape, lod));
        return g;
    }

    // ---- Static batches ---------------------------------------------------------------------

    bool static_stale() const {
        for (std::size_t i = 0; i < static_scene.batches.size(); ++i) {
            const StaticBatch& b = static_scene.batches[i];
            for (const BatchMember& m : b.members)
                if (member_stale(m, b.material)) return true;
            if (surfaces_stale(b, static_surfaces[i])) return true;
        }
        return false;
    }

    // Rebuilds the batches when the set of static renderers changed or one of them was edited,
    // or the sun settled in another direction than the one they were split for.
    void refresh_static(glm::vec3 to_sun) {
        sun_still = to_sun == last_sun ? sun_still + 1 : 0;
        last_sun = to_sun;
        const bool resplit = to_sun != baked_sun && sun_still >= kSunSettleFrames;
        statics.clear();
        for (MeshRenderer* r : engine.render_registry().renderers())
            if (r->is_static) statics.push_back(r);
        // Sorted by creation, so one scene always batches the same way.
        std::sort(statics.begin(), statics.end(), [](const MeshRenderer* a, const MeshRenderer* b) {
            return a->object().serial() < b->object().serial() ||
                   (a->object().serial() == b->object().serial() && a->id().index < b->id().index);
        });
        statics_now.clear();
        for (const MeshRenderer* r : statics)
            statics_now.push_back(r->id());
        // Equal handles mean every baked renderer is still alive, so the edit check may read them.
        if (statics_now == statics_built && !static_stale() && !resplit) return;
        statics_built = statics_now;
        static_scene = build_static_scene(statics, kStaticCellSize, to_sun);
        baked_sun = to_sun;
        occlusion.set_occluders(statics);
        ++static_build;
        static_meshes.clear();
        shadow_meshes.clear();
        static_surfaces.clear();
        for (const StaticBatch& b : static_scene.batches) {
            static_surfaces.push_back(batch_surfaces(b));
            static_meshes.push_back(
                GpuMesh::from_batch(b.vertices, b.indices, static_surfaces.back().vertices));
        }
        for (const ShadowBatch& s : static_scene.shadows)
            shadow_meshes.push_back(GpuMesh::from_positions(s.positions, s.indices));
        static_any = !static_scene.batches.empty();
        for (std::size_t i = 0; i < static_scene.batches.size(); ++i) {
            const StaticBatch& b = static_scene.batches[i];
            static_lo = i ? glm::min(static_lo, b.lo) : b.lo;
            static_hi = i ? glm::max(static_hi, b.hi) : b.hi;
        }
    }

    // Draws the index ranges `range` gives for the members (count 0 leaves one out), joined
    // into runs where they meet: one draw call for the lot. Returns the triangles drawn.
    template <class Members, class Range>
    int draw_runs(const Members& members, Range range) {
        run_counts.clear();
        run_offsets.clear();
        uint32_t end = ~0u;
        int triangles = 0;
        for (const auto& m : members) {
            const auto [first, count] = range(m);
            if (count == 0) continue;
            triangles += int(count / 3);
            if (first == end)
                run_counts.back() += GLsizei(count);
            else {
                run_counts.push_back(GLsizei(count));
                run_offsets.push_back(
                    reinterpret_cast<const void*>(std::uintptr_t(first) * sizeof(uint32_t)));
            }
            end = first + count;
        }
        if (run_counts.size() == 1)
            glDrawElements(GL_TRIANGLES, run_counts[0], GL_UNSIGNED_INT, run_offsets[0]);
        else if (!run_counts.empty())
            glMultiDrawElements(GL_TRIANGLES, run_counts.data(), GL_UNSIGNED_INT,
                                run_offsets.data(), GLsizei(run_counts.size()));
        return triangles;
    }

    // ---- Moving renderers -------------------------------------------------------------------

    void gather(const Frustum& frustum, bool shadows) {
        items.clear();
        casters.clear();
        moving_any = false;
        const float bias = engine.quality().lod_bias();
        for (MeshRenderer* r : engine.render_registry().renderers()) {
            if (r->is_static || !r->active_and_enabled()) continue;
            const auto shape = r->shape();
            if (!shape) continue;
            const glm::mat4 m = r->mesh_to_world();
            const WorldSphere sphere = ShapeLibrary::global().world_sphere(*shape, m);
            const glm::vec3 centre = sphere.centre;
            const float radius = sphere.radius;
            const Color c = r->color;
            const InstanceData data{m,
                                    {c.r, c.g, c.b, c.a},
                                    {r->tiling_u, r->tiling_v, unit(r->shininess), unit(r->emission)}};
            moving_lo = moving_any ? glm::min(moving_lo, centre - radius) : centre - radius;
            moving_hi = moving_any ? glm::max(moving_hi, centre + radius) : centre + radius;
            moving_any = true;
            if (shadows && r->cast_shadows)
                casters.push_back({0, *shape, uint8_t(kMovingShadowLod), nullptr, nullptr,
                                   nullptr, data, centre, radius});
            if (!frustum.sphere_visible(centre, radius)) continue;
            if (occlusion.sphere_hidden(centre, radius)) {
                ++stats.occluded;
                continue;
            }
            const MeshRenderer& o = r->material_owner();
            const std::string& b1 = o.texture("_BlendTex1");
            const std::string& b2 = o.texture("_BlendTex2");
            const int lod =
                choose_lod(radius, glm::length(centre - setup.view.eye), setup.view.fov_y, bias);
            items.push_back({uint8_t(variant_of(o.main_texture, b1, b2)), *shape,
                             uint8_t(lod), &o.main_texture, &b1, &b2, data, centre, radius});
        }
        std::sort(items.begin(), items.end(), group_less);
    }

    // Keeps the casters inside the shadow map's volume, grouped by shape.
    void cull_casters() {
        std::erase_if(casters,
                      [this](const Item& i) { return !sun_box.holds(i.centre, i.radius); });
        std::sort(casters.begin(), casters.end(),
                  [](const Item& a, const Item& b) { return a.shape < b.shape; });
    }

    // Copies every instance record of this frame into the instance buffer: casters, then items.
    void upload_instances() {
        const std::size_t bytes = (casters.size() + items.size()) * sizeof(InstanceData);
        if (!instance_buffer) glGenBuffers(1, &instance_buffer);
        glBindBuffer(GL_ARRAY_BUFFER, instance_buffer);
        // A fresh store each frame: the driver need not wait for last frame's draws.
        instance_capacity = std::max<std::size_t>({instance_capacity, bytes, 4096});
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instance_capacity), nullptr, GL_STREAM_DRAW);
        std::vector<InstanceData> all;
        all.reserve(casters.size() + items.size());
        for (const Item& i : casters)
            all.push_back(i.data);
        for (const Item& i : items)
            all.push_back(i.data);
        if (!all.empty()) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), all.data());
    }

    // ---- Shadow pass ------------------------------------------------------------------------

    // Fits the shadow map round what can be seen within the shadow distance, cut down to the
    // scene's own bounds (a small room gets sharp shadows). False when nothing is there.
    bool place_sun(int width, int height) {
        const QualitySettings& q = engine.quality();
        const float aspect = float(width) / float(std::max(height, 1));
        const float distance = std::min(q.shadow_distance(), setup.view.far_clip);
        const int size = q.shadow_resolution();
        if (!static_any && !moving_any) return false;
        glm::vec3 lo = static_any ? static_lo : moving_lo, hi = static_any ? static_hi : moving_hi;
        if (static_any && moving_any) lo = glm::min(lo, moving_lo), hi = glm::max(hi, moving_hi);
        const auto fitted =
            fit_shadow_box(setup.view, aspect, distance, size, setup.sun.direction, lo, hi);
        if (!fitted) return false;
        sun_box = *fitted;
        light_view_projection = sun_box.view_projection();
        const glm::mat4 to_texture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                                     glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
        shadow_matrix = to_texture * light_view_projection;
        normal_offset = sun_box.texel * 1.5f;
        const bool soft = q.soft_shadows();
        shadow_uniform = {setup.sun.shadow_strength, distance * 0.85f,
                          1.0f / std::max(distance * 0.15f, 1e-3f),
                          soft ? 1.25f / float(size) : 0.0f};  // a wide, soft edge
        shadow_variant = soft ? 2 : 1;
        shadow_map.ensure(size);
        return true;
    }

    // Whether the static casters' depth must be drawn again: the box, the map, the batches or
    // the set of switched-on casters changed since it was drawn.
    bool static_shadow_stale() {
        casters_on.clear();
        for (const ShadowBatch& s : static_scene.shadows)
            for (const ShadowBatch::Member& m : s.members)
                casters_on.push_back(m.renderer->active_and_enabled());
        const bool stale = !shadow_key.box || !(*shadow_key.box == sun_box) ||
                           shadow_key.map != shadow_map.generation() ||
                           shadow_key.build != static_build || shadow_key.on != casters_on;
        if (stale) {
            shadow_key = {sun_box, shadow_map.generation(), static_build, {}};
            shadow_key.on.swap(casters_on);
        }
        return stale;
    }

    void draw_static_casters() {
        shadow_map.begin_static_pass();
        glClear(GL_DEPTH_BUFFER_BIT);
        std::size_t on = 0;  // index into shadow_key.on
        for (std::size_t i = 0; i < static_scene.shadows.size(); ++i) {
            const ShadowBatch& s = static_scene.shadows[i];
            const std::size_t first_on = on;
            on += s.members.size();
            const glm::vec3 centre = (s.lo + s.hi) * 0.5f;
            if (!sun_box.holds(centre, glm::length(s.hi - s.lo) * 0.5f)) continue;
            shadow_meshes[i].bind();
            const int drawn = draw_runs(s.members, [&](const ShadowBatch::Member& m) {
                const bool draw = shadow_key.on[first_on + std::size_t(&m - s.members.data())] &&
                                  sun_box.holds(m.centre, m.radius);
                return std::pair{m.first, draw ? m.count : 0u};
            });
            stats.shadow_draw_calls += drawn > 0;
        }
        ++stats.static_shadow_draws;
    }

    // The map is the static casters' depth, kept while the box stays, with the moving casters
    // drawn over it: only where they were drawn last frame is the static depth put back.
    void shadow_pass() {
        glActiveTexture(GL_TEXTURE3);
        glBindTexture(GL_TEXTURE_2D, 0);  // never sampled while it is drawn into
        // Only faces towards the sun cast: half the triangles, and closed shapes lose nothing.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.0f);
        depth.use();
        glUniformMatrix4fv(depth.location("u_light_view_projection"), 1, GL_FALSE,
                           glm::value_ptr(light_view_projection));
        set_constant_attributes();
        if (static_shadow_stale()) {
            draw_static_casters();
            shadow_map.restore(0, 0, shadow_map.size(), shadow_map.size());
        } else {
            for (const auto& [x, y, w, h] : dirty_texels)
                shadow_map.restore(x, y, w, h);
        }
        dirty_texels.clear();
        shadow_map.begin_pass();
        for (std::size_t i = 0; i < casters.size();) {
            std::size_t j = i;
            while (j < casters.size() && casters[j].shape == casters[i].shape)
                ++j;
            const GpuMesh& mesh = shape_mesh(casters[i].shape, kMovingShadowLod);
            mesh.bind();
            mesh.point_instances(instance_buffer, i * sizeof(InstanceData));
            glDrawElementsInstanced(GL_TRIANGLES, GLsizei(mesh.index_count()), GL_UNSIGNED_INT,
                                    nullptr, GLsizei(j - i));
            ++stats.shadow_draw_calls;
            i = j;
        }
        for (const Item& c : casters)
            dirty_texels.push_back(sun_box.texels(c.centre, c.radius));
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // ---- Lit pass ---------------------------------------------------------------------------

    void draw_static(const Frustum& frustum) {
        const float bias = engine.quality().lod_bias();
        // Nearest first, so hidden pixels fail the depth test before they are shaded: what
        // stands in the rooms, then the rooms' floors and walls (most of them lie behind it),
        // each batch's members nearest first as well.
        order.clear();
        for (std::size_t i = 0; i < static_scene.batches.size(); ++i) {
            const StaticBatch& b = static_scene.batches[i];
            if (!frustum.box_visible(b.lo, b.hi)) continue;
            if (occlusion.box_hidden(b.lo, b.hi)) {
                ++stats.occluded;
                continue;
            }
            const float d = distance_to_box(setup.view.eye, b.lo, b.hi);
            order.emplace_back(b.backdrop ? d + kBackdropAfter : d, i);
        }
        std::sort(order.begin(), order.end());
        for (const auto& [dist, i] : order) {
            const StaticBatch& b = static_scene.batches[i];
            members.clear();
            for (const BatchMember& m : b.members) {
                if (!m.renderer->active_and_enabled()) continue;
                if (!frustum.sphere_visible(m.centre, m.radius)) continue;
                if (occlusion.sphere_hidden(m.centre, m.radius))
                    ++stats.occluded;
                else
                    members.push_back({glm::length(m.centre - setup.view.eye), &m});
            }
            if (members.empty()) continue;
            // By the nearest point of each member's sphere.
            std::stable_sort(members.begin(), members.end(), [](const auto& x, const auto& y) {
                return x.first - x.second->radius < y.first - y.second->radius;
            });
            const MaterialKey& k = b.material;
            const int material = variant_of(k.main, k.blend1, k.blend2);
            float farthest = 0.0f;
            for (int c = 0; c < 8; ++c) {
                const glm::vec3 corner(c & 1 ? b.hi.x : b.lo.x, c & 2 ? b.hi.y : b.lo.y,
                                       c & 4 ? b.hi.z : b.lo.z);
                farthest = std::max(farthest, glm::length(corner - setup.view.eye));
            }
            bind_material(k.main, k.blend1, k.blend2);
            set_constant_attributes();
            static_meshes[i].bind();
            // Each member at its own detail; neighbours in the index array join up. With
            // shadows, the triangles the sun cannot reach go second, without the lookup.
            const bool split = shadow_variant && split_current && variants_on;
            int drawn = 0;
            for (const bool sunlit : {true, false}) {
                if (!sunlit && !split) break;
                const int shadow = sunlit ? shadow_variant : 0;
                use_lit(material, shadow, distant(farthest, shadow));
                const int pass = draw_runs(members, [&](const std::pair<float, const BatchMember*>& e) {
                    const BatchMember& m = *e.second;
                    const int lod = choose_lod(m.radius, e.first, setup.view.fov_y, bias);
                    if (!split) return std::pair{m.first[lod], m.count[lod]};
                    const uint32_t lit = m.sunlit[lod];
                    return sunlit ? std::pair{m.first[lod], lit}
                                  : std::pair{m.first[lod] + lit, m.count[lod] - lit};
                });
                stats.draw_calls += pass > 0;
                drawn += pass;
            }
            stats.triangles += drawn;
        }
    }

    void draw_moving() {
        const std::size_t base = casters.size();
        for (std::size_t i = 0; i < items.size();) {
            std::size_t j = i + 1;
            while (j < items.size() && same_group(items[i], items[j]))
                ++j;
            const Item& first = items[i];
            float farthest = 0.0f;
            for (std::size_t k = i; k < j; ++k)
                farthest = std::max(farthest,
                                    glm::length(items[k].centre - setup.view.eye) + items[k].radius);
            use_lit(first.variant, shadow_variant, distant(farthest, shadow_variant));
            if (i == 0 ||
                !(items[i - 1].variant == first.variant && *items[i - 1].main == *first.main &&
                  *items[i - 1].blend1 == *first.blend1 && *items[i - 1].blend2 == *first.blend2))
                bind_material(*first.main, *first.blend1, *first.blend2);
            const GpuMesh& mesh = shape_mesh(first.shape, first.lod);
            mesh.bind();
            glVertexAttrib4f(shaders::kColor, 1, 1, 1, 1);
            mesh.point_instances(instance_buffer, (base + i) * sizeof(InstanceData));
            glDrawElementsInstanced(GL_TRIANGLES, GLsizei(mesh.index_count()), GL_UNSIGNED_INT,
                                    nullptr, GLsizei(j - i));
            ++stats.draw_calls;
            stats.triangles += int(mesh.index_count() / 3 * (j - i));
            stats.instances += int(j - i);
            i = j;
        }
    }

    // ---- The frame --------------------------------------------------------------------------

    void render(int width, int height) {
        ++frame;
        stats = {};
        const QualitySettings& q = engine.quality();
        gpu_textures.set_limit(q.texture_limit());
        gpu_textures.set_smooth_mips(q.smooth_mips());
        setup = make_frame_setup(engine.render_registry(), width, height);
        const glm::vec3 to_sun = -setup.sun.direction;
        refresh_static(to_sun);
        split_current = baked_sun == to_sun;
        stats.static_batches = int(static_scene.batches.size());
        const AmbientSetup& a = setup.ambient;
        fog_from = a.fog ? a.fog_start : std::numeric_limits<float>::infinity();

        bool shadows = q.shadow_distance() > 0 && setup.sun.shadows &&
                       glm::length(setup.sun.color) > 0 && setup.sun.shadow_strength > 0;
        shadow_variant = 0;
        const Frustum frustum(setup.view.view_projection);
        if (occlusion_on)
            occlusion.begin_frame(setup.view.view_projection, setup.view.eye, setup.view.near_clip);
        else
            occlusion.clear();
        gather(frustum, shadows);
        if (shadows) shadows = place_sun(width, height);
        if (shadows)
            cull_casters();
        else
            casters.clear();
        upload_instances();

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        if (shadows) {
            shadow_pass();
            stats.shadows = true;
        }
        // At a scale below 1 the picture is drawn offscreen and stretched onto the screen.
        const float scale = q.render_scale();
        const int w3 = std::max(1, int(std::lround(float(width) * scale)));
        const int h3 = std::max(1, int(std::lround(float(height) * scale)));
        const bool offscreen = w3 < width || h3 < height;
        if (offscreen) scene_target.ensure(w3, h3);
        stats.pixels = offscreen ? int64_t(w3) * h3 : int64_t(width) * height;
        glBindFramebuffer(GL_FRAMEBUFFER, offscreen ? scene_target.framebuffer() : 0);
        glViewport(0, 0, offscreen ? w3 : width, offscreen ? h3 : height);
        picture = offscreen ? glm::vec2(w3, h3) : glm::vec2(width, height);
        vignetted = setup.look.vignette > 0.0f && vignette_ready() ? 1 : 0;
        const Color c = setup.view.clear;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);  // the view mirrors Z (see view_from_pose)
        glActiveTexture(GL_TEXTURE3);
        glBindTexture(GL_TEXTURE_2D, shadows ? shadow_map.texture() : 0);
        if (count_fragments) {
            if (!fragment_query) glGenQueries(1, &fragment_query);
            glBeginQuery(GL_SAMPLES_PASSED, fragment_query);
        }
        // Moving things (the pet) are mostly near the camera: drawn first they hide the most.
        draw_moving();
        draw_static(frustum);
        if (count_fragments) {
            glEndQuery(GL_SAMPLES_PASSED);
            GLint64 n = 0;
            glGetQueryObjecti64v(fragment_query, GL_QUERY_RESULT, &n);
            stats.fragments = n;
        }
        particles.draw(engine.render_registry(), setup.view);  // blended over the opaque picture
        glBindVertexArray(0);
        if (offscreen) scene_target.present(width, height);
    }
};

Renderer::Renderer(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {
    // The plainest program and the shadow pass's now: a driver that cannot build them fails
    // at start, not mid-game. The other variants follow as the scenes first draw with them.
    impl_->program(0, 0, 0, 0);
    impl_->depth = ShaderProgram("", shaders::kDepthVertex, shaders::kDepthFragment);
}

Renderer::~Renderer() {
    if (impl_->instance_buffer) glDeleteBuffers(1, &impl_->instance_buffer);
    if (impl_->fragment_query) glDeleteQueries(1, &impl_->fragment_query);
}

void Renderer::render(int width, int height) {
    impl_->render(width, height);
}

Image Renderer::read_pixels(int width, int height) const {
    Image img(width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    flip_rows(img);
    return img;
}

const RenderStats& Renderer::stats() const {
    return impl_->stats;
}

void Renderer::set_occlusion_culling(bool on) {
    impl_->occlusion_on = on;
}

void Renderer::set_shader_variants(bool on) {
    impl_->variants_on = on;
}

void Renderer::count_fragments(bool on) {
    impl_->count_fragments = on;
}

int Renderer::programs_built() const {
    return impl_->programs_built;
}

TextureLibrary& Renderer::textures() {
    return impl_->library;
}

}  // namespace engine
