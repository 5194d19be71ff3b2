#pragma once
// A call that a control makes when it is used: an operation, by name, of a component class on a
// target object, with an optional argument written as text and converted by the operation's
// argument kind (int, float, true/false, or any string). The call reaches components on inactive
// objects and disabled components too. Bindings are authored data: a binding that names a missing
// class, operation or target, or an argument of the wrong kind, is reported and never called.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/refs.h"
#include "engine/scene/type_info.h"

namespace fd {

class SceneObject;
class World;

struct UiBinding {
  ObjectRef target;
  std::string type;  // component class
  std::string op;    // operation of that class
  std::string arg;   // empty for an operation without argument

  static void describe(RecordBuilder<UiBinding>& r) {
    r.field("target", &UiBinding::target).field("type", &UiBinding::type).field("op", &UiBinding::op).field("arg", &UiBinding::arg);
  }
};

// The argument text converted for an operation taking `kind`; nullopt with `error` filled if it does not fit.
std::optional<OpArg> parse_op_arg(ArgKind kind, std::string_view text, std::string& error);

// Why the binding cannot be called, or empty when it can. With `value_arg`, a float operation
// whose argument is empty takes the control's value when called (sliders).
std::string binding_problem(const World& world, const UiBinding& binding, bool value_arg = false);

// Calls the binding; false (nothing called) when it cannot be. `value` is the control's value, used
// by a float operation with an empty argument.
bool call_binding(World& world, const UiBinding& binding, std::optional<float> value = std::nullopt);

// Calls every binding of the list in order. The list is copied first: an operation may change it.
void call_bindings(World& world, std::vector<UiBinding> bindings, std::optional<float> value = std::nullopt);

// Reports every binding of the list that cannot be called as a problem of `owner`,
// "<path>: <Type>: <what>: <field>[<index>]: <reason>" (what: "button binding"). Returns whether all of
// them can.
bool report_bad_bindings(const Component& owner, std::string_view what, std::string_view field,
                         const std::vector<UiBinding>& bindings, bool value_arg = false);

}  // namespace fd
