/*
 * Turns an authored binding into a call on a live component. resolve() looks up the class, the
 * operation and the target in turn and stops at the first that fails. binding_problem() and
 * call_binding() both build on it and on parse_op_arg(), so a binding without a problem is one
 * that would be called, provided the world has not changed since and both are told alike whether
 * the control has a value. Nothing is kept between calls: each one looks the target up again.
 */
#include "engine/ui/ui_binding.h"

#include <charconv>
#include <cmath>

#include "engine/scene/world.h"

namespace fd {
namespace {

// Succeeds only if the whole text is the number. from_chars skips no leading space, and the ptr ==
// end test refuses leftovers, so "12" parses while " 12", "12px" and "" fail.
template <class T>
bool parse_number(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Matches on the identity of the TypeInfo, not on its name, and takes the first match if the
// object has several such components.
Component* find_component(const World& world, const UiBinding& b, const TypeInfo& type) {
  SceneObject* target = world.get(b.target);
  if (!target) return nullptr;
  for (const auto& c : target->components()) {
    if (&c->type() == &type) return c.get();
  }
  return nullptr;
}

// Either problem is empty and both pointers are set, or problem holds the reason and component is
// null. op may be set in both cases.
struct Resolved {
  Component* component = nullptr;
  const OpInfo* op = nullptr;
  std::string problem;
};

Resolved resolve(const World& world, const UiBinding& b) {
  Resolved r;
  const TypeInfo* type = world.registry().find(b.type);
  if (!type) {
    r.problem = "no component class \"" + b.type + "\"";
    return r;
  }
  r.op = type->find_op(b.op);
  if (!r.op) {
    r.problem = b.type + " has no operation \"" + b.op + "\"";
    return r;
  }
  // The callers convert one text by op->arg alone, so an operation with two or more arguments has
  // to stop here.
  if (r.op->args.size() > 1) {
    r.problem = b.type + "." + b.op + " takes " + std::to_string(r.op->args.size()) +
                " arguments, and a button passes one at most";
    return r;
  }
  if (b.target.is_null()) {
    r.problem = "no target object for " + b.type + "." + b.op;
    return r;
  }
  const SceneObject* target = world.get(b.target);
  if (!target) {
    r.problem = "the target object of " + b.type + "." + b.op + " is gone";
    return r;
  }
  r.component = find_component(world, b, *type);
  if (!r.component) r.problem = target->path() + " has no " + b.type;
  return r;
}

}  // namespace

std::optional<OpArg> parse_op_arg(ArgKind kind, std::string_view text, std::string& error) {
  switch (kind) {
    case ArgKind::None:
      if (text.empty()) return OpArg{};
      error = "takes no argument, but \"" + std::string(text) + "\" is given";
      return std::nullopt;
    case ArgKind::Int: {
      int v = 0;
      if (parse_number(text, v)) return OpArg{v};
      error = "takes an int, and \"" + std::string(text) + "\" is not one";
      return std::nullopt;
    }
    case ArgKind::Float: {
      float v = 0;
      // from_chars also accepts "inf" and "nan", which the isfinite test turns away.
      if (parse_number(text, v) && std::isfinite(v)) return OpArg{v};
      error = "takes a float, and \"" + std::string(text) + "\" is not one";
      return std::nullopt;
    }
    case ArgKind::Bool:
      if (text == "true") return OpArg{true};
      if (text == "false") return OpArg{false};
      error = "takes true or false, and \"" + std::string(text) + "\" is neither";
      return std::nullopt;
    case ArgKind::String:
      return OpArg{std::string(text)};
  }
  error = "has an unknown argument kind";
  return std::nullopt;
}

std::string binding_problem(const World& world, const UiBinding& b, bool value_arg) {
  Resolved r = resolve(world, b);
  if (!r.problem.empty()) return r.problem;
  if (value_arg && r.op->arg == ArgKind::Float && b.arg.empty()) return {};
  std::string error;
  if (!parse_op_arg(r.op->arg, b.arg, error)) return b.type + "." + b.op + " " + error;
  return {};
}

bool call_binding(World& world, const UiBinding& b, std::optional<float> value) {
  Resolved r = resolve(world, b);
  if (!r.problem.empty()) return false;
  // An authored argument wins over the control's value: with arg "0.5" a slider at 0.8 still
  // passes 0.5.
  if (value && r.op->arg == ArgKind::Float && b.arg.empty()) {
    r.op->call(*r.component, OpArg{*value});
    return true;
  }
  std::string error;
  std::optional<OpArg> arg = parse_op_arg(r.op->arg, b.arg, error);
  if (!arg) return false;
  r.op->call(*r.component, *arg);
  return true;
}

void call_bindings(World& world, std::vector<UiBinding> bindings, std::optional<float> value) {
  // Pressed from outside a frame (a test, a tool), a binding that changes the scene must not replace
  // it under the bindings still to run; inside a frame the change waits for the frame's end anyway.
  world.call_outside([&] {
    // The result is dropped on purpose of the loop: a binding that cannot be called is skipped and
    // the rest still run. Each is resolved just before its own call, so it sees what the earlier
    // ones changed.
    for (const UiBinding& b : bindings) call_binding(world, b, value);
  });
}

bool report_bad_bindings(const Component& owner, std::string_view what, std::string_view field,
                         const std::vector<UiBinding>& bindings, bool value_arg) {
  bool all_good = true;
  for (size_t i = 0; i < bindings.size(); ++i) {
    std::string problem = binding_problem(owner.world(), bindings[i], value_arg);
    if (problem.empty()) continue;
    all_good = false;
    owner.report_problem(std::string(what) + ": " + std::string(field) + "[" + std::to_string(i) + "]: " + problem);
  }
  return all_good;
}

}  // namespace fd
