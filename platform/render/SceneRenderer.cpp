/*
 * Draws a frame into the default framebuffer: the main camera's scene, then the HUD on top. Render
 * groups the scene's renderers into batches, puts their instances into one GPU buffer, and then
 * runs the passes in a fixed order: shadow map, depth, lit opaque, sky, see-through, cards,
 * particles, outlines, lines. The passes share GL state and one FrameView, which carries the
 * matrices and adds up draw calls, so a change of depth, blend or winding state reaches whatever
 * draws next. Create has to succeed first, because Render uses the programs, fonts and batchers
 * made there.
 */
#include "platform/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include "platform/log/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/DrawList.h"
#include "platform/render/Font.h"
#include "platform/render/Frustum.h"
#include "platform/render/GlyphCache.h"
#include "platform/render/HudBatch.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ShadowFit.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/WorldCanvasBatch.h"
#include "platform/render/gl/FrameView.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GpuCache.h"
#include "platform/render/gl/HudPass.h"
#include "platform/render/gl/LinePass.h"
#include "platform/render/gl/OutlinePass.h"
#include "platform/render/gl/ParticlePass.h"
#include "platform/render/gl/Shaders.h"
#include "platform/render/gl/ShadowPass.h"
#include "platform/render/gl/SkyPass.h"
#include "platform/render/gl/WorldCanvasPass.h"
#include "platform/runtime/Screen.h"

namespace cs {

struct SceneRenderer::Impl {
  // Takes over the buffer made by the caller: the GPU cache needs its name at construction, and
  // the destructor here deletes it. A GL context must be current for both.
  explicit Impl(GLuint instances) : instanceBuffer(instances), cache(instances) {
    glGenTextures(1, &atlas.id);
  }
  ~Impl() {
    glDeleteTextures(1, &atlas.id);
    glDeleteBuffers(1, &instanceBuffer);
  }
  // The sprite atlas's one GPU copy, for the cards and the HUD alike.
  void RefreshAtlas() {
    // Reading the pixels paints sprites that are still waiting, so Render calls this only when the
    // cards or the HUD have vertices to draw.
    const SpriteAtlas& a = SpriteAtlas::Shared();
    atlas.Refresh(a.width(), a.height(), a.revision(), a.pixels().data(), false,
                  gl::WorldCanvasPass::kAtlasMipLevels);
  }

  GLuint instanceBuffer;
  gl::GpuCache cache;
  gl::PixelTexture atlas;
  gl::GlProgram lit;
  gl::GlProgram depth;
  gl::ShadowPass shadow;
  gl::SkyPass sky;
  gl::ParticlePass particles;
  gl::OutlinePass outline;
  gl::LinePass lines;
  gl::HudPass hud;
  gl::WorldCanvasPass cards;
  // The order of these members matters: the glyph caches are built on the fonts and the batchers
  // on the caches. Members are destroyed in reverse, so each user goes before what it uses.
  std::unique_ptr<FontSet> fonts;
  std::unique_ptr<GlyphCache> glyphs;
  std::unique_ptr<HudBatcher> batcher;
  HudGeometry hudGeometry;
  // The cards in the scene rasterise their letters at the sizes they cover on screen, which
  // change as the player walks: a cache of their own leaves the HUD's glyphs alone.
  std::unique_ptr<GlyphCache> cardGlyphs;
  std::unique_ptr<WorldCanvasBatcher> cardBatcher;
  WorldCanvasGeometry cardGeometry;
  gl::InstanceArena arena;
  // A copy of the debug lines, kept after OnRender empties the shared list, so that another
  // Render() shows the same lines.
  std::vector<DebugDraw::Line> lastLines;
  int framesSincePurge = 0;
  int glErrorsReported = 0;
};

SceneRenderer::SceneRenderer(Runtime& runtime) : runtime_(runtime) {}
// Defined here because unique_ptr can delete Impl only where the type is complete.
SceneRenderer::~SceneRenderer() = default;

std::unique_ptr<SceneRenderer> SceneRenderer::Create(Runtime& runtime, const RendererOptions& o,
                                                     std::string* error) {
  std::unique_ptr<SceneRenderer> r(new SceneRenderer(runtime));
  GLuint instances = 0;
  glGenBuffers(1, &instances);
  r->impl_ = std::make_unique<Impl>(instances);
  Impl& m = *r->impl_;
  std::string fontError;
  m.fonts = FontSet::LoadFromFolders(o.fontFolders, &fontError);
  if (!m.fonts) {
    if (error) *error = fontError;
    return nullptr;
  }
  m.glyphs = std::make_unique<GlyphCache>(*m.fonts);
  m.batcher = std::make_unique<HudBatcher>(SpriteAtlas::Shared(), m.glyphs.get());
  m.cardGlyphs = std::make_unique<GlyphCache>(*m.fonts);
  m.cardBatcher = std::make_unique<WorldCanvasBatcher>(SpriteAtlas::Shared(), m.cardGlyphs.get());
  // Both vertex shaders begin with the same instance inputs and ripple code. They must place a
  // vertex at exactly the same depth, since the lit draw is tested against what the depth program
  // wrote. The chain stops at the first failure, and the half-built renderer is destroyed on
  // return.
  if (!m.lit.Build("lit", std::string(gl::kInstanceInputs) + gl::kRipple + gl::kLitVertex,
                   gl::kLitFragment, error) ||
      !m.depth.Build("depth", std::string(gl::kInstanceInputs) + gl::kRipple + gl::kDepthVertex,
                     gl::kDepthFragment, error) ||
      !m.shadow.Init(o.shadowMapSize, error) || !m.sky.Init(error) || !m.particles.Init(error) ||
      !m.outline.Init(error) || !m.lines.Init(error) || !m.hud.Init(error) || !m.cards.Init(error))
    return nullptr;
  return r;
}

void SceneRenderer::OnRender() {
  DebugLineList& debug = runtime_.renderLists().debugLines;
  impl_->lastLines = debug.lines();
  debug.Clear();
  Render();
  // Purges on every 300th frame, about five seconds at 60 frames a second, and only after Render
  // has finished with its pointers into the cache.
  if (++impl_->framesSincePurge >= 300) {
    impl_->framesSincePurge = 0;
    impl_->cache.Purge();
  }
}

namespace {

// Asks about the object's active state only; the component's own enabled flag is not looked at.
bool OnStage(const Component& c) {
  return c.gameObject().activeInHierarchy();
}

// The room lights on stage, as boxes and colours for the lit shader.
void SetRoomLights(gl::GlProgram& lit, const std::vector<Light*>& lights) {
  // The arrays start at zero and are uploaded at full length, so slots beyond the count hold no
  // room from an earlier frame.
  float lo[Light::kMaxRoomLights * 3] = {}, hi[Light::kMaxRoomLights * 3] = {},
                                   colour[Light::kMaxRoomLights * 4] = {};
  int n = 0;
  for (Light* l : lights) {
    // Lights past the limit are dropped in list order, not by distance or brightness. Lights
    // skipped by the next test use no slot.
    if (n == Light::kMaxRoomLights) break;
    if (l->type != LightType::Room || l->intensity <= 0 || !OnStage(*l)) continue;
    // Half the size goes to either side: a room 6 metres wide centred at x = 10 spans 7 to 13. The
    // object's rotation is ignored, so the boxes stay aligned to the world axes.
    Vector3 c = l->transform().position(), h = l->roomSize * 0.5f;
    for (int k = 0; k < 3; ++k) {
      lo[n * 3 + k] = (&c.x)[k] - (&h.x)[k];
      hi[n * 3 + k] = (&c.x)[k] + (&h.x)[k];
    }
    colour[n * 4] = l->color.r * l->intensity;
    colour[n * 4 + 1] = l->color.g * l->intensity;
    colour[n * 4 + 2] = l->color.b * l->intensity;
    colour[n * 4 + 3] = std::max(l->roomFade, 0.01f);
    ++n;
  }
  glUniform1i(lit.Uniform("uRoomCount"), n);
  glUniform3fv(lit.Uniform("uRoomMin"), Light::kMaxRoomLights, lo);
  glUniform3fv(lit.Uniform("uRoomMax"), Light::kMaxRoomLights, hi);
  glUniform4fv(lit.Uniform("uRoomColor"), Light::kMaxRoomLights, colour);
}

// A batch with its GPU mesh and the place of its first instance in the arena. The pointers are
// borrowed, so the BatchSet must outlive it and the cached mesh must stay where it is until the
// frame is drawn.
struct Placed {
  const DrawBatch* batch;
  const gl::GpuMesh* mesh;
  size_t offset;
};

}  // namespace

void SceneRenderer::Render() {
  Impl& m = *impl_;
  gl::FrameView f;
  f.width = Screen::width();
  f.height = Screen::height();
  stats_ = {};
  m.arena.Clear();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, f.width, f.height);
  // glClear obeys the write masks, so depth and stencil writing must be on before the buffers are
  // cleared.
  glDepthMask(GL_TRUE);
  glStencilMask(0xff);

  // The camera is looked up only while this renderer's runtime is the current one. Without a
  // camera the window is cleared to a dark colour and the HUD still draws.
  Camera* cam = Runtime::CurrentOrNull() == &runtime_ ? Camera::main() : nullptr;
  if (!cam) {
    glClearColor(0.08f, 0.08f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  } else {
    Transform& ct = cam->transform();
    f.view = cam->viewMatrix();
    f.projection = cam->projectionMatrix();
    f.viewProjection = f.projection * f.view;
    f.eye = ct.position();
    f.right = ct.right();
    f.up = ct.up();
    f.forward = ct.forward();

    std::vector<RenderItem> items = GatherRenderItems(runtime_);
    BatchSet view = BuildBatches(items, Frustum::FromMatrix(f.viewProjection), f.eye,
                                 cam->cullingMask, BatchPurpose::Camera);
    stats_.visibleRenderers = view.visible;
    stats_.culledRenderers = view.culled;

    Light* sun = Light::SunOf(runtime_.renderLists().lights.items());
    // If the chosen sun is on an inactive object, the frame has no sun; no other light is tried in
    // its place.
    if (sun && !OnStage(*sun)) sun = nullptr;
    bool shadows =
        sun && sun->shadows != LightShadows::None && sun->intensity > 0 && sun->shadowStrength > 0;
    const RenderSettings& rs = RenderSettings::Get();
    ShadowView sv;
    BatchSet casters;
    if (shadows) {
      CameraShape shape{f.eye, ct.rotation(), cam->fieldOfView, cam->aspect(), cam->nearClipPlane};
      sv = FitShadow(shape, sun->transform().rotation(), rs.shadowDistance, m.shadow.size());
      // The mask -1 has all bits set, so layers hidden from the camera still cast shadows. Culling
      // uses the light's box, because something outside the camera's view can throw a shadow into
      // it.
      casters = BuildBatches(items, Frustum::FromMatrix(sv.viewProjection), f.eye, -1,
                             BatchPurpose::ShadowCasters);
      stats_.shadowCasters = casters.visible;
    }

    // Every instance of the frame goes into one buffer before anything draws.
    auto place = [&](const std::vector<DrawBatch>& batches, std::vector<Placed>& out) {
      for (const DrawBatch& b : batches)
        out.push_back({&b, &m.cache.MeshFor(b.mesh), m.arena.Add(b.instances)});
    };
    std::vector<Placed> opaque, seeThrough, casting;
    place(view.opaque, opaque);
    place(view.transparent, seeThrough);
    if (shadows) place(casters.opaque, casting);
    // Outlined meshes get arena instances of their own, so they are drawn even where culling left
    // them out of the camera's batches.
    std::vector<gl::OutlinePass::Item> outlined;
    for (const Outline* o : runtime_.renderLists().outlines.items()) {
      if (!OnStage(*o)) continue;
      for (MeshRenderer* r : o->gameObject().GetComponentsInChildren<MeshRenderer>()) {
        MeshRef mesh = r->enabled() ? r->mesh() : nullptr;
        if (!mesh || mesh->indices().empty()) continue;
        DrawInstance inst = MakeInstance(r->transform().localToWorldMatrix(), o->outlineColor,
                                         Color::black(), false);
        outlined.push_back(
            {&m.cache.MeshFor(mesh), m.arena.Add({inst}), o->outlineColor, o->outlineWidth});
      }
    }
    // All instances must be in the arena by now; one added later would not reach the GPU this
    // frame. Fresh storage also spares the driver from waiting for draws that still read the old
    // contents.
    glBindBuffer(GL_ARRAY_BUFFER, m.instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(m.arena.data().size() * sizeof(DrawInstance)),
                 m.arena.data().data(), GL_STREAM_DRAW);

    if (shadows) {
      std::vector<gl::ShadowPass::Batch> sb;
      for (const Placed& p : casting)
        sb.push_back(
            {p.mesh, p.offset, static_cast<GLsizei>(p.batch->instances.size()), p.batch->ripple});
      m.shadow.Draw(sb, sv.viewProjection, m.cache, f);
      // The shadow map has its own size, so the window's viewport is set again before the scene
      // draws.
      glViewport(0, 0, f.width, f.height);
    }

    Color bg = cam->backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    gl::GlProgram& lit = m.lit;
    lit.Use();
    glUniformMatrix4fv(lit.Uniform("uViewProj"), 1, GL_FALSE, f.viewProjection.data());
    glUniformMatrix4fv(lit.Uniform("uView"), 1, GL_FALSE, f.view.data());
    glUniformMatrix4fv(lit.Uniform("uLightViewProj"), 1, GL_FALSE, sv.viewProjection.data());
    // Forward is the way the light travels, so the direction towards it is the opposite. Without a
    // sun the colour is black, and the upward direction adds no light.
    Vector3 toLight = sun ? -(sun->transform().forward()) : Vector3::up();
    Color lc = sun ? sun->color : Color::black();
    float li = sun ? std::max(sun->intensity, 0.f) : 0.f;
    glUniform3f(lit.Uniform("uToLight"), toLight.x, toLight.y, toLight.z);
    glUniform3f(lit.Uniform("uLightColor"), lc.r * li, lc.g * li, lc.b * li);
    float ai = std::max(rs.ambientIntensity, 0.f);
    glUniform3f(lit.Uniform("uAmbient"), rs.ambientLight.r * ai, rs.ambientLight.g * ai,
                rs.ambientLight.b * ai);
    glUniform1i(lit.Uniform("uShadows"), shadows ? 1 : 0);
    glUniform1i(lit.Uniform("uSoftShadows"), sun && sun->shadows == LightShadows::Soft ? 1 : 0);
    glUniform1f(lit.Uniform("uShadowStrength"),
                sun ? std::clamp(sun->shadowStrength, 0.f, 1.f) : 0.f);
    float texel = 1.f / static_cast<float>(m.shadow.size());
    glUniform2f(lit.Uniform("uShadowTexel"), texel, texel);
    // These numbers must agree with the lit shader: 0 is no fog, 1 linear, 2 exponential, 3
    // exponential squared.
    int fogMode = !rs.fog                              ? 0
                  : rs.fogMode == FogMode::Linear      ? 1
                  : rs.fogMode == FogMode::Exponential ? 2
                                                       : 3;
    glUniform1i(lit.Uniform("uFogMode"), fogMode);
    glUniform3f(lit.Uniform("uFogColor"), rs.fogColor.r, rs.fogColor.g, rs.fogColor.b);
    glUniform3f(lit.Uniform("uFogParams"), rs.fogDensity, rs.fogStartDistance, rs.fogEndDistance);
    SetRoomLights(lit, runtime_.renderLists().lights.items());
    // Unit 0 is for the batch's own texture and unit 1 for the shadow map. Unit 0 is made active
    // again last because drawBatches binds to whichever unit is active.
    glUniform1i(lit.Uniform("uTexture"), 0);
    glUniform1i(lit.Uniform("uShadowMap"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m.shadow.depthTexture());
    glActiveTexture(GL_TEXTURE0);

    auto drawBatches = [&](const std::vector<Placed>& batches) {
      for (const Placed& p : batches) {
        // Our meshes wind clockwise seen from outside; a mirroring matrix turns that round.
        glFrontFace(p.batch->mirrored ? GL_CCW : GL_CW);
        bool textured = p.batch->texture != nullptr;
        glUniform1i(lit.Uniform("uTextured"), textured ? 1 : 0);
        const DrawBatch& b = *p.batch;
        glUniform4f(lit.Uniform("uTexST"), b.textureScale.x, b.textureScale.y, b.textureOffset.x,
                    b.textureOffset.y);
        glUniform3f(lit.Uniform("uRipple"), b.ripple.amplitude, b.ripple.frequency, b.ripple.phase);
        if (textured) glBindTexture(GL_TEXTURE_2D, m.cache.TextureFor(p.batch->texture));
        m.cache.BindInstances(*p.mesh, p.offset);
        glDrawElementsInstanced(GL_TRIANGLES, p.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(p.batch->instances.size()));
        ++f.drawCalls;
      }
      glFrontFace(GL_CW);
    };
    // Depth first: the software rasteriser then shades each visible pixel once, not once for
    // every surface drawn over it.
    m.depth.Use();
    glUniformMatrix4fv(m.depth.Uniform("uViewProj"), 1, GL_FALSE, f.viewProjection.data());
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (const Placed& p : opaque) {
      glFrontFace(p.batch->mirrored ? GL_CCW : GL_CW);
      const Material::Ripple& r = p.batch->ripple;
      // The ripple must equal the one in the lit draw, or a waving surface would be compared with
      // depths from another shape.
      glUniform3f(m.depth.Uniform("uRipple"), r.amplitude, r.frequency, r.phase);
      m.cache.BindInstances(*p.mesh, p.offset);
      glDrawElementsInstanced(GL_TRIANGLES, p.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(p.batch->instances.size()));
      ++f.drawCalls;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The lit draw meets the depths its own surfaces have just written. GL_LESS would reject those
    // equal values and leave the opaque meshes black, so equal has to pass; depth is already
    // settled, so writing it is off.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    lit.Use();
    drawBatches(opaque);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    // Counts an opaque batch once, while drawCalls counts it twice: 10 batches add 20 draws, 10
    // for depth and 10 lit.
    stats_.instancedBatches = static_cast<int>(opaque.size());

    // The sky follows the opaque meshes, whose depths are already in place, and precedes the
    // see-through surfaces, which must blend over it.
    if (rs.skybox) m.sky.Draw(*rs.skybox, m.cache, f);

    if (!seeThrough.empty()) {
      lit.Use();
      glEnable(GL_BLEND);
      // Alpha has its own factors so that the window stays opaque: a surface of alpha 0.5 over 1
      // gives 0.5 + 1 x 0.5 = 1, where the colour factors would give 0.75.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // See-through surfaces are still hidden by opaque ones, but without depth writes they do not
      // cut each other out.
      glDepthMask(GL_FALSE);
      drawBatches(seeThrough);
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
    }
    // The fourth value is how many pixels one metre covers at a distance of one metre. With a
    // perspective view of 60 degrees and 1080 rows it is 1.732 x 540, about 935.
    WorldCanvasView cardView{f.viewProjection, f.eye, f.forward,
                             f.projection.m[1][1] * static_cast<float>(f.height) / 2,
                             cam->cullingMask};
    m.cardBatcher->Build(runtime_, cardView, m.cardGeometry);
    if (!m.cardGeometry.vertices.empty()) m.RefreshAtlas();
    m.cards.Draw(m.cardGeometry, m.atlas, m.cardGlyphs.get(), f);
    stats_.worldCanvases = m.cardGeometry.canvases;
    stats_.culledWorldCanvases = m.cardGeometry.culled;
    stats_.worldCanvasQuads = m.cardGeometry.quads;
    stats_.particles = m.particles.Draw(runtime_, f);
    m.outline.Draw(outlined, m.cache, f);
    m.lines.Draw(m.lastLines, f);
    glBindVertexArray(0);
  }

  m.batcher->Build(runtime_, m.hudGeometry);
  stats_.hudQuads = m.hudGeometry.quads;
  if (!m.hudGeometry.vertices.empty()) m.RefreshAtlas();
  m.hud.Draw(m.hudGeometry, m.atlas, m.glyphs.get(), f);
  glBindVertexArray(0);
  stats_.drawCalls = f.drawCalls;

  // The error flag is read once a frame, and at most five reports are logged per renderer, so a
  // lasting error cannot flood the log.
  if (GLenum e = glGetError(); e != GL_NO_ERROR && m.glErrorsReported < 5) {
    ++m.glErrorsReported;
    Debug::LogErrorf("OpenGL reported error 0x{:x} while drawing a frame",
                     static_cast<unsigned>(e));
  }
}

}  // namespace cs
