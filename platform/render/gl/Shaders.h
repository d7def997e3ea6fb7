/*
 * Holds the shader text the render passes hand to GlProgram::Build, which puts the version line in
 * front, so no piece carries its own. Mesh programs are glued together in order: the shared
 * instance inputs, then the ripple functions where a vertex stage calls them, then the stage
 * itself, as ShadowPass does. The sky, particle, line, HUD and card programs declare their own
 * inputs instead. Each vertex stage hands its outputs to the matching fragment stage by name, and
 * uniforms are looked up by name too, so a rename has to be made on both sides.
 */
#pragma once
// GLSL 3.30 sources of the renderer's programs. Instanced attributes (locations 5-13) follow
// DrawInstance: model matrix, normal matrix, colour, emission (w: receives shadows).
namespace cs::gl {

// Must come before any vertex source that reads these names. A mat4 takes four locations, so
// iModel fills 5 to 8 and the normal matrix starts at 9; its three vectors are used as columns.
inline constexpr const char* kInstanceInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec3 aSmoothNormal;
layout(location = 5) in mat4 iModel;
layout(location = 9) in vec3 iNormal0;
layout(location = 10) in vec3 iNormal1;
layout(location = 11) in vec3 iNormal2;
layout(location = 12) in vec4 iColor;
layout(location = 13) in vec4 iEmission;
)";

// A material's ripple (amplitude, frequency, phase; amplitude 0 for none) lifts each vertex
// along the mesh's own x; the normal is tilted by the wave's slope there.
inline constexpr const char* kRipple = R"(
uniform vec3 uRipple;
vec3 Rippled(vec3 p) {
  if (uRipple.x == 0.0) return p;
  return vec3(p.x, p.y + uRipple.x * sin((uRipple.z + p.x) * uRipple.y), p.z);
}
vec3 RippledNormal(vec3 p, vec3 n) {
  if (uRipple.x == 0.0) return n;
  float slope = uRipple.x * uRipple.y * cos((uRipple.z + p.x) * uRipple.y);
  return normalize(vec3(n.x - slope * n.y, n.y, n.z));
}
)";

// Needs the instance inputs and the ripple functions in front. The position is built with the same
// products in the same order as in kDepthVertex, and both are marked invariant, so equal inputs
// give identical depth; regrouping the matrices in one of them would break that match.
inline constexpr const char* kLitVertex = R"(
uniform mat4 uViewProj;
uniform mat4 uView;
uniform mat4 uLightViewProj;
uniform vec4 uTexST;  // the texture's scale (xy) and offset (zw)
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vEmission;
out vec4 vLightPos;
out float vEyeDistance;
out vec3 vWorld;
invariant gl_Position;
void main() {
  vec4 world = iModel * vec4(Rippled(aPosition), 1.0);
  vWorld = world.xyz;
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * RippledNormal(aPosition, aNormal);
  vUv = aUv * uTexST.xy + uTexST.zw;
  vColor = aColor * iColor;
  vEmission = iEmission;
  vLightPos = uLightViewProj * world;
  vEyeDistance = length((uView * world).xyz);
  gl_Position = uViewProj * world;
}
)";

// Shadow lookups count as lit outside the light's map. The depth offset grows from 0.0008 facing
// the light to 0.0033 at grazing angles, where self-shadowing is worst. Room light is full inside
// a box and fades to nothing at distance w past its faces; w must be above zero for smoothstep to
// be defined, and uRoomCount at most 4. Linear fog from 10 to 50 leaves half the colour at
// distance 30. Fog comes after emission, so glowing surfaces fade too.
inline constexpr const char* kLitFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vEmission;
in vec4 vLightPos;
in float vEyeDistance;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform bool uTextured;
uniform sampler2DShadow uShadowMap;
uniform bool uShadows;
uniform bool uSoftShadows;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFogMode;  // 0 none, 1 linear, 2 exp, 3 exp2
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // density, start, end
// Room lights: boxes lit from above (colour times intensity; w: the fade past the faces).
uniform int uRoomCount;
uniform vec3 uRoomMin[4];
uniform vec3 uRoomMax[4];
uniform vec4 uRoomColor[4];
out vec4 fragColor;
vec3 RoomLight(vec3 n) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < uRoomCount; ++i) {
    vec3 outside = max(uRoomMin[i] - vWorld, vWorld - uRoomMax[i]);
    float beyond = max(outside.x, max(outside.y, outside.z));
    float inside = 1.0 - smoothstep(0.0, uRoomColor[i].w, beyond);
    // Lamps hang above: floors and tops take the most, walls less, the ceiling a little.
    sum += uRoomColor[i].rgb * inside * (0.68 + 0.32 * n.y);
  }
  return sum;
}

float Lit(vec3 n) {
  if (!uShadows || vEmission.w < 0.5) return 1.0;
  vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float slope = clamp(1.0 - dot(n, uToLight), 0.0, 1.0);
  float ref = p.z - 0.0008 - 0.0025 * slope;
  float sum;
  if (uSoftShadows) {
    sum = texture(uShadowMap, vec3(p.xy + vec2(-0.6, -0.6) * uShadowTexel, ref));
    sum += texture(uShadowMap, vec3(p.xy + vec2(0.6, -0.6) * uShadowTexel, ref));
    sum += texture(uShadowMap, vec3(p.xy + vec2(-0.6, 0.6) * uShadowTexel, ref));
    sum += texture(uShadowMap, vec3(p.xy + vec2(0.6, 0.6) * uShadowTexel, ref));
    sum *= 0.25;
  } else {
    sum = texture(uShadowMap, vec3(p.xy, ref));
  }
  return mix(1.0, sum, uShadowStrength);
}

void main() {
  vec4 albedo = vColor;
  if (uTextured) albedo *= texture(uTexture, vUv);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float diffuse = max(dot(n, uToLight), 0.0);
  float shade = diffuse > 0.0 ? Lit(n) : 1.0;
  // Ambient is a little stronger on faces that look up, so box sides stay readable.
  vec3 ambient = uAmbient * (0.85 + 0.15 * n.y);
  vec3 color = albedo.rgb * (ambient + uLightColor * diffuse * shade + RoomLight(n)) + vEmission.rgb;
  if (uFogMode != 0) {
    float f;
    if (uFogMode == 1) f = clamp((uFogParams.z - vEyeDistance) / max(uFogParams.z - uFogParams.y, 1e-3), 0.0, 1.0);
    else if (uFogMode == 2) f = exp(-uFogParams.x * vEyeDistance);
    else f = exp(-pow(uFogParams.x * vEyeDistance, 2.0));
    color = mix(uFogColor, color, f);
  }
  fragColor = vec4(color, albedo.a);
}
)";

// Applies the same ripple as the lit stage, so a waving surface casts a waving shadow. For the
// shadow map, uViewProj is the light's matrix, not the camera's.
inline constexpr const char* kDepthVertex = R"(
uniform mat4 uViewProj;
invariant gl_Position;
void main() {
  gl_Position = uViewProj * (iModel * vec4(Rippled(aPosition), 1.0));
}
)";

// Depth is written without any output here. No texture is read, so a caster throws the shadow of
// its whole geometry, whatever its alpha.
inline constexpr const char* kDepthFragment = R"(
void main() {}
)";

inline constexpr const char* kOutlineVertex = R"(
uniform mat4 uViewProj;
uniform vec2 uViewport;
uniform float uWidth;  // pixels; 0 for the mask pass
invariant gl_Position;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vec4 clip = uViewProj * world;
  if (uWidth > 0.0) {
    vec3 n = mat3(iNormal0, iNormal1, iNormal2) * aSmoothNormal;
    vec4 clipN = uViewProj * vec4(n, 0.0);
    vec2 dir = clipN.xy;
    float len = length(dir);
    if (len > 1e-5) clip.xy += dir / len * uWidth * 2.0 / uViewport * clip.w;
  }
  gl_Position = clip;
}
)";

inline constexpr const char* kOutlineFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// Writing w into z puts the sky at depth 1 exactly, the far plane, so it passes against a cleared
// buffer only with a less-or-equal depth test. The matrix must leave out the eye's translation to
// keep the cube centred on the viewer.
inline constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewRotationProj;
out vec3 vDirection;
void main() {
  vDirection = aPosition;
  vec4 p = uViewRotationProj * vec4(aPosition, 1.0);
  gl_Position = p.xyww;
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vDirection;
uniform samplerCube uSky;
uniform vec4 uTint;
uniform float uExposure;
out vec4 fragColor;
void main() {
  fragColor = vec4(texture(uSky, normalize(vDirection)).rgb * uTint.rgb * uExposure, 1.0);
}
)";

// Corners arrive in world space, so they must already be turned towards the camera on the CPU.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Distance runs from 0 at the quad's centre to 1 at its edge middles: solid up to 0.55, then
// fading out. The corners, at about 1.41, are discarded.
inline constexpr const char* kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float d = length(vUv * 2.0 - 1.0);
  float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, d));
  if (a <= 0.003) discard;
  fragColor = vec4(vColor.rgb, a);
}
)";

// Colour sits at location 2, with 1 left unused; the vertex array has to match.
inline constexpr const char* kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kLineFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Maps pixels to clip space: on a 1920-pixel width, x = 480 becomes -0.5. Both origins are
// lower-left, so y needs no flip.
inline constexpr const char* kHudVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aGlyph;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vGlyph;
void main() {
  vUv = aUv;
  vColor = aColor;
  vGlyph = aGlyph;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// All corners of a triangle must carry the same glyph flag, or it would switch images partway
// across. Sampling inside the branch relies on HudPass reading only the atlas's full image, as mip
// selection is undefined there.
inline constexpr const char* kHudFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vGlyph;
uniform sampler2D uAtlas;
uniform sampler2D uGlyphs;
out vec4 fragColor;
void main() {
  if (vGlyph > 0.5) fragColor = vec4(vColor.rgb, vColor.a * texture(uGlyphs, vUv).r);
  else fragColor = texture(uAtlas, vUv) * vColor;
}
)";

// Cards standing in the scene: unlit, like the HUD. Both images are sampled before choosing, so
// the atlas's mip level comes from the card's true size on screen. The depth-only step keeps just
// the solid part of a card, so what is drawn later passes behind it, not through it.
inline constexpr const char* kWorldCanvasVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aGlyph;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out float vGlyph;
void main() {
  vUv = aUv;
  vColor = aColor;
  vGlyph = aGlyph;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// One of the two samples is meaningless for a given pixel and is dropped. The cut uses the final
// alpha: a label at 0.8 with coverage 0.5 gives 0.4, so it blends in the colour step but leaves no
// depth.
inline constexpr const char* kWorldCanvasFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vGlyph;
uniform sampler2D uAtlas;
uniform sampler2D uGlyphs;
uniform int uDepthOnly;
out vec4 fragColor;
void main() {
  vec4 sprite = texture(uAtlas, vUv) * vColor;
  float coverage = texture(uGlyphs, vUv).r;
  vec4 c = vGlyph > 0.5 ? vec4(vColor.rgb, vColor.a * coverage) : sprite;
  if (uDepthOnly == 1 && c.a < 0.5) discard;
  fragColor = c;
}
)";

}  // namespace cs::gl
