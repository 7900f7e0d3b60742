// GLSL of the lit pass (with the picture's grade), the shadow pass and the stretch of a
// smaller 3D picture.
#include "engine/render/shaders.h"

namespace engine::shaders {

// The attribute locations must match the Attribute enum, and the outputs must match the fragment
// shader's inputs, so both stages need the same defines. Normals: a model matrix that doubles x
// has m[0] of length 2, so inv_sq.x is 1/4 and the normal's x ends up halved, as it must to stay
// at right angles to the stretched surface. Emission of 1 makes lit_share 0: the vertex then shows
// its albedo alone, with no ambient light or sun. v_light.w is the distance along the view
// direction, not the straight line to the eye, and fog and the shadows' fade are measured in it.
const char* const kLitVertex = R"glsl(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 a_model;
layout(location = 8) in vec4 a_tint;
layout(location = 9) in vec4 a_tiling;   // zw: shininess, emission of a moving renderer
layout(location = 10) in vec4 a_surface; // xy: shininess, emission of a batch's vertex

uniform mat4 u_view_projection;
uniform mat4 u_shadow_matrix;
uniform float u_normal_offset;  // metres the shadow lookup moves off the surface
uniform vec3 u_eye;
uniform vec3 u_view_forward;
uniform vec3 u_to_sun;  // unit, towards the light
uniform vec3 u_sun_color;
uniform vec3 u_sky;     // ambient from above
uniform vec3 u_ground;  // ambient from below
uniform vec3 u_rim;     // colour × strength
uniform vec3 u_fill;    // colour × intensity of the soft fill, no shadows
uniform vec3 u_to_fill; // unit, towards where the fill comes from
uniform vec3 u_grade_scale;  // the colour grade (see ColorGrade): per channel,
uniform vec4 u_grade_luma;   // brightness weights and offset

// The software renderer pays for every value carried to the pixels, per vector: the colour
// is folded into the two light terms, and depth, shadow coordinates and UVs fill the spare
// components.
out vec4 v_light;  // colour × (ambient, rim, fill, glow): not shadowed; w metres from the camera
out vec4 v_sun;    // colour × the sun's share and its highlight: shadowed; w shadow map depth
#if defined(SHADOWS) || defined(TEXTURED)
out vec4 v_coords;  // shadow map x and y, texture u and v
#endif

void main() {
    vec4 world = a_model * vec4(a_position, 1.0);
    // Dividing each axis by its squared scale is the inverse transpose of a scaled rotation,
    // without an inverse per vertex.
    mat3 m = mat3(a_model);
    vec3 inv_sq = vec3(1.0 / dot(m[0], m[0]), 1.0 / dot(m[1], m[1]), 1.0 / dot(m[2], m[2]));
    vec3 n = normalize(m * (a_normal * inv_sq));
    // Light is worked out per vertex: the software renderer pays per pixel, and the shapes
    // are small enough that it does not show. Only the shadow is looked up per pixel.
    vec3 to_eye = normalize(u_eye - world.xyz);
    // Walls and round sides only: a floor seen edge-on must not glow.
    float rim = pow(1.0 - max(dot(n, to_eye), 0.0), 3.0) * (1.0 - abs(n.y));
    vec2 surface = a_tiling.zw + a_surface.xy;  // one of the two is zero
    float lit_share = 1.0 - surface.y;          // what is not glow takes the light
    vec3 albedo = (a_color * a_tint).rgb;
    vec3 ambient = mix(u_ground, u_sky, n.y * 0.5 + 0.5) + rim * u_rim +
                   u_fill * max(dot(n, u_to_fill), 0.0);
    vec3 light = albedo * (ambient * lit_share + surface.y);
    vec3 shadow = vec3(0.0);
#ifdef SHADOWS
    shadow = (u_shadow_matrix * vec4(world.xyz + n * u_normal_offset, 1.0)).xyz;
#endif
    // A soft, broad highlight; none on sides turned from the sun, which the shadow-free
    // variant draws.
    float facing = dot(n, u_to_sun);
    float highlight = facing > 0.0
        ? surface.x * 0.6 * pow(max(dot(n, normalize(u_to_sun + to_eye)), 0.0),
                                mix(3.0, 12.0, surface.x))
        : 0.0;
    vec3 sun = (albedo * max(facing, 0.0) + highlight) * u_sun_color * lit_share;
    // The grade is an affine map, so it goes through the interpolation and the shadow's
    // share unchanged and costs nothing per pixel: the pixel is graded light + lit × graded
    // sun (the sun without the offset). Exact where a colour is drawn untextured; under a
    // texture the saturation and the contrast's offset act on the light it is multiplied by.
    v_light = vec4(light * u_grade_scale + (dot(light, u_grade_luma.xyz) + u_grade_luma.w),
                   dot(world.xyz - u_eye, u_view_forward));
    v_sun = vec4(sun * u_grade_scale + dot(sun, u_grade_luma.xyz), shadow.z);
#if defined(SHADOWS) || defined(TEXTURED)
    v_coords = vec4(shadow.xy, a_uv * a_tiling.xy);
#endif
    gl_Position = u_view_projection * world;
}
)glsl";

// BLENDED counts only inside TEXTURED, and SOFT_SHADOWS only inside SHADOWS; untextured draws keep
// a white albedo, as their colour is already in the light terms. Shadow strength sets how much sun
// is left: with strength 0.6 and lit 0.25 the sun is scaled by mix(0.4, 1, 0.25) = 0.55. The
// ambient part, v_light, is never shadowed. Fog from 50 to 100 m has u_fog.y = 0.02, so depth 75
// mixes in half the fog colour. Vignette: d is (1, 1) in a corner, so corner is 1 and the full
// strength applies; at the middle of an edge a quarter does.
const char* const kLitFragment = R"glsl(
in vec4 v_light;
in vec4 v_sun;
#if defined(SHADOWS) || defined(TEXTURED)
in vec4 v_coords;
#endif

uniform sampler2D u_main;
uniform sampler2D u_blend1;
uniform sampler2D u_blend2;
uniform sampler2DShadow u_shadow_map;

uniform vec3 u_fog_color;
uniform vec3 u_fog;     // start, 1 / (end - start), 1 on / 0 off
uniform vec4 u_shadow;  // strength, fade start, 1 / fade length, texel size
uniform vec3 u_vignette;     // 2 / width, 2 / height of the picture, strength

out vec4 o_color;

void main() {
#ifdef DISTANT
    float depth = v_light.w;
#endif
    vec3 albedo = vec3(1.0);
#ifdef TEXTURED
    vec2 uv = v_coords.zw;
    vec3 base = texture(u_main, uv).rgb;
#ifdef BLENDED
    vec4 b1 = texture(u_blend1, uv);
    base = mix(base, b1.rgb, b1.a);
    vec4 b2 = texture(u_blend2, uv);
    base = mix(base, b2.rgb, b2.a);
#endif
    albedo = base;
#endif
    vec3 sun = v_sun.rgb;
#ifdef SHADOWS
    vec3 at = vec3(v_coords.xy, v_sun.w);
#ifdef SOFT_SHADOWS
    float t = u_shadow.w;
    float lit = 0.25 * (texture(u_shadow_map, at + vec3(-t, -t, 0.0)) +
                        texture(u_shadow_map, at + vec3(t, -t, 0.0)) +
                        texture(u_shadow_map, at + vec3(-t, t, 0.0)) +
                        texture(u_shadow_map, at + vec3(t, t, 0.0)));
#else
    float lit = texture(u_shadow_map, at);
#endif
#ifdef DISTANT
    // Shadows thin out towards the shadow distance instead of stopping at a line.
    lit = mix(lit, 1.0, clamp((depth - u_shadow.y) * u_shadow.z, 0.0, 1.0));
#endif
    sun *= mix(1.0 - u_shadow.x, 1.0, lit);
#endif
    vec3 color = albedo * (v_light.rgb + sun);  // graded already: fog fades into the sky's own
    // Draws wholly nearer than where fog and the shadows' fade begin leave both out: every
    // term would be zero, and the software renderer pays for each one per pixel.
#ifdef DISTANT
    float fog = clamp((depth - u_fog.x) * u_fog.y, 0.0, 1.0) * u_fog.z;
    color = mix(color, u_fog_color, fog);
#endif
#ifdef VIGNETTE
    // Here rather than in a pass of its own over the screen: a few operations per pixel
    // against a second full-screen draw.
    vec2 d = gl_FragCoord.xy * u_vignette.xy - 1.0;
    float corner = dot(d, d) * 0.5;
    color *= 1.0 - u_vignette.z * corner * corner;
#endif
    o_color = vec4(color, 1.0);
}
)glsl";

// Position and model matrix sit in the same slots as in the lit shader, so the same vertex layouts
// serve both passes. The brackets make this two matrix by vector products; without them the two
// matrices would be multiplied together first, for every vertex. The matrix uniform must be the
// one the shadow lookup is derived from, or shadows shift against their casters.
const char* const kDepthVertex = R"glsl(
layout(location = 0) in vec3 a_position;
layout(location = 4) in mat4 a_model;
uniform mat4 u_light_view_projection;
void main() {
    gl_Position = u_light_view_projection * (a_model * vec4(a_position, 1.0));
}
)glsl";

// Nothing is written by hand: GL stores the fragment's depth itself, and the shadow framebuffers
// have no colour buffer to write to.
const char* const kDepthFragment = R"glsl(
void main() {}
)glsl";

// A rectangle over the whole screen (a strip of four) from the vertex number alone.
const char* const kStretchVertex = R"glsl(
out vec2 v_uv;
void main() {
    vec2 p = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)glsl";

// Vertex numbers 0 to 3 give v_uv (0,0), (1,0), (0,1) and (1,1), which land on the corners of clip
// space from -1 to 1, so the picture covers the viewport whatever its own size. How it looks when
// enlarged depends on the filter set on the texture bound to u_picture. Alpha is passed on as it
// is stored.
const char* const kStretchFragment = R"glsl(
in vec2 v_uv;
uniform sampler2D u_picture;
out vec4 o_color;
void main() {
    o_color = texture(u_picture, v_uv);
}
)glsl";

}  // namespace engine::shaders
