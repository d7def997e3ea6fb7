/*
 * Opens the desktop window with its OpenGL context through SDL and translates SDL's events into
 * the game's own. Window::Open sets things up in stages and undoes the earlier ones when a later
 * one fails; on success an SdlWindow takes over the window, context and renderer. PumpEvents then
 * drains SDL's queue, converts positions to drawable pixels with y up, and passes the results to
 * InputEvents. The scale factors behind that conversion come from UpdateScreenSize, which
 * therefore has to run whenever the window's size changes.
 */
#include <SDL.h>
#include <epoxy/gl.h>

#include <map>
#include <optional>

#include "platform/audio/SoundOutput.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/SceneRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/UiRouter.h"
#include "platform/window/InputEvents.h"
#include "platform/window/Screenshot.h"
#include "platform/window/SdlInputMap.h"
#include "platform/window/UrlOpener.h"
#include "platform/window/Window.h"

namespace cs {

namespace {

// Owns the SDL window, the GL context, the renderer and the opened gamepads. The Runtime is only
// borrowed and must outlive this object, since the destructor removes the modules from it.
class SdlWindow : public Window {
 public:
  SdlWindow(SDL_Window* w, SDL_GLContext ctx, Runtime& rt, std::unique_ptr<SceneRenderer> renderer)
      : window_(w),
        context_(ctx),
        rt_(rt),
        renderer_(std::move(renderer)),
        events_(rt, &UiRouter::Main()) {
    // Read back from the window, because Open may have created it in full screen already.
    fullscreen_ = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // The router is shared by the whole process, so presses left over from an earlier window are
    // forgotten first.
    UiRouter::Main().Reset();
    rt_.AddModule(UiRouter::Main());
    rt_.AddModule(*renderer_);
    // Sets the scale factors before the first pointer event is converted.
    UpdateScreenSize();
    StartSoundOutput();
  }

  ~SdlWindow() override {
    // The modules leave the runtime before the renderer is destroyed, so the runtime is not left
    // holding a dead one.
    rt_.RemoveModule(*renderer_);
    rt_.RemoveModule(UiRouter::Main());
    UiRouter::Main().Reset();
    StopSoundOutput();
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    // GL calls act on the current context, so this one is made current before the renderer deletes
    // its objects.
    SDL_GL_MakeCurrent(window_, context_);
    renderer_.reset();  // its GL objects go while the context still exists
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    // Balances the two SDL_InitSubSystem calls in Open. SDL counts these, so another user of the
    // same subsystem keeps it.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_VIDEO);
  }

  // Handles everything waiting in SDL's queue. A quit request makes the result false, but the
  // events after it are still applied.
  bool PumpEvents() override {
    events_.BeginFrame();
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          open = false;
          break;
        case SDL_WINDOWEVENT:
          OnWindowEvent(e.window);
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          OnKey(e.key);
          break;
        case SDL_MOUSEMOTION:
          // SDL marks mouse events it makes from touches with this id. The finger events already
          // carry those touches, so counting both would press twice.
          if (e.motion.which != SDL_TOUCH_MOUSEID) {
            InputEvent m = InputEvent::Of(InputEvent::Kind::mouseMotion);
            m.position = ToScreen(e.motion.x, e.motion.y);
            // Relative motion needs the scale but no offset, and y is negated because SDL counts
            // downwards. At scale 2, a motion of (3, 4) becomes (6, -8).
            m.delta = {static_cast<float>(e.motion.xrel) * scaleX_,
                       -static_cast<float>(e.motion.yrel) * scaleY_};
            events_.Apply(m);
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (e.button.which != SDL_TOUCH_MOUSEID) {
            int b = MouseButtonIndex(e.button.button);
            if (b >= 0) {
              InputEvent m =
                  InputEvent::Of(InputEvent::Kind::mouseButton, b, e.type == SDL_MOUSEBUTTONDOWN);
              m.position = ToScreen(e.button.x, e.button.y);
              events_.Apply(m);
            }
          }
          break;
        case SDL_MOUSEWHEEL: {
          // With a flipped direction SDL reports the opposite sign, so the sign is turned back
          // here.
          float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
          InputEvent w = InputEvent::Of(InputEvent::Kind::wheel);
          // The precise values keep the fractions of a step that smooth wheels and trackpads send.
          w.delta = {e.wheel.preciseX * flip, e.wheel.preciseY * flip};
          events_.Apply(w);
          break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
          OnFinger(e.tfinger);
          break;
        case SDL_CONTROLLERDEVICEADDED:
          if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
            // When a device is added, SDL passes a device index; when it is removed, an instance
            // id. The map is keyed by instance id so that the removal can find the pad.
            pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            events_.Apply(InputEvent::Of(InputEvent::Kind::gamepadPresent, 0, true));
          }
          break;
        case SDL_CONTROLLERDEVICEREMOVED:
          if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
            SDL_GameControllerClose(it->second);
            pads_.erase(it);
            // A gamepad still counts as present while another one remains open.
            events_.Apply(InputEvent::Of(InputEvent::Kind::gamepadPresent, 0, !pads_.empty()));
          }
          break;
        case SDL_CONTROLLERAXISMOTION:
          OnAxis(e.caxis);
          break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
          GamepadButton b = GamepadButtonFrom(e.cbutton.button);
          if (b == GamepadButton::Count) break;
          events_.Apply(InputEvent::Of(InputEvent::Kind::gamepadButton, static_cast<int>(b),
                                       e.type == SDL_CONTROLLERBUTTONDOWN));
          break;
        }
        default:
          break;
      }
    }
    return open;
  }

  void Present() override { SDL_GL_SwapWindow(window_); }

  // Draws the scene again before reading, because the contents of the back buffer are undefined
  // after a swap.
  bool SaveScreenshot(const std::filesystem::path& file, std::string* error) override {
    SDL_GL_MakeCurrent(window_, context_);
    renderer_->Render();
    return WriteFramebufferPng(Screen::width(), Screen::height(), file, error);
  }

  SceneRenderer& renderer() override { return *renderer_; }
  InputEvents& inputEvents() override { return events_; }

  // On failure the old state is kept, so fullscreen() goes on telling the truth and the next
  // toggle asks for the same change again.
  void SetFullscreen(bool on) override {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      Debug::LogWarning(std::string("Full screen could not be switched: ") + SDL_GetError());
      return;
    }
    fullscreen_ = on;
    // The size is taken at once instead of waiting for SDL's size event, so positions are
    // converted with the new scale straight away.
    UpdateScreenSize();
  }
  bool fullscreen() const override { return fullscreen_; }

  // Puts a motion, a press and a release into SDL's queue, so the click takes the same path as a
  // player's at the next PumpEvents. The conversion reverses ToScreen: in a window 600 points high
  // at scale 1, y 0.5 becomes point 599, which ToScreen turns back into 0.5.
  void QueueClick(Vector2 p) override {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    int x = static_cast<int>(p.x / scaleX_), y = wh - 1 - static_cast<int>(p.y / scaleY_);
    Uint32 id = SDL_GetWindowID(window_);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = id;
    e.motion.x = x, e.motion.y = y;
    SDL_PushEvent(&e);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      // The event is a union, so it is cleared before the button fields are filled in.
      e = {};
      e.type = type;
      e.button.windowID = id;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x, e.button.y = y;
      SDL_PushEvent(&e);
    }
  }

 private:
  // The added half aims at the middle of a window point. At scale 2, point 0 covers pixels 0 to 2
  // and gives x 1.
  Vector2 ToScreen(Sint32 x, Sint32 y) const {
    // Window points, y down, to drawable pixels, y up.
    return {(static_cast<float>(x) + 0.5f) * scaleX_,
            static_cast<float>(Screen::height()) - (static_cast<float>(y) + 0.5f) * scaleY_};
  }

  void UpdateScreenSize() {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    SDL_GetWindowSize(window_, &ww, &wh);
    if (dw <= 0 || dh <= 0) return;  // minimised
    InputEvent size = InputEvent::Of(InputEvent::Kind::screenSize);
    size.position = {static_cast<float>(dw), static_cast<float>(dh)};
    // Sent as an event rather than set directly, so that the observer, and with it a recording,
    // sees the new size.
    events_.Apply(size);
    // Drawable pixels per window point: 1600 pixels across 800 points give 2. On a display without
    // high-DPI scaling it is 1.
    scaleX_ = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.f;
    scaleY_ = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.f;
  }

  void OnWindowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
      // SDL sends this for changes made by the program as well as by the user, so one case covers
      // both.
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        UpdateScreenSize();
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        events_.Apply(InputEvent::Of(InputEvent::Kind::focus, 0, false));
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        events_.Apply(InputEvent::Of(InputEvent::Kind::focus, 0, true));
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        events_.Apply(InputEvent::Of(InputEvent::Kind::minimised, 0, true));
        break;
      // A minimised window can come back straight to maximised, so both events end the minimised
      // state.
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        events_.Apply(InputEvent::Of(InputEvent::Kind::minimised, 0, false));
        UpdateScreenSize();
        break;
      default:
        break;
    }
  }

  // Handles the window's own shortcuts, then passes mapped keys on. F11 and Alt+Enter are kept
  // from the game on the press, though their release goes on like any other. F3 toggles the debug
  // drawing and still reaches the game.
  void OnKey(const SDL_KeyboardEvent& k) {
    bool down = k.type == SDL_KEYDOWN;
    if (down && !k.repeat) {
      bool altEnter = k.keysym.scancode == SDL_SCANCODE_RETURN && (k.keysym.mod & KMOD_ALT);
      if (k.keysym.scancode == SDL_SCANCODE_F11 || altEnter) {
        SetFullscreen(!fullscreen_);
        return;
      }
      if (k.keysym.scancode == SDL_SCANCODE_F3) DebugDraw::SetEnabled(!DebugDraw::enabled());
    }
    // The first press already marks the key as held, so the repeats of the operating system add
    // nothing. The shortcuts above skip them too, or holding F11 would keep switching.
    if (k.repeat) return;
    KeyCode code = KeyFromScancode(k.keysym.scancode);
    if (code == KeyCode::None) return;
    events_.Apply(InputEvent::Of(InputEvent::Kind::key, static_cast<int>(code), down));
  }

  // SDL gives finger positions as fractions of the window with y down, so the window scale is not
  // needed. On a 1000 by 800 screen, (0.25, 0.25) becomes (250, 600).
  void OnFinger(const SDL_TouchFingerEvent& t) {
    Vector2 p{t.x * static_cast<float>(Screen::width()),
              (1 - t.y) * static_cast<float>(Screen::height())};
    InputEvent f = InputEvent::Of(t.type == SDL_FINGERDOWN     ? InputEvent::Kind::fingerDown
                                  : t.type == SDL_FINGERMOTION ? InputEvent::Kind::fingerMotion
                                                               : InputEvent::Kind::fingerUp);
    f.finger = t.fingerId;
    f.position = p;
    events_.Apply(f);
  }

  // Numbers the stick axes the way InputEvents::Apply reads them. Other axes, such as the
  // triggers, are dropped.
  void OnAxis(const SDL_ControllerAxisEvent& a) {
    int axis = a.axis == SDL_CONTROLLER_AXIS_LEFTX    ? 0
               : a.axis == SDL_CONTROLLER_AXIS_LEFTY  ? 1
               : a.axis == SDL_CONTROLLER_AXIS_RIGHTX ? 2
               : a.axis == SDL_CONTROLLER_AXIS_RIGHTY ? 3
                                                      : -1;
    if (axis < 0) return;
    InputEvent e = InputEvent::Of(InputEvent::Kind::gamepadAxis, axis);
    // Odd numbers are the y axes, which StickValue turns so that up is positive.
    e.value = StickValue(a.value, axis % 2 == 1);
    events_.Apply(e);
  }

  SDL_Window* window_;
  SDL_GLContext context_;
  Runtime& rt_;
  std::unique_ptr<SceneRenderer> renderer_;
  InputEvents events_;
  // Open gamepads by instance id; each is closed when it is removed or when the window is
  // destroyed.
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  bool fullscreen_ = false;
  float scaleX_ = 1, scaleY_ = 1;
};

}  // namespace

// Returns null on failure, with the reason in error and the stage that failed in failure; either
// pointer may be null. On success failure is none and error is left untouched.
std::unique_ptr<Window> Window::Open(const WindowOptions& o, Runtime& rt, std::string* error,
                                     WindowFailure* failure) {
  // Moved on before each stage; fail reads it by reference and so reports the stage that was under
  // way.
  WindowFailure kind = WindowFailure::other;
  auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
    if (error) *error = why;
    if (failure) *failure = kind;
    return nullptr;
  };
  if (failure) *failure = WindowFailure::none;
  // The font is looked for first: without it there is no HUD, whatever the display.
  std::string fontError;
  if (FontSet::FindFolder(o.fontFolders, &fontError).empty()) {
    kind = WindowFailure::noFont;
    return fail(fontError);
  }
  // A finger is a touch, not also a mouse; the mouse is made a touch by the pointer feed.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The click that brings the window into focus also reaches the game, instead of being spent on
  // the focus alone.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  kind = WindowFailure::noDisplay;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(SDL_GetError());
  // With no display SDL falls back to its invisible drivers; a window nobody can see is no use,
  // unless someone asked for that driver on purpose.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // With SDL_VIDEODRIVER set to dummy, the driver matches the request and opening goes on. Without
  // the variable, ending up on dummy means there is no display.
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail("no display is available (SDL found only its \"" + driver + "\" video driver)");
  }
  // Missing gamepad support does not stop the game from starting.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    Debug::LogWarning(std::string("No gamepad support: ") + SDL_GetError());
  // These have to be set before the window is created, because SDL chooses the window's pixel
  // format from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // The display is there; a window that cannot be made now lacks a GL visual or library.
  kind = WindowFailure::noOpenGl;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                 (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   o.width, o.height, flags);
  // Undoes whatever exists so far, the context before its window. The window pointer is captured
  // by reference and is null when its creation failed.
  auto cleanup = [&](SDL_GLContext ctx) {
    if (ctx) SDL_GL_DeleteContext(ctx);
    if (w) SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_VIDEO);
  };
  if (!w) {
    // Copied before the cleanup, whose own SDL calls could replace the error text.
    std::string why = SDL_GetError();
    cleanup(nullptr);
    return fail(why);
  }
  SDL_GLContext ctx = SDL_GL_CreateContext(w);
  if (!ctx) {
    std::string why = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    cleanup(nullptr);
    return fail(why);
  }
  SDL_GL_MakeCurrent(w, ctx);
  // Epoxy reports the version as ten times the major plus the minor, so 33 is 3.3 and 31 is
  // printed as 3.1. It asks the current context, hence the call just above.
  if (epoxy_gl_version() < 33) {
    std::string why = "OpenGL 3.3 is needed; this context offers " +
                      std::to_string(epoxy_gl_version() / 10) + "." +
                      std::to_string(epoxy_gl_version() % 10);
    cleanup(ctx);
    return fail(why);
  }
  // A warning is given only when vsync was asked for; failing to switch it off is passed over.
  if (SDL_GL_SetSwapInterval(o.vsync ? 1 : 0) != 0 && o.vsync)
    Debug::LogWarning("Vsync is not available; frames are shown as soon as they are drawn");
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(w, &dw, &dh);
  // Set before the renderer is created, so Screen already holds the real drawable size during its
  // setup.
  Screen::SetSize(dw, dh);
  RendererOptions ro;
  ro.shadowMapSize = o.shadowMapSize;
  ro.fontFolders = o.fontFolders;
  // From here the context is good enough, so a failure of the renderer is no longer reported as
  // missing OpenGL.
  kind = WindowFailure::other;
  std::string why;
  auto renderer = SceneRenderer::Create(rt, ro, &why);
  if (!renderer) {
    cleanup(ctx);
    return fail(why);
  }
  Debug::Logf("Window {}x{} on {} ({})", dw, dh,
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  // Only a game in a window opens addresses in the system's browser or store.
  UrlOpener::UseSystemOpener(true);
  // The new object now owns the window, context and renderer, and its destructor takes the place
  // of cleanup.
  return std::make_unique<SdlWindow>(w, ctx, rt, std::move(renderer));
}

}  // namespace cs
