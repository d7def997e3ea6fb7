#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context. It turns SDL events into
// InputState and application notices, draws through the renderer module and presents frames.
#include <filesystem>
#include <memory>
#include <string>

namespace cs {

class Runtime;

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  std::string title = "Corner Shop";
};

class Window {
 public:
  // Null with a message in *error when there is no display or no usable GL.
  static std::unique_ptr<Window> Open(const WindowOptions& options, Runtime& runtime,
                                      std::string* error);
  virtual ~Window() = default;
  // Reads pending events into the input state. False once the player closed the window.
  virtual bool PumpEvents() = 0;
  // Shows the frame drawn during the runtime's step.
  virtual void Present() = 0;
  // Writes the last presented frame as PNG.
  virtual bool SaveScreenshot(const std::filesystem::path& file, std::string* error) = 0;
};

}  // namespace cs
