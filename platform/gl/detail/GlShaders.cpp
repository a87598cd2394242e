/*
 * Holds the GLSL for meshes, depth, outlines, sky, billboards, UI and the final copy as string
 * constants. The three mesh vertex shaders share one body and feed the same four outputs to the
 * mesh fragment shader, which lights in linear values, converts to display values and then blends
 * in overlay and fog. Sky and billboards convert with the same toDisplay, while flat, UI and
 * present shaders pass their values through. Uniforms are found by name and attributes by number,
 * so a change to either must be repeated where they are set.
 */
#include "platform/gl/detail/GlShaders.h"

namespace hw::gl::shaders {

// The factor f is the share of the surface's own colour that is left. Linear fog from 10 to 50 at
// distance 20 gives (50 - 20) / 40 = 0.75; exponential fog of density 0.02 at distance 50 gives
// exp(-1), about 0.37. The lower bound of 1e-4 avoids dividing by zero when start and end are
// equal. Any mode other than 0, 1 and 2 takes the squared form. The fog colour is mixed in as it
// stands, so it must be in the same space as c.
#define HW_FOG_GLSL                                                            \
    "uniform int uFogMode;\n"                                                  \
    "uniform vec3 uFogColor;\n"                                                \
    "uniform vec3 uFogParams;\n" /* density, start, end */                     \
    "vec3 applyFog(vec3 c, float dist) {\n"                                    \
    "  if (uFogMode == 0) return c;\n"                                         \
    "  float f;\n"                                                             \
    "  if (uFogMode == 1) f = clamp((uFogParams.z - dist) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);\n" \
    "  else if (uFogMode == 2) f = exp(-uFogParams.x * dist);\n"               \
    "  else { float d = uFogParams.x * dist; f = exp(-d * d); }\n"             \
    "  return mix(uFogColor, c, f);\n"                                         \
    "}\n"

// Light is added up linear and turned into the picture's values near the end of each
// forward shader: a shoulder rolls everything above 0.8 smoothly toward white (a lamp's
// pool or a sunlit wall keeps its shading instead of clipping flat), then the sRGB curve.
// The encoding is done here rather than by an sRGB framebuffer: the scene's picture is a
// plain RGBA8 target the UI is drawn into afterwards untouched, and the web's GL has no
// switch for sRGB writes. `toLinear` reads back values already in that form (a camera's
// picture shown on a surface).
#define HW_DISPLAY_GLSL                                                        \
    "vec3 toDisplay(vec3 c) {\n"                                               \
    "  c = max(c, vec3(0.0));\n"                                               \
    "  c = min(c, vec3(0.8)) + 0.2 * (1.0 - exp(-5.0 * max(c - 0.8, vec3(0.0))));\n" \
    "  return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));\n" \
    "}\n"                                                                      \
    "vec3 toLinear(vec3 c) {\n"                                                \
    "  return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), c));\n" \
    "}\n"

// One body for both ways of drawing, so a mesh lands on the same pixels either way.
#define HW_MESH_VERTEX_BODY                                                    \
    "layout(location = 0) in vec3 aPos;\n"                                     \
    "layout(location = 1) in vec3 aNormal;\n"                                  \
    "layout(location = 2) in vec2 aUV;\n"                                      \
    "uniform mat4 uViewProj;\n"                                                \
    "uniform vec4 uTexST;\n"                                                   \
    "uniform mat4 uShadowMatrix;\n"                                            \
    "out vec3 vWorld;\n"                                                       \
    "out vec3 vNormal;\n"                                                      \
    "out vec2 vUV;\n"                                                          \
    "out vec4 vShadow;\n"                                                      \
    "void main() {\n"                                                          \
    "  vec4 w = MODEL * vec4(aPos, 1.0);\n"                                    \
    "  vWorld = w.xyz;\n"                                                      \
    "  vNormal = NORMAL_MAT * aNormal;\n"                                      \
    "  vUV = aUV * uTexST.xy + uTexST.zw;\n"                                   \
    "  vShadow = uShadowMatrix * w;\n"                                         \
    "  gl_Position = uViewProj * w;\n"                                         \
    "}\n"

// The version line has to come first in a shader, so it is written here and not in the shared
// body. MODEL and NORMAL_MAT are filled in by the GLSL preprocessor, here from one pair of
// uniforms per draw. The texture transform scales by xy and then shifts by zw: (0.5, 0.5) with (2,
// 2, 0.1, 0) becomes (1.1, 1). The normal leaves at whatever length the matrix gives it, and the
// fragment shader normalises it.
const char* const kMeshVertex =
    "#version 330 core\n"
    "uniform mat4 uModel;\n"
    "uniform mat3 uNormalMat;\n"
    "#define MODEL uModel\n"
    "#define NORMAL_MAT uNormalMat\n" HW_MESH_VERTEX_BODY;

// The matrices arrive as attributes, so one draw call can place many copies of a mesh. A matrix
// attribute takes one location per column, which is why a mat4 at 4 reaches to 7 and the mat3
// starts at 8. These numbers stay clear of 0 to 3, the mesh's own data, and of 11 and 12, the bone
// data.
const char* const kMeshInstancedVertex =
    "#version 330 core\n"
    "layout(location = 4) in mat4 aModel;\n"      // 4 to 7
    "layout(location = 8) in mat3 aNormalMat;\n"  // 8 to 10
    "#define MODEL aModel\n"
    "#define NORMAL_MAT aNormalMat\n" HW_MESH_VERTEX_BODY;

// Skinned: each vertex moves with up to four bones of the palette (bone world
// matrices times their bind poses), so the model matrix is the weighted sum.
#define HW_SKIN_GLSL                                                           \
    "#version 330 core\n"                                                     \
    "layout(location = 11) in vec4 aJoints;\n"                                \
    "layout(location = 12) in vec4 aWeights;\n"                               \
    "uniform mat4 uBones[32];\n"                                              \
    "mat4 skin() {\n"                                                         \
    "  return uBones[int(aJoints.x)] * aWeights.x + uBones[int(aJoints.y)] * aWeights.y +\n" \
    "         uBones[int(aJoints.z)] * aWeights.z + uBones[int(aJoints.w)] * aWeights.w;\n" \
    "}\n"                                                                     \
    "#define MODEL skin()\n"                                                  \
    "#define NORMAL_MAT mat3(skin())\n"

const char* const kMeshSkinnedVertex = HW_SKIN_GLSL HW_MESH_VERTEX_BODY;

#undef HW_SKIN_GLSL
#undef HW_MESH_VERTEX_BODY

// What only some materials or scenes use is compiled in by HW_EXTRAS (a camera's picture,
// unlit and moon shading, the rim glow, the cut-out test), HW_FOG and HW_ANISOTROPIC:
// a software rasteriser pays for a branch on every pixel, taken or not.
const char* const kMeshFragment = "#version 330 core\n" HW_FOG_GLSL HW_DISPLAY_GLSL R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vShadow;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform float uAnisotropy;    // most probes along a grazing look: 1 plain filtering
uniform int uTexEncoded;      // 1: the texture holds display values (a camera's picture)
uniform int uLit;             // 0 unlit, 1 lit, 2 lit by the sun's direction alone (a moon)
uniform vec3 uSunToward;
uniform vec4 uRim;            // rgb: a glow round the silhouette and over the surface; a: on
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // xyz: direction of travel (w 0) or position (w 1 point, 2 spot)
uniform vec4 uLightColor[8];  // rgb x intensity, a: range
uniform vec4 uLightSpot[8];   // xyz: spot direction, w: cos of the half angle
uniform vec3 uEmission;
uniform vec3 uSpecular;
uniform float uShininess;
uniform vec3 uCamPos;
uniform vec4 uOverlay;
uniform float uCutoff;
uniform int uShadowLight;     // index of the light the shadow map belongs to, -1 none
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
out vec4 frag;

float shadowAt(vec3 n, vec3 l) {
  vec3 p = vShadow.xyz / vShadow.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = max(0.0025 * (1.0 - dot(n, l)), 0.0008);
  // Four filtered taps half a texel apart: each compares a 2x2 block, so 4x4 in all.
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  float lit = 0.0;
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y)
      lit += texture(uShadowMap, vec3(p.xy + (vec2(x, y) - 0.5) * texel, p.z - bias));
  return mix(1.0, lit * 0.25, uShadowStrength);
}

// Anisotropic filtering done here rather than by the sampler, which on a software
// rasteriser filters every such pixel at about twice the cost whatever the amount:
// as many trilinear probes along the footprint's long axis as it is longer than wide
// (at most uAnisotropy), each from the level its short axis asks for.
vec4 texel(vec2 uv) {
  vec4 plain = texture(uTex, uv);
#ifndef HW_ANISOTROPIC
  return plain;
#else
  if (uAnisotropy <= 1.0) return plain;
  vec2 dx = dFdx(uv), dy = dFdy(uv);
  vec2 size = vec2(textureSize(uTex, 0));
  float lx = dot(dx * size, dx * size), ly = dot(dy * size, dy * size);
  float longest = max(lx, ly), shortest = max(min(lx, ly), 1e-20);
  float n = min(ceil(sqrt(longest / shortest) - 0.01), uAnisotropy);
  if (n <= 1.0) return plain;
  vec2 axis = lx > ly ? dx : dy;
  float lod = 0.5 * log2(max(longest, 1e-20)) - log2(n);
  vec4 sum = vec4(0.0);
  for (float i = 0.0; i < n; i += 1.0) sum += textureLod(uTex, uv + axis * ((i + 0.5) / n - 0.5), lod);
  return sum / n;
#endif
}

void main() {
  vec4 t = texel(vUV);
#ifdef HW_EXTRAS
  if (uTexEncoded == 1) t.rgb = toLinear(t.rgb);
#endif
  vec4 albedo = uColor * t;
#ifdef HW_EXTRAS
  if (albedo.a < uCutoff) discard;
#endif
  vec3 c = albedo.rgb;
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(uCamPos - vWorld);
#ifdef HW_EXTRAS
  if (uLit == 2) {
    // Full sunlight on the side facing the sun whatever its intensity: the phase shows at night.
    c = albedo.rgb * (uAmbient + vec3(max(dot(n, uSunToward), 0.0))) + uEmission;
  } else if (uLit == 1)
#endif
  {
    vec3 diffuse = uAmbient;
    vec3 spec = vec3(0.0);
    // The shadowed light is a sun: its map is read once here, not in every turn of the loop.
    float sunShadow = 1.0;
    if (uShadowLight >= 0) {
      vec3 l = -normalize(uLightPos[uShadowLight].xyz);
      if (max(dot(n, l), 0.0) > 0.0) sunShadow = shadowAt(n, l);
    }
    for (int i = 0; i < uLightCount; ++i) {
      vec3 l;
      float att = 1.0;
      if (uLightPos[i].w == 0.0) {
        l = -normalize(uLightPos[i].xyz);
      } else {
        vec3 d = uLightPos[i].xyz - vWorld;
        float dist = length(d);
        l = d / max(dist, 1e-4);
        float t = dist / max(uLightColor[i].a, 1e-4);
        att = clamp(1.0 - t * t, 0.0, 1.0);
        att = att * att / (1.0 + 4.0 * t * t);
        if (uLightPos[i].w == 2.0) {
          float cd = dot(-l, normalize(uLightSpot[i].xyz));
          float outer = uLightSpot[i].w;
          att *= smoothstep(outer, mix(outer, 1.0, 0.25), cd);
        }
      }
      float ndl = max(dot(n, l), 0.0);
      if (i == uShadowLight && ndl > 0.0) att *= sunShadow;
      diffuse += uLightColor[i].rgb * ndl * att;
      if (ndl > 0.0) {
        vec3 h = normalize(l + v);
        spec += uLightColor[i].rgb * pow(max(dot(n, h), 0.0), uShininess) * att;
      }
    }
    c = albedo.rgb * diffuse + spec * uSpecular + uEmission;
  }
#ifdef HW_EXTRAS
  if (uRim.a > 0.0) {
    // Over the lit surface, not instead of it: strongest at the silhouette.
    float edge = 1.0 - abs(dot(n, v));
    c += uRim.rgb * (0.06 + 0.9 * edge * edge * edge);
  }
#endif
  // The outline's tint and the fog blend in the picture's own values, as the scenes' fog was tuned.
  // A body in the sky (the moon) is beyond the fog, however near it was put.
  c = mix(toDisplay(c), uOverlay.rgb, uOverlay.a);
#ifdef HW_FOG
  if (uLit != 2) c = applyFog(c, length(vWorld - uCamPos));
#endif
  frag = vec4(c, albedo.a);
}
)";

// Writes no colour; the rasteriser still stores depth. Nothing is discarded, so a triangle fills
// its whole area whatever its texture's alpha says.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// Pushes vertices outward on screen along the smooth normal, by a width in pixels. Clip space
// spans 2 units across the viewport, so 4 pixels on a width of 800 are 2 * 4 / 800 = 0.01;
// multiplying by clip.w cancels the later perspective divide and keeps the width the same at every
// distance. The direction has w 0, so translation does not affect it. A normal pointing almost
// straight along the view has no usable screen direction, and its vertex stays put instead of
// normalising a zero vector.
const char* const kOutlineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec3 aSmooth;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec2 uViewport;
uniform float uWidth;   // pixels
void main() {
  vec4 clip = uViewProj * (uModel * vec4(aPos, 1.0));
  vec4 dir = uViewProj * vec4(normalize(uNormalMat * aSmooth), 0.0);
  vec2 d = dir.xy;
  if (dot(d, d) > 1e-10) clip.xy += normalize(d) * (2.0 * uWidth / uViewport) * clip.w;
  gl_Position = clip;
}
)";

// The colour is written as given, without toDisplay, so it has to be in display values already.
const char* const kFlatFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 frag;
void main() { frag = uColor; }
)";

// Needs no vertex buffer: drawing three vertices gives (-1,-1), (3,-1) and (-1,3), one triangle
// that covers the whole screen without a diagonal seam. Depth comes out as exactly 1, the far
// plane, so against a depth buffer cleared to 1 the test must accept equal values or the sky
// vanishes.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel becomes a view ray. The rotation turns texture, gradient and stars, but the sun is
// compared with the unturned ray and stays where its light comes from. In a panorama +Z reads u
// 0.5, +X reads 0.75 and straight up reads v 1; the tint is doubled, so 0.5 leaves the picture
// unchanged. The gradient is halfway to the top colour at height 0.25, since sqrt(0.25) is 0.5.
// Exposure is applied before the night is added, so it does not dim the stars. With uStars at 1
// about 4 in 100 cells hold one.
const char* const kSkyFragment = "#version 330 core\n" HW_DISPLAY_GLSL R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;   // of the view's rotation only
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uExposure;
uniform float uRotation;     // radians about +Y
uniform int uHasTex;
uniform sampler2D uTex;
uniform vec3 uTint;
uniform vec3 uSunDir;        // toward the sun
uniform vec3 uSunColor;
uniform float uSunSize;
uniform float uNight;        // 0 day, 1 the night sky at full
uniform vec3 uNightTop;
uniform vec3 uNightHorizon;
uniform float uStars;        // how many: 1 a clear country night
out vec4 frag;
const float PI = 3.14159265;

float hash(vec3 p) {
  p = fract(p * vec3(0.1031, 0.1030, 0.0973));
  p += dot(p, p.yxz + 33.33);
  return fract((p.x + p.y) * p.z);
}

// Stars fixed to the sky: one chance of a star in each cell of a cube round the eye, so
// they neither crowd at the zenith nor swim as the view turns.
float stars(vec3 d) {
  vec3 a = abs(d);
  float m = max(a.x, max(a.y, a.z));
  vec3 face;
  vec2 uv;
  if (m == a.x) { uv = d.yz / a.x; face = vec3(sign(d.x), 0.0, 0.0); }
  else if (m == a.y) { uv = d.xz / a.y; face = vec3(0.0, sign(d.y), 0.0); }
  else { uv = d.xy / a.z; face = vec3(0.0, 0.0, sign(d.z)); }
  vec2 g = uv * 50.0;
  vec2 cell = floor(g);
  vec3 key = vec3(cell, 0.0) + face * 1000.0;
  float h = hash(key);
  if (h > 0.04 * uStars) return 0.0;
  vec2 at = vec2(hash(key + 7.1), hash(key + 13.7)) * 0.7 + 0.15;
  float r = length(g - cell - at);
  float size = 0.05 + 0.08 * hash(key + 3.3);
  return smoothstep(size + 0.05, size * 0.3, r) * (0.25 + 0.75 * hash(key + 5.9));
}

void main() {
  vec4 p = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(p.xyz / p.w);
  vec3 worldDir = dir;
  float s = sin(-uRotation), c = cos(-uRotation);
  dir = vec3(c * dir.x + s * dir.z, dir.y, -s * dir.x + c * dir.z);
  vec3 col;
  if (uHasTex == 1) {
    float u = atan(dir.x, dir.z) / (2.0 * PI) + 0.5;
    float v = asin(clamp(dir.y, -1.0, 1.0)) / PI + 0.5;
    col = texture(uTex, vec2(u, v)).rgb * uTint * 2.0;
  } else {
    float y = dir.y;
    if (y >= 0.0) col = mix(uHorizon, uTop, pow(y, 0.5));
    else col = mix(uHorizon, uGround, clamp(pow(-y, 0.35), 0.0, 1.0));
    if (uSunSize > 0.0) {
      float d = dot(worldDir, normalize(uSunDir));
      float r = uSunSize * 0.5;
      col += uSunColor * smoothstep(cos(r * 1.6), cos(r), d);
    }
  }
  col *= max(uExposure, 0.0);
  if (uNight > 0.0) {
    float y = dir.y;
    vec3 night = y >= 0.0 ? mix(uNightHorizon, uNightTop, pow(y, 0.4)) : uNightHorizon * 0.5;
    float starlight = y > 0.0 ? stars(dir) * smoothstep(0.03, 0.3, y) : 0.0;
    col += uNight * (night + vec3(0.9, 0.93, 1.0) * starlight);
  }
  frag = vec4(toDisplay(col), 1.0);
}
)";

// Positions are already in world space, so there is no model matrix. Converting the colour here,
// before interpolation, makes a gradient across a quad blend in linear light; 0.5 in the scene's
// values becomes about 0.214.
const char* const kBillboardVertex = "#version 330 core\n" HW_DISPLAY_GLSL R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
out vec3 vWorld;
// The vertex colours are sRGB, as the scene gives them; light adds up linear.
void main() {
  vUV = aUV;
  vColor = vec4(toLinear(aColor.rgb), aColor.a);
  vWorld = aPos;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Pixels at or below 0.002 alpha, about half a step of an 8-bit channel (0.002 * 255 = 0.51), are
// dropped before blending. Conversion to display values comes before the fog, in the same order as
// for meshes, so a sprite and a wall at one distance fade alike. The colour is not multiplied by
// its alpha here, so the blend function has to do that.
const char* const kBillboardFragment = "#version 330 core\n" HW_FOG_GLSL HW_DISPLAY_GLSL R"(
in vec2 vUV;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTex;
uniform int uTexEncoded;   // 1: the texture holds display values (a camera's picture)
uniform vec3 uCamPos;
out vec4 frag;
void main() {
  vec4 t = texture(uTex, vUV);
  if (uTexEncoded == 1) t.rgb = toLinear(t.rgb);
  vec4 c = vColor * t;
  if (c.a <= 0.002) discard;
  frag = vec4(applyFog(toDisplay(c.rgb), length(vWorld - uCamPos)), c.a);
}
)";

// Positions are pixels counted from the lower left corner with y up: (400, 300) on an 800 x 600
// screen maps to (0, 0), the centre. uScreen must not be zero on either axis. Colours pass through
// unconverted, because the UI is drawn in display values.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uAlphaOnly;   // glyphs: the texture's red channel is coverage
out vec4 frag;
void main() {
  vec4 t = texture(uTex, vUV);
  frag = uAlphaOnly == 1 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

// One triangle over the whole target; each pixel reads the texel at its own centre.
const char* const kPresentVertex = R"(#version 330 core
out vec2 vUV;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vUV = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Alpha is forced to 1, so whatever blending left in the source's alpha does not reach the target.
// The colours are copied without a curve, since they already hold display values.
const char* const kPresentFragment = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uTex;
out vec4 frag;
void main() { frag = vec4(texture(uTex, vUV).rgb, 1.0); }
)";

#undef HW_FOG_GLSL
#undef HW_DISPLAY_GLSL

}  // namespace hw::gl::shaders
