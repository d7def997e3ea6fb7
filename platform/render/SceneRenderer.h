#pragma once
// The window's drawing: a runtime module that, in each frame's draw step, renders the main
// camera's view of the scene (sky, lit and shadowed meshes, see-through surfaces, the canvases
// standing in the scene, particles, outlines, debug lines) and then the HUD, into the current GL
// context. Made by the window once its context exists; headless runs never make one.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/runtime/Runtime.h"

namespace cs {

struct RenderStats {
  int drawCalls = 0;
  int visibleRenderers = 0;
  int culledRenderers = 0;
  int shadowCasters = 0;
  int instancedBatches = 0;
  int hudQuads = 0;
  int worldCanvases = 0;  // cards standing in the scene, drawn
  int culledWorldCanvases = 0;
  int worldCanvasQuads = 0;
  int particles = 0;
};

struct RendererOptions {
  int shadowMapSize = 1024;
  // Where the HUD's font is looked for, first match wins.
  std::vector<std::filesystem::path> fontFolders = {FontSet::kSystemFolder};
};

class SceneRenderer : public RuntimeModule {
 public:
  // Null with a message when the shaders cannot be built or the HUD font cannot be read.
  static std::unique_ptr<SceneRenderer> Create(Runtime& runtime, const RendererOptions& options,
                                               std::string* error);
  ~SceneRenderer() override;

  void OnRender() override;
  // Draws the scene as it stands now (the window's screenshot draws the frame again with this).
  void Render();
  const RenderStats& stats() const { return stats_; }

 private:
  explicit SceneRenderer(Runtime& runtime);
  struct Impl;
  std::unique_ptr<Impl> impl_;
  Runtime& runtime_;
  RenderStats stats_;
};

}  // namespace cs
