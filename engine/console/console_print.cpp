// What `print` writes: one line of JSON for an object, a field, or one of the subjects below.
#include "engine/console/internal/console_builtins.h"
#include "engine/console/console_json.h"
#include "engine/console/field_access.h"
#include "engine/scene/world.h"
#include "engine/store/store.h"

namespace fd {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using Args = Console::Args;

// Each component is tidied so that 0.1f prints as 0.1, and a negative zero prints as 0.0 without
// its sign.
ordered_json vec3(Vec3 v) { return ordered_json::array({tidy_float(v.x), tidy_float(v.y), tidy_float(v.z)}); }

// {"name","path","active","activeInHierarchy","tag","position","rotation","components":[{"type","enabled"}]}
std::string summary(const SceneObject& o) {
  // ordered_json keeps keys in the order they are first assigned, so the statements below set the
  // order of the printed line; moving one changes the output.
  ordered_json j;
  j["name"] = o.name();
  j["path"] = o.path();
  j["active"] = o.active_self();
  j["activeInHierarchy"] = o.active_in_hierarchy();
  j["tag"] = o.tag();
  j["position"] = vec3(o.position());
  j["rotation"] = vec3(o.euler_angles());
  // Assigned before the loop so that an object without components prints an empty array instead of
  // lacking the key.
  j["components"] = ordered_json::array();
  for (const auto& c : o.components()) {
    ordered_json entry;
    entry["type"] = c->type().name;
    entry["enabled"] = c->enabled();
    j["components"].push_back(std::move(entry));
  }
  // Dumped directly because to_json_line takes the plain json type, which sorts its keys. Bytes
  // that are not UTF-8 are replaced here too, so an odd name does not throw.
  return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

Outcome print_store(Console& c, Args a, std::string& out) {
  if (a.size() > 1) return Outcome::error("usage: print store [KEY]");
  if (a.size() == 1) {
    // One key prints as a bare number, without the key.
    out = std::to_string(c.store().get(c.expand(a[0])));
    return Outcome::done();
  }
  // Every key, for looking around; sorted as the store sorts them.
  ordered_json all = ordered_json::object();
  for (const auto& [key, value] : c.store().entries()) all[key] = value;
  // `all` began as an object, so an empty store prints {} and not null.
  out = all.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
  return Outcome::done();
}

Outcome print_scene(Console& c, Args a, std::string& out) {
  if (!a.empty()) return Outcome::error("usage: print scene");
  // Written as a JSON string, so the name comes out in quotes with special characters escaped.
  out = to_json_line(json(c.world().scene_name()));
  return Outcome::done();
}

Outcome print_timescale(Console& c, Args a, std::string& out) {
  if (!a.empty()) return Outcome::error("usage: print timescale");
  out = to_json_line(json(tidy_float(c.world().frame_time_scale())));
  return Outcome::done();
}

Outcome print_log(Console& c, Args a, std::string& out) {
  if (!a.empty()) return Outcome::error("usage: print log");
  // The whole log on one line, without the cut to the latest 20 that failure reports make.
  out = to_json_line(json(c.world().log().lines()));
  return Outcome::done();
}

}  // namespace

Outcome print_target(Console& c, Args a, std::string& out) {
  if (a.size() > 2) return Outcome::error("usage: print TARGET [Type.field]");
  if (a.size() == 2) {
    FieldAccess access;
    if (Outcome o = c.field(a[0], a[1], access); !o.is_done()) return o;
    // The field's text is already JSON, so it is passed on unparsed; without a field, the summary
    // of the object is printed instead.
    out = access.get(c.ref_writer());
    return Outcome::done();
  }
  SceneObject* object = nullptr;
  if (Outcome o = c.resolve(a[0], object); !o.is_done()) return o;
  out = summary(*object);
  return Outcome::done();
}

// Only the fixed subjects go into the table; print_target is not among them and has external
// linkage, so it can be called from other sources.
void add_builtin_prints(Console& c) {
  c.add_print("store", print_store);
  c.add_print("scene", print_scene);
  c.add_print("timescale", print_timescale);
  c.add_print("log", print_log);
}

}  // namespace fd
