/*
 * Connects the console to the renderer and the current camera through one command, one print and
 * one condition. Each handler checks its arguments first and reports through an Outcome. The print
 * and the condition's failure message both use camera_path, so they write the camera the same way.
 */
#include "engine/render/render_console.h"

#include <filesystem>

#include "engine/console/console.h"
#include "engine/console/console_json.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace fd {
namespace {

using nlohmann::json;

Outcome screenshot(Console& c, Console::Args a) {
  if (a.size() != 1) return Outcome::error("usage: screenshot FILE");
  Renderer* renderer = c.world().system<Renderer>();
  if (!renderer) return Console::unavailable("screenshot", "this run has no renderer");
  std::filesystem::path file = c.expand(a[0]);
  std::error_code ec;
  // This overload reports through ec instead of throwing; the command's outcome comes from the
  // screenshot call itself.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  return Outcome::from(renderer->screenshot(c.world(), file.string()));
}

// Having no current camera is a valid answer, given as JSON null.
json camera_path(const World& world) {
  Camera* cam = current_camera(world);
  return cam ? json(cam->object().path()) : json(nullptr);
}

Outcome print_camera(Console& c, Console::Args a, std::string& out) {
  if (!a.empty()) return Outcome::error("usage: print camera");
  out = to_json_line(camera_path(c.world()));
  return Outcome::done();
}

Outcome expect_camera(Console& c, Console::Args a) {
  if (a.size() != 2 || a[0].text != "==") return Outcome::error("usage: expect camera == TARGET");
  SceneObject* want = nullptr;
  // A target that doesn't resolve ends the check here, before want is used.
  if (Outcome o = c.resolve(a[1], want); !o.is_done()) return o;
  Camera* cam = current_camera(c.world());
  // Compares the objects themselves, not their paths.
  if (cam && &cam->object() == want) return Outcome::done();
  return Outcome::failed("the camera on screen is " + want->path(), "it is " + to_json_line(camera_path(c.world())));
}

}  // namespace

void add_render_console_commands(Console& console) {
  console.add_command("screenshot", screenshot);
  console.add_print("camera", print_camera);
  console.add_condition("camera", expect_camera);
}

}  // namespace fd
