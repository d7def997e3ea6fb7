#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context. It turns SDL events into
// InputState, HUD pointer events and application notices, draws through the renderer module and
// presents frames. Opening it also starts the sound output (silent when there is no device).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/render/Font.h"

namespace cs {

class Runtime;
class SceneRenderer;
class InputEvents;

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  std::string title = "Corner Shop";
  // Shadow-map size in texels (the renderer's main quality knob).
  int shadowMapSize = 1024;
  // Where the HUD's font is looked for, first match wins (the system's font folder by default).
  std::vector<std::filesystem::path> fontFolders = {FontSet::kSystemFolder};
};

// Why a window could not open, so the start can name the fix.
enum class WindowFailure { none, noDisplay, noOpenGl, noFont, other };

class Window {
 public:
  // Null with a message in *error when there is no display, no usable GL or no HUD font; *failure
  // says which.
  static std::unique_ptr<Window> Open(const WindowOptions& options, Runtime& runtime,
                                      std::string* error, WindowFailure* failure = nullptr);
  virtual ~Window() = default;
  // Reads pending events into the input state. False once the player closed the window.
  // Losing focus or being minimised sends OnApplicationPause(true); coming back sends false.
  // F11 and Alt+Enter switch full screen; F3 shows the debug lines.
  virtual bool PumpEvents() = 0;
  // Shows the frame drawn during the runtime's step.
  virtual void Present() = 0;
  // Writes the current frame as PNG (drawn again from the scene as it stands now).
  virtual bool SaveScreenshot(const std::filesystem::path& file, std::string* error) = 0;

  virtual SceneRenderer& renderer() = 0;
  // Every event the game consumes goes through here (a recording watches it).
  virtual InputEvents& inputEvents() = 0;
  virtual void SetFullscreen(bool on) = 0;
  virtual bool fullscreen() const = 0;
  // Posts a left-button press and release at a screen pixel (origin lower-left) into the event
  // queue, to be read by the next PumpEvents exactly like the player's click.
  virtual void QueueClick(Vector2 screenPoint) = 0;
};

}  // namespace cs
