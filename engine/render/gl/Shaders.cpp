// The shaders are written once for both GLSL 3.30 core and GLSL ES 3.00: only the version line
// and the default precisions differ, so nothing here may use what either lacks.

#include "engine/render/gl/Shaders.h"

#include "engine/render/MeshRenderer.h"

namespace engine::gl {
namespace {

// The mesh and shadow vertex shaders hold this many part matrices.
static_assert(MeshGroup::kMaxParts == 32);

// Mesh vertices, with the model matrix and a tint per instance.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_Uv;
layout(location = 4) in vec4 a_Model0;
layout(location = 5) in vec4 a_Model1;
layout(location = 6) in vec4 a_Model2;
layout(location = 7) in vec4 a_Model3;
layout(location = 8) in vec4 a_Tint;
layout(location = 9) in float a_Part;

uniform mat4 u_ViewProj;
uniform vec4 _MainTex_ST;
uniform mat4 u_Parts[32];
uniform float u_Grouped;

out vec3 v_WorldPos;
out vec3 v_Normal;
out vec4 v_Color;
out vec2 v_Uv;

void main() {
    mat4 model = mat4(a_Model0, a_Model1, a_Model2, a_Model3);
    // In a mesh group's draw each vertex follows its own part.
    if (u_Grouped > 0.5) model = model * u_Parts[int(a_Part)];
    vec4 world = model * vec4(a_Position, 1.0);
    // Inverse-transpose, so squashed spheres (bodies, heads) keep true normals.
    v_Normal = transpose(inverse(mat3(model))) * a_Normal;
    v_WorldPos = world.xyz;
    v_Color = a_Color * a_Tint;
    v_Uv = a_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = u_ViewProj * world;
}
)";

// Light, shadow and fog, shared by the lit surfaces.
const char* kLighting = R"(
uniform vec3 u_CameraPos;
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
uniform vec3 u_SkyColor;
uniform vec4 u_Fog;       // mode (0 off, 1 linear, 2 exp, 3 exp2), density, start, end
uniform vec3 u_FogColor;
uniform mat4 u_ShadowMatrix;
uniform vec2 u_Shadow;    // strength (0: none), texel size
uniform highp sampler2DShadow u_ShadowMap;

vec3 FaceNormal(vec3 p) {
    vec3 n = normalize(cross(dFdx(p), dFdy(p)));
    return dot(n, u_CameraPos - p) < 0.0 ? -n : n;
}

float ShadowAt(vec3 p, float facing) {
    if (u_Shadow.x <= 0.0) return 1.0;
    vec4 s = u_ShadowMatrix * vec4(p, 1.0);
    vec3 c = s.xyz / s.w * 0.5 + 0.5;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    float bias = 0.0012 + 0.004 * (1.0 - clamp(facing, 0.0, 1.0));
    float t = u_Shadow.y * 1.2;
    float lit = texture(u_ShadowMap, vec3(c.xy + vec2(-t, -t), c.z - bias));
    lit += texture(u_ShadowMap, vec3(c.xy + vec2(t, -t), c.z - bias));
    lit += texture(u_ShadowMap, vec3(c.xy + vec2(-t, t), c.z - bias));
    lit += texture(u_ShadowMap, vec3(c.xy + vec2(t, t), c.z - bias));
    // Fades out towards the edge of the shadowed area, so its end is never a line.
    vec2 edge = min(c.xy, 1.0 - c.xy);
    float fade = clamp(min(edge.x, edge.y) * 10.0, 0.0, 1.0);
    return 1.0 - u_Shadow.x * fade * (1.0 - lit * 0.25);
}

vec3 Lit(vec3 albedo, vec3 n, vec3 p, float receive) {
    float facing = dot(n, -u_LightDir);
    // A wrapped terminator: faces turned a little away still catch some light, for the soft
    // gradients of the art style.
    float diffuse = clamp((facing + 0.2) / 1.2, 0.0, 1.0);
    float shadow = receive > 0.5 ? ShadowAt(p, facing) : 1.0;
    vec3 ambient = mix(u_Ambient * 0.7, u_Ambient * 1.1 + u_SkyColor * 0.12, n.y * 0.5 + 0.5);
    return albedo * (ambient + u_LightColor * diffuse * shadow);
}

float FogAmount(float distance) {
    int mode = int(u_Fog.x + 0.5);
    if (mode == 1) return clamp((distance - u_Fog.z) / max(u_Fog.w - u_Fog.z, 0.001), 0.0, 1.0);
    if (mode == 2) return 1.0 - exp(-u_Fog.y * distance);
    if (mode == 3) return 1.0 - exp(-(u_Fog.y * distance) * (u_Fog.y * distance));
    return 0.0;
}

vec3 Fogged(vec3 color, vec3 p) {
    return mix(color, u_FogColor, FogAmount(length(u_CameraPos - p)));
}
)";

// It can't be compiled alone: u_CameraPos, Lit and Fogged come from kLighting, which
// BuiltInShaders puts in front. A normal whose squared length is under 0.25 (shorter than 0.5)
// counts as missing, and the face normal is worked out from screen derivatives instead, as it is
// when _Flat is set. A smooth normal is flipped on back faces so both sides of a thin sheet are
// lit; FaceNormal already turns towards the camera. With UNLIT defined, light and shadow are left
// out, but emission and fog still apply.
const char* kStandardFragment = R"(
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec4 v_Color;
in vec2 v_Uv;

uniform vec4 _Color;
uniform vec4 _Emission;
uniform float _Flat;
uniform float u_Receive;
uniform float u_HasMainTex;
uniform sampler2D _MainTex;

out vec4 o_Color;

void main() {
    vec4 albedo = v_Color * _Color;
    if (u_HasMainTex > 0.5) albedo *= texture(_MainTex, v_Uv);
    vec3 n;
    if (_Flat > 0.5 || dot(v_Normal, v_Normal) < 0.25) {
        n = FaceNormal(v_WorldPos);
    } else {
        n = normalize(v_Normal);
        if (!gl_FrontFacing) n = -n;
    }
#ifdef UNLIT
    vec3 color = albedo.rgb;
#else
    vec3 color = Lit(albedo.rgb, n, v_WorldPos, u_Receive);
#endif
    color += _Emission.rgb;
    o_Color = vec4(Fogged(color, v_WorldPos), albedo.a);
}
)";

// The attribute locations match kMeshVertex, so both can read one vertex layout; change them
// together. Vertex alpha carries the water's depth, not opacity. The two sines add up to between
// -2 and 2, so with _WaveHeight 0.1 deep water moves at most 0.2 up or down, and vertices with
// alpha 0.05 or less stay still. The waves follow world x and z, so they run on across
// neighbouring meshes. v_WorldPos is taken after the swell, so light and fog use the moved
// surface.
const char* kWaterVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_Uv;
layout(location = 4) in vec4 a_Model0;
layout(location = 5) in vec4 a_Model1;
layout(location = 6) in vec4 a_Model2;
layout(location = 7) in vec4 a_Model3;

uniform mat4 u_ViewProj;
uniform float u_Time;
uniform float _WaveHeight;

out vec3 v_WorldPos;
out float v_Depth;
out vec2 v_Uv;

void main() {
    mat4 model = mat4(a_Model0, a_Model1, a_Model2, a_Model3);
    vec4 world = model * vec4(a_Position, 1.0);
    // Swell only where the water is deep enough to hide that the shore does not move with it.
    float swell = sin(world.x * 0.31 + u_Time * 1.3) + sin(world.z * 0.23 - u_Time * 1.05);
    world.y += _WaveHeight * swell * smoothstep(0.05, 0.4, a_Color.a);
    v_WorldPos = world.xyz;
    v_Depth = a_Color.a;
    v_Uv = a_Uv;
    gl_Position = u_ViewProj * world;
}
)";

// The ripples bend an upward normal in world space, so the surface is taken to lie flat. p already
// holds the _MainTex_ST.zw offset, so the second, finer layer moves by 1.7 - 2.0 = -0.3 of it:
// scrolling the offset makes the layers drift against each other. Sky colour grows at grazing
// angles: with dot(n, toEye) at 0.5, fresnel is 0.0625 and the sky's share about 3%. u_LightDir
// points the way the light travels, hence the minus in the half vector. The highlight is added
// outside Lit, so shadows do not dim it.
const char* kWaterFragment = R"(
in vec3 v_WorldPos;
in float v_Depth;
in vec2 v_Uv;

uniform vec4 _ShallowColor;
uniform vec4 _DeepColor;
uniform vec4 _FoamColor;
uniform float _RippleScale;
uniform vec4 _MainTex_ST;
uniform float u_Time;

out vec4 o_Color;

// The slope of a few crossing ripple trains at p.
vec2 Ripples(vec2 p) {
    vec2 slope = vec2(0.0);
    slope += vec2(0.8, 0.6) * cos(dot(p, vec2(0.8, 0.6)) * 6.0) * 0.5;
    slope += vec2(-0.5, 0.87) * cos(dot(p, vec2(-0.5, 0.87)) * 9.5 + 1.7) * 0.3;
    slope += vec2(0.96, -0.28) * cos(dot(p, vec2(0.96, -0.28)) * 14.0 + 4.1) * 0.2;
    slope += vec2(-0.2, -0.98) * cos(dot(p, vec2(-0.2, -0.98)) * 21.0 + 2.3) * 0.12;
    return slope;
}

void main() {
    vec2 p = v_Uv * _RippleScale * _MainTex_ST.xy + _MainTex_ST.zw;
    vec2 slope = Ripples(p) + Ripples(p * 1.7 - _MainTex_ST.zw * 2.0) * 0.5;
    vec3 n = normalize(vec3(-slope.x * 0.25, 1.0, -slope.y * 0.25));
    vec3 toEye = normalize(u_CameraPos - v_WorldPos);

    float depth = smoothstep(0.0, 1.0, v_Depth);
    vec4 water = mix(_ShallowColor, _DeepColor, depth);
    vec3 color = Lit(water.rgb, n, v_WorldPos, 1.0);
    float fresnel = pow(1.0 - max(dot(n, toEye), 0.0), 4.0);
    color = mix(color, u_SkyColor, fresnel * 0.5);
    vec3 h = normalize(toEye - u_LightDir);
    color += u_LightColor * pow(max(dot(n, h), 0.0), 120.0) * 0.8;

    // A band of foam where the water meets the shore, broken up by the ripples.
    float foam = smoothstep(0.10, 0.0, v_Depth) * (0.6 + 0.4 * sin(p.x * 23.0 + p.y * 17.0 + u_Time));
    color = mix(color, Lit(_FoamColor.rgb, vec3(0.0, 1.0, 0.0), v_WorldPos, 1.0), foam * _FoamColor.a);
    float alpha = clamp(mix(water.a, 1.0, max(foam * _FoamColor.a, fresnel * 0.3)), 0.0, 1.0);
    o_Color = vec4(Fogged(color, v_WorldPos), alpha);
}
)";

// Places vertices just as kMeshVertex does, including the part matrices of a grouped draw. A
// change to how that shader builds its model matrix must be repeated here, or shadows come loose
// from their meshes. The array size is tied to MeshGroup::kMaxParts by the static_assert above.
// Normals, colours and uvs are left out because the pass needs nothing but depth.
const char* kShadowVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 4) in vec4 a_Model0;
layout(location = 5) in vec4 a_Model1;
layout(location = 6) in vec4 a_Model2;
layout(location = 7) in vec4 a_Model3;
layout(location = 9) in float a_Part;

uniform mat4 u_ViewProj;
uniform mat4 u_Parts[32];
uniform float u_Grouped;

void main() {
    mat4 model = mat4(a_Model0, a_Model1, a_Model2, a_Model3);
    if (u_Grouped > 0.5) model = model * u_Parts[int(a_Part)];
    gl_Position = u_ViewProj * (model * vec4(a_Position, 1.0));
}
)";

// Depth is written without any help from the shader, so the body is empty. The stage must still
// exist, because GLES 3.0 does not link a program without a fragment shader.
const char* kEmptyFragment = R"(
void main() {}
)";

const char* kParticleVertex = R"(
layout(location = 0) in vec4 a_Center;  // xyz, diameter
layout(location = 1) in vec4 a_Color;

uniform mat4 u_ViewProj;
uniform vec3 u_CameraRight;
uniform vec3 u_CameraUp;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
uniform float u_Additive;

out vec2 v_Local;
out vec4 v_Color;
out vec3 v_WorldPos;

const vec2 kCorners[6] = vec2[6](vec2(-1.0, -1.0), vec2(-1.0, 1.0), vec2(1.0, 1.0),
                                 vec2(-1.0, -1.0), vec2(1.0, 1.0), vec2(1.0, -1.0));

void main() {
    vec2 corner = kCorners[gl_VertexID];
    vec3 world = a_Center.xyz + (u_CameraRight * corner.x + u_CameraUp * corner.y) * (a_Center.w * 0.5);
    v_Local = corner;
    // Dust and smoke take the scene's light, so they darken at night; sparkles give light.
    vec3 light = min(vec3(1.0), u_Ambient + u_LightColor * 0.6);
    v_Color = vec4(u_Additive > 0.5 ? a_Color.rgb : a_Color.rgb * light, a_Color.a);
    v_WorldPos = world;
    gl_Position = u_ViewProj * vec4(world, 1.0);
}
)";

// v_Local runs from -1 to 1 across the square, so length 1 is the circle that just fits inside it;
// the corners, at about 1.41, are discarded. Fog changes the colour and leaves alpha alone. Fogged
// comes from kLighting, which has to stand in front of this text.
const char* kParticleFragment = R"(
in vec2 v_Local;
in vec4 v_Color;
in vec3 v_WorldPos;

out vec4 o_Color;

void main() {
    float d = length(v_Local);
    if (d > 1.0) discard;
    float alpha = v_Color.a * smoothstep(1.0, 0.35, d);
    o_Color = vec4(Fogged(v_Color.rgb, v_WorldPos), alpha);
}
)";

// One triangle that covers the screen, for the sky and the full-screen passes.
const char* kFullscreenVertex = R"(
out vec2 v_Uv;

void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_Uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Each pixel's view direction is the difference between its unprojected near and far points, so no
// camera position is needed. Above the horizon the square root makes the gradient change fastest
// low down: h = 0.25 is already halfway to u_SkyTop. Below it, the ground colour is complete at h
// = -0.25. Stars are picked by hashing cells of the direction, so they stay put when the camera
// moves without turning; Hash must reach 0.992 for a cell to have one. The sun fades out as
// u_SunDir.y falls from 0.02 to -0.05.
const char* kSkyFragment = R"(
in vec2 v_Uv;

uniform mat4 u_InvViewProj;
uniform vec3 u_SkyTop;
uniform vec3 u_SkyHorizon;
uniform vec3 u_SkyGround;
uniform vec3 u_SunDir;     // towards the light
uniform vec3 u_SunColor;
uniform float u_SunCos;    // cosine of the disc's radius; 1 for none
uniform float u_Stars;

out vec4 o_Color;

float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

void main() {
    vec2 ndc = v_Uv * 2.0 - 1.0;
    vec4 nearPoint = u_InvViewProj * vec4(ndc, -1.0, 1.0);
    vec4 farPoint = u_InvViewProj * vec4(ndc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);

    float h = dir.y;
    vec3 color = h >= 0.0 ? mix(u_SkyHorizon, u_SkyTop, pow(h, 0.5))
                          : mix(u_SkyHorizon, u_SkyGround, pow(min(-h * 4.0, 1.0), 0.7));

    if (u_Stars > 0.0 && h > 0.0) {
        vec3 q = dir * 220.0;
        vec3 cell = floor(q);
        float star = Hash(cell);
        vec3 offset = fract(q) - 0.5;
        float point = smoothstep(0.22, 0.0, length(offset));
        color += vec3(0.9, 0.95, 1.0) * step(0.992, star) * point * (0.5 + 0.5 * Hash(cell + 7.0)) *
                 smoothstep(0.0, 0.2, h) * u_Stars;
    }

    float c = dot(dir, u_SunDir);
    if (u_SunCos < 1.0) {
        float disc = smoothstep(u_SunCos, u_SunCos + 0.00015, c);
        float glow = pow(max(c, 0.0), 2000.0) * 0.5 + pow(max(c, 0.0), 60.0) * 0.15;
        color += u_SunColor * (disc + glow) * smoothstep(-0.05, 0.02, u_SunDir.y);
    }
    o_Color = vec4(color, 1.0);
}
)";

// There is no model matrix, so positions must already be in the space that u_ViewProj expects.
// a_Fill passes through untouched for the radial fill in kUiFragment: x switches it on, y is the
// share shown, and zw is the place within the element from 0 to 1.
const char* kUiVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec4 a_Fill;

uniform mat4 u_ViewProj;

out vec2 v_Uv;
out vec4 v_Color;
out vec4 v_Fill;

void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    v_Fill = a_Fill;
    gl_Position = u_ViewProj * vec4(a_Position, 1.0);
}
)";

// The swapped arguments of atan make the angle start at +y and grow towards +x. For zw = (1, 0.5),
// r is (0.5, 0) and turn is 0.25; for (0, 0.5) atan gives -0.25, which wraps to 0.75. With
// v_Fill.y at 0.5 the first pixel stays and the second is discarded. Pixels of zero alpha are
// discarded too, so they leave no mark in a depth or stencil buffer.
const char* kUiFragment = R"(
in vec2 v_Uv;
in vec4 v_Color;
in vec4 v_Fill;

uniform sampler2D u_Texture;

out vec4 o_Color;

void main() {
    if (v_Fill.x > 0.5) {
        // Clockwise from the top.
        vec2 r = v_Fill.zw - 0.5;
        float turn = atan(r.x, r.y) / 6.2831853;
        if (turn < 0.0) turn += 1.0;
        if (turn > v_Fill.y) discard;
    }
    vec4 color = texture(u_Texture, v_Uv) * v_Color;
    if (color.a <= 0.0) discard;
    o_Color = color;
}
)";

// The full-screen passes read the image so far as _MainTex.
const char* kFullscreenCommon = R"(
in vec2 v_Uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;  // 1/width, 1/height, width, height
out vec4 o_Color;

// The frozen look: warmth drained and the picture cooled toward ice blue, keeping its
// contrast and some of its own colour so the fight stays readable. Shadows lean deep blue
// instead of lifting toward grey, which is what made a full grade look washed out.
vec3 Icy(vec3 c) {
    float l = dot(c, vec3(0.299, 0.587, 0.114));
    vec3 cool = mix(vec3(l), c, 0.3) * vec3(0.68, 0.87, 1.3);
    cool += vec3(0.0, 0.03, 0.09) * (1.0 - l);
    return clamp(cool, 0.0, 1.0);
}
)";

// Alpha is written as 1 whatever the source holds, so the result is opaque even if the image so
// far has gaps in its alpha.
const char* kCopyFragment = R"(
void main() {
    o_Color = vec4(texture(_MainTex, v_Uv).rgb, 1.0);
}
)";

// Multiplies first and adds afterwards, with _AddColor.a as the strength of the added colour. For
// a channel at 0.5, _Color 0.8 and _AddColor 1.0 with alpha 0.2, tinted is 0.4 + 0.2 = 0.6, and an
// _Amount of 0.5 gives 0.55.
const char* kTintFragment = R"(
uniform vec4 _Color;
uniform vec4 _AddColor;
uniform float _Amount;

void main() {
    vec3 c = texture(_MainTex, v_Uv).rgb;
    vec3 tinted = c * _Color.rgb + _AddColor.rgb * _AddColor.a;
    o_Color = vec4(mix(c, tinted, clamp(_Amount, 0.0, 1.0)), 1.0);
}
)";

// Blurs along one direction, so a round blur takes two passes with _Direction at right angles, the
// second reading the first's result. The factor 0.25 puts the fourth tap exactly at the radius:
// for 8 pixels the taps lie 2, 4, 6 and 8 pixels out on both sides. The weights add up to 1 with
// each side tap counted twice, so brightness is kept; change one and the others must make up for
// it. A radius of zero or less returns the picture unchanged.
const char* kBlurFragment = R"(
uniform float _Radius;
uniform vec4 _Direction;

void main() {
    // Nine taps of a Gaussian spread over the radius.
    vec2 stepUv = _Direction.xy * _MainTex_TexelSize.xy * max(_Radius, 0.0) * 0.25;
    vec3 sum = texture(_MainTex, v_Uv).rgb * 0.2270270;
    sum += texture(_MainTex, v_Uv + stepUv * 1.0).rgb * 0.1945946;
    sum += texture(_MainTex, v_Uv - stepUv * 1.0).rgb * 0.1945946;
    sum += texture(_MainTex, v_Uv + stepUv * 2.0).rgb * 0.1216216;
    sum += texture(_MainTex, v_Uv - stepUv * 2.0).rgb * 0.1216216;
    sum += texture(_MainTex, v_Uv + stepUv * 3.0).rgb * 0.0540541;
    sum += texture(_MainTex, v_Uv - stepUv * 3.0).rgb * 0.0540541;
    sum += texture(_MainTex, v_Uv + stepUv * 4.0).rgb * 0.0162162;
    sum += texture(_MainTex, v_Uv - stepUv * 4.0).rgb * 0.0162162;
    o_Color = vec4(sum, 1.0);
}
)";

// No lookup table is read: the grade is the formula in Icy, faded in by _Intensity. At full
// strength white becomes (0.68, 0.87, 1.0), its blue clamped from 1.3, and black becomes (0, 0.03,
// 0.09).
const char* kColorLookupFragment = R"(
uniform float _Intensity;

void main() {
    vec3 c = texture(_MainTex, v_Uv).rgb;
    o_Color = vec4(mix(c, Icy(c), clamp(_Intensity, 0.0, 1.0)), 1.0);
}
)";

const char* kBloomExtractFragment = R"(
uniform float _Threshold;
uniform float _SoftKnee;

void main() {
    // Four taps a source texel apart: each pixel of the smaller target sees its whole patch.
    vec2 t = _MainTex_TexelSize.xy;
    vec3 c = (texture(_MainTex, v_Uv + vec2(-t.x, -t.y)).rgb + texture(_MainTex, v_Uv + vec2(t.x, -t.y)).rgb +
              texture(_MainTex, v_Uv + vec2(-t.x, t.y)).rgb + texture(_MainTex, v_Uv + vec2(t.x, t.y)).rgb) * 0.25;
    float brightness = max(c.r, max(c.g, c.b));
    float knee = _Threshold * _SoftKnee + 0.00001;
    float soft = clamp(brightness - _Threshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee);
    float share = max(soft, brightness - _Threshold) / max(brightness, 0.00001);
    o_Color = vec4(c * share, 1.0);
}
)";

// Adds bloom and applies the icy grade in a single pass. Bloom goes in first, so the glow is
// cooled along with the picture; swapping the two would leave warm halos on a frozen scene.
// _BloomTex is read with the same 0 to 1 uv, so it may be smaller than the main image.
const char* kCompositeFragment = R"(
uniform sampler2D _BloomTex;
uniform float _BloomIntensity;
uniform float _LookupIntensity;

void main() {
    vec3 c = texture(_MainTex, v_Uv).rgb;
    if (_BloomIntensity > 0.0) c += texture(_BloomTex, v_Uv).rgb * _BloomIntensity;
    c = mix(c, Icy(c), clamp(_LookupIntensity, 0.0, 1.0));
    o_Color = vec4(c, 1.0);
}
)";

// The camera's own image effects: each reads plain numbers, so a scene can tune them.
const char* kSaturationFragment = R"(
uniform float _SaturationValue;  // 0 grey, 1 as drawn, above 1 richer

void main() {
    vec3 c = texture(_MainTex, v_Uv).rgb;
    float l = dot(c, vec3(0.299, 0.587, 0.114));
    o_Color = vec4(clamp(mix(vec3(l), c, max(_SaturationValue, 0.0)), 0.0, 1.0), 1.0);
}
)";

// A pixel shows what lies at its own offset from the middle times Stretch(r2) / fill. With
// strength 1, barrel 0.2 and no pincushion, the corner's stretch and fill are both 1.2, so corners
// read themselves while the middle is read at 1 / 1.2 = 0.83 of its offset and looks larger. The
// last clamp is still needed: with barrel and pincushion both 1, fill is 1 but the stretch at r2 =
// 0.5 is 1.25, which can pass the picture's sides.
const char* kLensDistortionFragment = R"(
uniform float _DistortionStrength;
uniform float _BarrelDistortion;      // bows straight lines outwards, most at mid radius
uniform float _PincushionDistortion;  // pinches them back in, most towards the corners

// How much further from the middle a point at this squared radius (1 at a corner) is read from.
float Stretch(float r2) {
    return 1.0 + _DistortionStrength * (_BarrelDistortion * r2 - _PincushionDistortion * r2 * r2);
}

void main() {
    vec2 d = v_Uv - 0.5;
    // Measured on a square, so the bow is round on a wide screen too.
    float aspect = _MainTex_TexelSize.z / max(_MainTex_TexelSize.w, 1.0);
    vec2 squared = vec2(d.x * aspect, d.y);
    float cornerR2 = dot(vec2(0.5 * aspect, 0.5), vec2(0.5 * aspect, 0.5));
    float r2 = dot(squared, squared) / cornerR2;
    // Zoomed so the corners never read from past the edge of the picture.
    float fill = max(Stretch(1.0), 1.0);
    vec2 uv = clamp(0.5 + d * Stretch(r2) / fill, vec2(0.0), vec2(1.0));
    o_Color = vec4(texture(_MainTex, uv).rgb, 1.0);
}
)";

// No depth is read: blur depends on the height on screen alone. Rows within 0.12 of the middle
// stay sharp. With _BlurSize 8 and _Toggle 1, a row 0.31 from the middle gets away = 0.5 and a
// radius of 4 pixels. The square root spaces the taps evenly by area, so tap 4 lies at half the
// radius; without it they would crowd the centre. A _Toggle between 0 and 1 scales the radius, so
// the effect can be eased in. The early return saves sixteen reads.
const char* kDepthBlurFragment = R"(
uniform float _BlurSize;  // pixels, at the top and bottom edges
uniform float _Toggle;    // 0 leaves the picture sharp

void main() {
    vec3 sharp = texture(_MainTex, v_Uv).rgb;
    if (_Toggle <= 0.0 || _BlurSize <= 0.0) {
        o_Color = vec4(sharp, 1.0);
        return;
    }
    // The subject sits in the middle band of a follow view: the ground near the lens and the far
    // distance soften, as a shallow depth of field would.
    float away = smoothstep(0.12, 0.5, abs(v_Uv.y - 0.5));
    float radius = _BlurSize * away * min(_Toggle, 1.0);
    vec3 sum = sharp;
    float weight = 1.0;
    // Sixteen taps on a golden-angle spiral cover the disc evenly.
    for (int i = 1; i <= 16; ++i) {
        float f = float(i) / 16.0;
        float angle = float(i) * 2.3999632;
        vec2 offset = vec2(cos(angle), sin(angle)) * sqrt(f) * radius * _MainTex_TexelSize.xy;
        sum += texture(_MainTex, v_Uv + offset).rgb;
        weight += 1.0;
    }
    o_Color = vec4(sum / weight, 1.0);
}
)";

// Gives the same picture as kCopyFragment, but is listed under its own name, so a change to one
// does not reach the other.
const char* kPassThroughFragment = R"(
void main() {
    o_Color = vec4(texture(_MainTex, v_Uv).rgb, 1.0);
}
)";

}  // namespace

// The list is built on the first call and kept until the program ends, so later calls cost nothing
// and references into it stay valid. Building it needs no GL context, as it just joins text.
const std::vector<ShaderSource>& BuiltInShaders() {
    static const std::vector<ShaderSource> shaders = [] {
        // GLSL needs a name declared before its use, so the shared text goes in front of each body
        // that calls it. A std::string is needed here because two const char pointers can't be
        // joined with +.
        std::string lit = std::string(kLighting);
        // This prefix already declares v_Uv, _MainTex, _MainTex_TexelSize and o_Color, so a new
        // full-screen body must not declare them again.
        std::string fullscreen = kFullscreenCommon;
        // Unlit reuses the Standard text; its define must come before the #ifdef and needs its own
        // line end. Sky and UI take no prefix because they declare all they use. A uniform that
        // appears in both stages, such as u_LightColor in Particles, must have the same type in
        // each or the program will not link.
        return std::vector<ShaderSource>{
            {"Standard", kMeshVertex, lit + kStandardFragment},
            {"Unlit", kMeshVertex, "#define UNLIT 1\n" + lit + kStandardFragment},
            {"Water", kWaterVertex, lit + kWaterFragment},
            {"Particles", kParticleVertex, lit + kParticleFragment},
            {"Hidden/Shadow", kShadowVertex, kEmptyFragment},
            {"Hidden/Sky", kFullscreenVertex, kSkyFragment},
            {"Hidden/UI", kUiVertex, kUiFragment},
            {"Fullscreen/Copy", kFullscreenVertex, fullscreen + kCopyFragment},
            {"Fullscreen/Tint", kFullscreenVertex, fullscreen + kTintFragment},
            {"Fullscreen/Blur", kFullscreenVertex, fullscreen + kBlurFragment},
            {"Fullscreen/ColorLookup", kFullscreenVertex, fullscreen + kColorLookupFragment},
            {"Fullscreen/BloomExtract", kFullscreenVertex, fullscreen + kBloomExtractFragment},
            {"Fullscreen/Composite", kFullscreenVertex, fullscreen + kCompositeFragment},
            {"Fullscreen/Saturation", kFullscreenVertex, fullscreen + kSaturationFragment},
            {"Fullscreen/LensDistortion", kFullscreenVertex, fullscreen + kLensDistortionFragment},
            {"Fullscreen/DepthBlur", kFullscreenVertex, fullscreen + kDepthBlurFragment},
            {"Fullscreen/PassThrough", kFullscreenVertex, fullscreen + kPassThroughFragment},
        };
    }();
    return shaders;
}

// Must be applied to both stages of a program with the same es value, since stages of different
// GLSL versions do not link here.
std::string WithHeader(const std::string& body, bool es) {
    // GLSL wants #version ahead of everything but blanks and comments, so it opens the header and
    // a body must not bring its own.
    std::string header = es ? "#version 300 es\n" : "#version 330 core\n";
    // GLSL ES has no default float precision in fragment shaders, so leaving this out would break
    // them there; desktop GLSL accepts these lines without effect. Giving both stages the same
    // defaults also lets uniforms they share match in precision, which ES demands at link time.
    // sampler2DShadow is not covered, which is why u_ShadowMap states highp itself.
    header +=
        "precision highp float;\n"
        "precision highp int;\n"
        "precision highp sampler2D;\n";
    return header + body;
}

}  // namespace engine::gl
