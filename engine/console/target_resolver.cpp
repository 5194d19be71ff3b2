/*
 * Finds the one scene object that a target string names. The part before the first slash, if there
 * is one, picks a starting object by component, variable or tag; each later segment then moves
 * from the current object to a child, a parent or a match found by searching below. Every stage
 * returns a result that ends the walk unless it is Found. Invalid stands for a target that makes
 * no sense, NotFound for a sound one that names nothing at present, and objects waiting to be
 * destroyed count as gone.
 */
#include "engine/console/target_resolver.h"

#include <charconv>

#include "engine/console/console_json.h"
#include "engine/console/field_access.h"
#include "engine/scene/world.h"

namespace fd {
namespace {

using Kind = TargetResult::Kind;

TargetResult found(SceneObject* o) { return {Kind::Found, o, {}}; }
TargetResult not_found(std::string why) { return {Kind::NotFound, nullptr, std::move(why)}; }
TargetResult invalid(std::string why) { return {Kind::Invalid, nullptr, std::move(why)}; }

// The whole text must be digits: an empty string, "1x" and a number too large for size_t all fail.
bool parse_index(std::string_view digits, size_t& out) {
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
  return !digits.empty() && ec == std::errc() && end == digits.data() + digits.size();
}

bool live(const SceneObject* o) { return o && !o->destroy_pending(); }

// Depth first in scene order from `top` (or from every root when top is null); fn returns true to stop.
template <class Fn>
SceneObject* first_below(World& world, SceneObject* top, Fn&& fn) {
  std::vector<ObjectId> stack;
  if (top) {
    stack.push_back(top->id());
  } else {
    // The stack hands out its last entry first, so roots go on in reverse: for roots A and B it
    // holds B, A, and A is visited first. Children are pushed the same way below.
    stack.assign(world.roots().rbegin(), world.roots().rend());
  }
  while (!stack.empty()) {
    SceneObject* o = world.get(stack.back());
    stack.pop_back();
    // Skipping here also skips everything below the object, since its children are never pushed.
    if (!live(o)) continue;
    if (fn(*o)) return o;
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

bool has_component(const SceneObject& o, const TypeInfo* type) {
  for (const auto& c : o.components()) {
    if (&c->type() == type) return true;
  }
  return false;
}

std::string where(SceneObject* at) { return at ? at->path() : std::string("the scene"); }

}  // namespace

bool TargetResolver::looks_like_target(std::string_view token) {
  return token.starts_with('/') || token.starts_with('@') || token.starts_with('$') || token.starts_with("tag:");
}

TargetResult TargetResolver::resolve(std::string_view target) const {
  if (target.empty()) return invalid("an empty target");
  // A found result with a null object stands for the scene; step and search then work on its
  // roots.
  TargetResult at = found(nullptr);  // the scene itself, above its roots
  std::string_view rest = target;
  if (!target.starts_with('/')) {
    size_t slash = target.find('/');
    at = resolve_head(target.substr(0, slash));
    if (!at.found()) return at;
    rest = slash == std::string_view::npos ? std::string_view() : target.substr(slash);
  }
  while (!rest.empty()) {
    // rest starts with '/'; a second '/' asks for a search below.
    bool search_below = rest.starts_with("//");
    rest.remove_prefix(search_below ? 2 : 1);
    size_t end = rest.find('/');
    std::string_view segment = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    // The target up to and including this segment, for messages: in "/Root//Light/Bulb", while
    // Light is handled, this is "/Root//Light".
    std::string_view so_far = target.substr(0, target.size() - rest.size());
    if (segment.empty()) return invalid("\"" + std::string(target) + "\" has an empty step");
    at = search_below ? search(at.object, segment, so_far) : step(at.object, segment, so_far);
    if (!at.found()) return at;
  }
  if (!at.object) return invalid("\"" + std::string(target) + "\" names no object");
  return at;
}

TargetResult TargetResolver::resolve_head(std::string_view head) const {
  if (head.starts_with('@')) return resolve_component_head(head.substr(1));
  if (head.starts_with('$')) return resolve_variable(head.substr(1));
  if (head.starts_with("tag:")) {
    std::string_view tag = head.substr(4);
    if (tag.empty()) return invalid("tag: needs a tag name");
    SceneObject* o = first_below(world_, nullptr, [&](SceneObject& s) {
      // An inactive object is passed over as a match, but the search still goes on into its
      // children.
      return s.active_in_hierarchy() && s.compare_tag(tag);
    });
    return o ? found(o) : not_found("no active object is tagged \"" + std::string(tag) + "\"");
  }
  return invalid("\"" + std::string(head) + "\" is not a target (/Path, @Type, tag:NAME or $NAME)");
}

TargetResult TargetResolver::resolve_component_head(std::string_view head) const {
  // "@Enemy#1.target" splits into the type "Enemy", k = 1 and the rest ".target"; without '#', k
  // stays 0 and the first component is taken.
  size_t name_end = head.find_first_of("#.");
  std::string type_name(head.substr(0, name_end));
  const TypeInfo* type = world_.registry().find(type_name);
  if (!type) return invalid("no component class \"" + type_name + "\"");
  size_t k = 0;
  std::string_view rest = name_end == std::string_view::npos ? std::string_view() : head.substr(name_end);
  if (rest.starts_with('#')) {
    size_t dot = rest.find('.');
    // Cuts out the digits between '#' and the dot: in "#12.x" the dot is at 3, so two characters
    // are taken from position 1.
    if (!parse_index(rest.substr(1, dot == std::string_view::npos ? dot : dot - 1), k)) {
      return invalid("@" + std::string(head) + ": '#' is followed by a whole number from 0");
    }
    rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot);
  }
  Component* component = nullptr;
  size_t seen = 0;
  first_below(world_, nullptr, [&](SceneObject& o) {
    for (const auto& c : o.components()) {
      // Components are counted, not objects, so two on one object are #0 and #1. `seen` grows only
      // on a type match, and when the search fails it holds the total used in the message.
      if (&c->type() == type && seen++ == k) {
        component = c.get();
        return true;
      }
    }
    return false;
  });
  if (!component) {
    return not_found(k == 0 ? "no " + type_name + " in the scene"
                            : "no " + type_name + " #" + std::to_string(k) + " (there are " + std::to_string(seen) + ")");
  }
  if (rest.empty()) return found(&component->object());
  // rest is ".field[i].sub": the object that reference names.
  FieldPath path;
  // The parser wants a class name in front, so the type is put back: ".target" becomes
  // "Enemy.target".
  if (Status st = parse_field_path(type_name + std::string(rest), path); !st) return invalid(st.message());
  FieldAccess access;
  // Passing the component matters when the object has several of the class; without it the field
  // of the first would be read instead of the one '#' picked.
  if (Status st = FieldAccess::resolve(component->object(), path, access, component); !st) return invalid(st.message());
  ObjectId id;
  if (Status st = access.referenced_object(id); !st) return invalid("@" + std::string(head) + ": " + st.message());
  SceneObject* o = world_.get(id);
  if (!live(o)) return not_found("@" + std::string(head) + " is null");
  return found(o);
}

TargetResult TargetResolver::resolve_variable(std::string_view name) const {
  const ConsoleVariable* v = nullptr;
  if (variables_) {
    auto it = variables_->find(name);
    if (it != variables_->end()) v = &it->second;
  }
  if (!v) return invalid("no $" + std::string(name) + " (let sets one)");
  // The remembered object comes before the JSON text, so a path that has gone stale in the text
  // does no harm. If the object is gone, the text is not tried instead.
  if (!v->object.is_null()) {
    SceneObject* o = world_.get(v->object);
    return live(o) ? found(o) : not_found("the object $" + std::string(name) + " named is gone");
  }
  nlohmann::json j;
  parse_json(v->json, j);
  if (j.is_null()) return not_found("$" + std::string(name) + " is null");
  // Only a string starting with '/' is followed. Such a target never reaches resolve_head, so one
  // variable cannot lead to another and the recursion ends after one level.
  if (j.is_string() && j.get<std::string>().starts_with('/')) return resolve(j.get<std::string>());
  return invalid("$" + std::string(name) + " holds " + v->json + ", not an object");
}

TargetResult TargetResolver::step(SceneObject* at, std::string_view segment, std::string_view so_far) const {
  if (segment == "..") {
    if (!at) return invalid("\"" + std::string(so_far) + "\": the scene has no parent");
    // A root is a real object without a parent, so this is NotFound, while ".." from the scene
    // itself is Invalid.
    SceneObject* up = at->parent();
    return up ? found(up) : not_found(at->path() + " is a root; it has no parent");
  }
  const std::vector<ObjectId>& children = at ? at->children() : world_.roots();
  if (segment.starts_with('#')) {
    size_t i = 0;
    if (!parse_index(segment.substr(1), i)) {
      return invalid("\"" + std::string(so_far) + "\": '#' is followed by a whole number from 0");
    }
    // The number counts the raw child list, including children waiting to be destroyed. If child 0
    // is going away, #0 is not found and #1 keeps its number.
    SceneObject* child = i < children.size() ? world_.get(children[i]) : nullptr;
    if (!live(child)) {
      return not_found(where(at) + " has no child #" + std::to_string(i) + " (it has " +
                       std::to_string(children.size()) + ")");
    }
    return found(child);
  }
  // The first live child with the name wins; one being destroyed does not hide a later one of the
  // same name.
  for (ObjectId id : children) {
    SceneObject* child = world_.get(id);
    if (live(child) && child->name() == segment) return found(child);
  }
  return not_found(at ? at->path() + " has no child \"" + std::string(segment) + "\""
                      : "no root object \"" + std::string(segment) + "\"");
}

TargetResult TargetResolver::search(SceneObject* at, std::string_view type_name, std::string_view so_far) const {
  const TypeInfo* type = world_.registry().find(type_name);
  if (!type) return invalid("\"" + std::string(so_far) + "\": no component class \"" + std::string(type_name) + "\"");
  // The starting object is tested too: "/Root//Light" gives Root itself if it has a Light. With a
  // null `at`, as in "//Light", the whole scene is searched.
  SceneObject* o = first_below(world_, at, [&](SceneObject& s) { return has_component(s, type); });
  return o ? found(o) : not_found("no " + std::string(type_name) + " at or below " + where(at));
}

}  // namespace fd
