// The window path the app uses: open a window, draw the world's frame into it through the world's
// render step, follow a change of size.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/platform/window.h"
#include "tests/engine/render/render_test_world.h"
#include "tests/engine/render/test_display.h"

namespace fd::test {
namespace {

TEST(RenderWindow, DrawsTheWorldsFramesAndFollowsFullscreen) {
  ASSERT_TRUE(have_display());
  WindowOptions options;
  options.width = 640;
  options.height = 360;
  options.vsync = false;
  std::unique_ptr<Window> window;
  Status opened = Window::open(options, window);
  ASSERT_TRUE(opened) << opened.message();
  EXPECT_EQ(window->width(), 640);
  EXPECT_EQ(window->height(), 360);
  {
    RenderTestWorld w;
    auto& renderer = w.world.add_system<Renderer>();
    renderer.attach_window(window.get());
    SceneObject& eye = w.world.create_object("Camera");
    eye.set_position({0, 1, -5});
    eye.add<Camera>();
    w.add_mesh("Box", "box", "", {0, 0.5f, 0});

    w.world.frame(1 / 60.0f);
    EXPECT_EQ(renderer.stats().cameras, 1);
    EXPECT_GE(renderer.stats().draw_calls, 2);  // the box, the sky
    EXPECT_EQ(renderer.stats().static_renderers, 1);

    window->set_fullscreen(true);
    window->poll_events(w.world.app(), nullptr);
    EXPECT_TRUE(window->fullscreen());
    EXPECT_GT(window->width(), 640);
    int dw = 0, dh = 0;
    window->drawable_size(dw, dh);
    EXPECT_GE(dw, window->width());
    w.world.frame(1 / 60.0f);
    EXPECT_EQ(renderer.stats().cameras, 1);
    EXPECT_FALSE(w.world.app().quit_requested());
  }  // the renderer goes with its world while the window still holds the GL context
}

// A software rasteriser's window is single-sampled unless multisampling on software is asked for;
// either way the window the app gets is shown, whichever window was tried first.
TEST(RenderWindow, MultisamplesOnAGpuOrWhenAskedAndIsShownEitherWay) {
  ASSERT_TRUE(have_display());
  for (bool on_software : {false, true}) {
    SCOPED_TRACE(on_software ? "msaa on software asked for" : "msaa on software not asked for");
    WindowOptions options;
    options.width = 320;
    options.height = 180;
    options.vsync = false;
    options.msaa_samples = 4;
    options.msaa_on_software = on_software;
    std::unique_ptr<Window> window;
    Status opened = Window::open(options, window);
    ASSERT_TRUE(opened) << opened.message();
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    bool software = name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe"));
    GLint samples = -1;
    glGetIntegerv(GL_SAMPLES, &samples);
    if (software && !on_software) EXPECT_EQ(samples, 0) << name;
    else EXPECT_GE(samples, 2) << name;
    EXPECT_FALSE(window->hidden());
    EXPECT_NE(SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_SHOWN, 0u);
  }
}

}  // namespace
}  // namespace fd::test
