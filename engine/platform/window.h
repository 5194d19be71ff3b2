#pragma once
// The game's window and its OpenGL context (3.3 core; GLES 3.0 on phones). The window starts at
// 1280 x 720 (landscape 16:9), can be resized, goes fullscreen with F11, asks for a high-DPI drawable
// and syncs to the display. The app polls its events once per frame: the window handles its own
// (size changes, F11, closing: a quit request) and hands every event on to the app's callback.
//
// Keep the window alive while anything that drew with its context (the renderer) still exists.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/status.h"

namespace fd {

class AppState;

struct WindowOptions {
  std::string title = "Family Days";
  int width = 1280, height = 720;  // window pixels
  // The window's top-left corner on the desktop; kCentred places it in the middle of the screen.
  static constexpr int kCentred = -0x7fffffff;
  int x = kCentred, y = kCentred;
  bool hidden = false;             // for drawing offscreen (screenshots without a window)
  bool fullscreen = false;
  bool vsync = true;
  int msaa_samples = 4;  // of the window's own picture; 0 or 1 for none
  // A software rasteriser (Mesa's llvmpipe, softpipe) shades every sample's coverage and resolves on
  // the CPU: 4x costs about a fifth of the frame there, so such a window gets none unless asked.
  bool msaa_on_software = false;
};

// One event from the platform layer, for the input code's .cpp files, which include SDL and read
// `sdl` as an SDL_Event. Nothing outside engine/platform/ looks inside.
struct NativeEvent {
  const void* sdl = nullptr;
};

class Window {
 public:
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens a window with a current GL context, or says why it cannot.
  static Status open(const WindowOptions& options, std::unique_ptr<Window>& out);
  // Whether there is a screen to open a window on ($DISPLAY or $WAYLAND_DISPLAY on the desktop).
  static bool display_available();

  // Handles this frame's pending events; every event then goes to `sink` (may be empty).
  void poll_events(AppState& app, const std::function<void(const NativeEvent&)>& sink);
  // Shows the frame drawn since the last call.
  void swap();
  void make_current();

  // Size in window pixels (what mouse and touch positions are measured in) and in drawable pixels
  // (what the GPU draws; larger on high-DPI screens).
  int width() const { return width_; }
  int height() const { return height_; }
  void drawable_size(int& w, int& h) const;

  // Whether the driver took the request to wait for the display at each swap (a virtual display
  // may take it and still not wait), and the display's refresh rate in Hz (0 when unknown).
  bool vsync() const { return vsync_; }
  int refresh_rate() const;

  // Whether the window's picture may have been lost since the last call (uncovered, resized): it
  // must then be drawn again even if nothing in it changed.
  bool take_exposed() {
    bool e = exposed_;
    exposed_ = false;
    return e;
  }

  bool fullscreen() const { return fullscreen_; }
  void set_fullscreen(bool on);
  // Waits for the display's refresh at each swap, or not.
  void set_vsync(bool on);
  // Where the window stands on the desktop and its size, in screen pixels (as WindowOptions takes them).
  void placement(int& x, int& y, int& width, int& height) const;
  bool hidden() const { return hidden_; }
  // The GL context's identity, to tell whether it is the current one.
  const void* context() const { return context_; }
  static const void* current_context();

 private:
  Window() = default;
  static Status create(const WindowOptions& options, int msaa, bool hidden, std::unique_ptr<Window>& out);
  void refresh_size();

  void* window_ = nullptr;   // SDL_Window
  void* context_ = nullptr;  // SDL_GLContext
  int width_ = 0, height_ = 0;
  bool fullscreen_ = false;
  bool hidden_ = false;
  bool vsync_ = false;
  bool exposed_ = true;
};

}  // namespace fd
