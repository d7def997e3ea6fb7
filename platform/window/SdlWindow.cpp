#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Screen.h"
#include "platform/window/Window.h"

namespace cs {

namespace {

// First version: a window that clears to the sky colour and closes cleanly.
class SdlWindow : public Window {
 public:
  SdlWindow(SDL_Window* w, SDL_GLContext ctx, Runtime& rt) : window_(w), context_(ctx), rt_(rt) {}
  ~SdlWindow() override {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  bool PumpEvents() override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) return false;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        Screen::SetSize(e.window.data1, e.window.data2);
    }
    glViewport(0, 0, Screen::width(), Screen::height());
    glClearColor(0.45f, 0.62f, 0.85f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
  }
  void Present() override { SDL_GL_SwapWindow(window_); }
  bool SaveScreenshot(const std::filesystem::path&, std::string* error) override {
    if (error) *error = "screenshots are not available yet";
    return false;
  }

 private:
  SDL_Window* window_;
  SDL_GLContext context_;
  Runtime& rt_;
};

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& o, Runtime& rt, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE |
                 (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   o.width, o.height, flags);
  if (!w) {
    if (error) *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GLContext ctx = SDL_GL_CreateContext(w);
  if (!ctx) {
    if (error) *error = SDL_GetError();
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
  Screen::SetSize(o.width, o.height);
  return std::make_unique<SdlWindow>(w, ctx, rt);
}

}  // namespace cs
