#include "engine/platform/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

#include "engine/scene/app_state.h"

namespace fd {
namespace {

SDL_Window* sdl(void* w) { return static_cast<SDL_Window*>(w); }

void ask_for_context(int msaa) {
#if defined(__ANDROID__)
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaa > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaa > 1 ? msaa : 0);
}

bool software_renderer() {
  const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe"));
}

}  // namespace

bool Window::display_available() {
#if defined(__ANDROID__)
  return true;
#else
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
#endif
}

// A window of `msaa` samples with a current context, shown unless `hidden`.
Status Window::create(const WindowOptions& options, int msaa, bool hidden, std::unique_ptr<Window>& out) {
  std::unique_ptr<Window> w(new Window());
  w->hidden_ = hidden;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                 (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN) |
                 (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  ask_for_context(msaa);
  int x = options.x == WindowOptions::kCentred ? int(SDL_WINDOWPOS_CENTERED) : options.x;
  int y = options.y == WindowOptions::kCentred ? int(SDL_WINDOWPOS_CENTERED) : options.y;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), x, y, options.width, options.height, flags);
  if (!window && msaa > 1) {  // a display without multisampled pictures still gets a window
    ask_for_context(0);
    window = SDL_CreateWindow(options.title.c_str(), x, y, options.width, options.height, flags);
  }
  if (!window) return Status::error(std::string("window: cannot be opened: ") + SDL_GetError());
  w->window_ = window;
  w->context_ = SDL_GL_CreateContext(window);
  if (!w->context_) {
    return Status::error(std::string("window: no OpenGL 3.3 context: ") + SDL_GetError());  // ~Window cleans up
  }
  SDL_GL_MakeCurrent(window, w->context_);
  if (epoxy_gl_version() < 30) return Status::error("window: the OpenGL version is too old");
  out = std::move(w);
  return Status::ok();
}

Status Window::open(const WindowOptions& options, std::unique_ptr<Window>& out) {
  if (!display_available()) return Status::error("window: no display ($DISPLAY is not set)");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return Status::error(std::string("window: the video system does not start: ") + SDL_GetError());
  }
  int msaa = options.hidden ? 0 : options.msaa_samples;
  std::unique_ptr<Window> w;
  if (msaa <= 1 || options.msaa_on_software) {
    if (Status st = create(options, msaa > 1 ? msaa : 0, options.hidden, w); !st) return st;
  } else {
    // The renderer is only known once a context exists, and a software one gets no multisampling.
    // The first window is single-sampled and hidden: on Mesa's llvmpipe a multisampled visual takes
    // about 90 ms more to set up, which a launch on software GL then never pays. A GPU gets the
    // multisampled window it asked for in its place, before anything is shown.
    if (Status st = create(options, 0, true, w); !st) return st;
    if (!software_renderer()) {
      w.reset();
      if (Status st = create(options, msaa, false, w); !st) return st;
    } else {
      SDL_ShowWindow(static_cast<SDL_Window*>(w->window_));
      w->hidden_ = false;
    }
  }
  w->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!w->vsync_) SDL_GL_SetSwapInterval(0);
  w->fullscreen_ = options.fullscreen;
  w->refresh_size();
  out = std::move(w);
  return Status::ok();
}

// SDL's video system stays up once started, until the app's SDL_Quit: starting it again for every
// window is slow, and stopping it unloads the GL driver, whose memory then looks lost to leak checks.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(sdl(window_));
}

void Window::poll_events(AppState& app, const std::function<void(const NativeEvent&)>& sink) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      app.request_quit();
    } else if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(sdl(window_))) {
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) app.request_quit();
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) refresh_size();
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED) {
        exposed_ = true;
      }
    } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
      set_fullscreen(!fullscreen_);
    }
    if (sink) sink(NativeEvent{&e});
  }
}

void Window::swap() { SDL_GL_SwapWindow(sdl(window_)); }

void Window::make_current() { SDL_GL_MakeCurrent(sdl(window_), static_cast<SDL_GLContext>(context_)); }

const void* Window::current_context() { return SDL_GL_GetCurrentContext(); }

void Window::drawable_size(int& w, int& h) const { SDL_GL_GetDrawableSize(sdl(window_), &w, &h); }

void Window::set_fullscreen(bool on) {
  exposed_ = true;
  if (SDL_SetWindowFullscreen(sdl(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
  refresh_size();
}

void Window::set_vsync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

void Window::placement(int& x, int& y, int& width, int& height) const {
  SDL_GetWindowPosition(sdl(window_), &x, &y);
  SDL_GetWindowSize(sdl(window_), &width, &height);
}

int Window::refresh_rate() const {
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(sdl(window_));
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

void Window::refresh_size() { SDL_GetWindowSize(sdl(window_), &width_, &height_); }

}  // namespace fd
