// The particles' GL: a unit quad, one instance record per particle (centre, size, colour),
// sorted far to near each frame for the blending.
#include "engine/render/particle_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "engine/render/frame_setup.h"
#include "engine/render/render_registry.h"
#include "engine/render/shader_program.h"

namespace engine {

namespace {

// Expands each corner into a camera-facing quad around the particle's centre. The 0.5 turns the
// size across into a half-width, since corners run from -1 to 1: with size 2, corner (1, 1) lands
// one unit along u_right and one along u_up.
const char* const kVertex = R"glsl(
layout(location = 0) in vec2 a_corner;    // -1 to 1
layout(location = 1) in vec4 a_centre;    // xyz, w: size across
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_projection;
uniform vec3 u_right;
uniform vec3 u_up;
out vec2 v_corner;
out vec4 v_color;
void main() {
    vec3 p = a_centre.xyz + (a_corner.x * u_right + a_corner.y * u_up) * (0.5 * a_centre.w);
    gl_Position = u_view_projection * vec4(p, 1.0);
    v_corner = a_corner;
    v_color = a_color;
}
)glsl";

const char* const kFragment = R"glsl(
in vec2 v_corner;
in vec4 v_color;
out vec4 o_color;
void main() {
    float d2 = dot(v_corner, v_corner);
    if (d2 >= 1.0) discard;
    float soft = 1.0 - d2;  // full at the centre, fading to nothing at the rim
    o_color = vec4(v_color.rgb, v_color.a * soft * soft);
}
)glsl";

// Copied byte for byte into the instance buffer, so its layout must match the attribute pointers
// set in ready(): centre at byte 0, color at byte 16, 32 bytes a record.
struct Record {
    float centre[4];
    float color[4];
};

}  // namespace

struct ParticlePass::Impl {
    bool tried = false;  // building failed once: no particles drawn, one log line
    ShaderProgram program;
    GLuint vao = 0, quad = 0, instances = 0;
    std::size_t capacity = 0;  // bytes
    std::vector<ParticleInstance> gathered;
    std::vector<std::pair<float, uint32_t>> order;
    std::vector<Record> records;
    int drawn = 0;

    // Builds the program and buffers at the first call and returns at once afterwards. A valid
    // program implies the vertex array and buffers exist too, because nothing after its
    // construction throws.
    bool ready() {
        if (program.valid()) return true;
        if (tried) return false;
        tried = true;
        try {
            program = ShaderProgram("", kVertex, kFragment);
        } catch (const std::runtime_error& e) {
            Log::write(std::string("renderer: particles cannot draw: ") + e.what());
            return false;
        }
        // Ordered for a four-vertex triangle strip: bottom left, bottom right, top left, top
        // right.
        const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &quad);
        glBindBuffer(GL_ARRAY_BUFFER, quad);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glGenBuffers(1, &instances);
        glBindBuffer(GL_ARRAY_BUFFER, instances);
        for (GLuint a = 1; a <= 2; ++a) {
            glEnableVertexAttribArray(a);
            // The vertex array remembers the buffer bound at this call, so instances must be bound
            // first. Giving that same buffer new storage later keeps these pointers good.
            glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(Record),
                                  reinterpret_cast<const void*>(std::size_t(a - 1) * 16));
            // Steps once per instance; attribute 0 keeps the default divisor and steps once per
            // corner.
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);
        return true;
    }

    void draw(const RenderRegistry& registry, const ViewSetup& view) {
        // Reset before the early return, so a frame without particles reports 0.
        drawn = 0;
        gathered.clear();
        for (const ParticleSystem* s : registry.particle_systems())
            if (s->active_and_enabled()) s->collect(gathered);
        // The emptiness test comes first, so the shader is not built until some particle exists.
        if (gathered.empty() || !ready()) return;

        order.clear();
        for (uint32_t i = 0; i < gathered.size(); ++i) {
            const glm::vec3 d = gathered[i].position - view.eye;
            // Squared distance sorts the same as distance and saves the root. The index lets the
            // sort move small pairs instead of whole particles.
            order.push_back({glm::dot(d, d), i});
        }
        std::sort(order.begin(), order.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        records.resize(order.size());
        for (std::size_t k = 0; k < order.size(); ++k) {
            const ParticleInstance& p = gathered[order[k].second];
            records[k] = {{p.position.x, p.position.y, p.position.z, p.size},
                          {p.color.r, p.color.g, p.color.b, p.color.a}};
        }

        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, instances);
        const std::size_t bytes = records.size() * sizeof(Record);
        // At least doubles when outgrown and never shrinks: from 3200 bytes (100 particles), a
        // 101st asks for 3232 and gets 6400.
        if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
        // A fresh store each frame: the driver need not wait for last frame's draw.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), records.data());

        program.use();
        glUniformMatrix4fv(program.location("u_view_projection"), 1, GL_FALSE,
                           glm::value_ptr(view.view_projection));
        // The camera's right and up in the world: the rows of the view's rotation.
        const glm::vec3 right{view.view[0][0], view.view[1][0], view.view[2][0]};
        const glm::vec3 up{view.view[0][1], view.view[1][1], view.view[2][1]};
        glUniform3fv(program.location("u_right"), 1, glm::value_ptr(right));
        glUniform3fv(program.location("u_up"), 1, glm::value_ptr(up));

        glEnable(GL_DEPTH_TEST);
        // Particles are tested against the opaque depth but do not write their own, so a near one
        // cannot cut out another behind its soft edge.
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // The picture's alpha stays opaque: screenshots read it.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(records.size()));
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        // Culling goes back on because the renderer's opaque draws rely on it.
        glEnable(GL_CULL_FACE);
        glBindVertexArray(0);
        drawn = int(records.size());
    }
};

ParticlePass::ParticlePass() : impl_(std::make_unique<Impl>()) {}

ParticlePass::~ParticlePass() {
    // The names stay 0 until ready() succeeds. Deleting them needs the GL context still current.
    if (impl_->instances) glDeleteBuffers(1, &impl_->instances);
    if (impl_->quad) glDeleteBuffers(1, &impl_->quad);
    if (impl_->vao) glDeleteVertexArrays(1, &impl_->vao);
}

void ParticlePass::draw(const RenderRegistry& registry, const ViewSetup& view) {
    impl_->draw(registry, view);
}

int ParticlePass::drawn() const {
    return impl_->drawn;
}

}  // namespace engine
