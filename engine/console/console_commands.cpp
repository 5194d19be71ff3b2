// The console's commands that act: scenes, time, input, operations, fields, the store and the
// application's standing. print and expect are here too, as dispatchers into their own tables.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/world_bounds.h"
#include "engine/data/value_json.h"
#include "engine/console/internal/console_builtins.h"
#include "engine/console/console_json.h"
#include "engine/console/field_access.h"
#include "engine/scene/world.h"
#include "engine/store/store.h"

namespace fd {
namespace {

using nlohmann::json;
using Args = Console::Args;

// A run this long is a typo (seconds 1e9), not a test.
constexpr uint64_t kMaxFrames = 100'000'000;

// A number as a person writes it: 600, 0.05, 1.66667e+06.
std::string shown(double v) {
  // %g keeps six significant digits, so the text is rounded and fit for messages only; nothing
  // reads it back. The longest result, such as -1.79769e+308, fits the buffer with room to spare.
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// Wants exactly n tokens after the command's name, which is not in args: `frames 600` has one.
// Callers test is_done() and hand any other outcome straight back, so the usage text becomes the
// command's answer.
Outcome arity(Args args, size_t n, const char* usage) {
  if (args.size() == n) return Outcome::done();
  return Outcome::error(std::string("usage: ") + usage);
}

// Puts the position of the matching word in `out`, so the order of `words` is part of each call:
// callers compare the index with 0, 1 or 3. The match is exact and case-sensitive, and `out` keeps
// its old value when no word fits.
Outcome pick(const Token& token, std::initializer_list<std::string_view> words, const char* usage, size_t& out) {
  size_t i = 0;
  for (std::string_view w : words) {
    if (token.text == w) {
      out = i;
      return Outcome::done();
    }
    ++i;
  }
  return Outcome::error(std::string("usage: ") + usage);
}

// The last step of both frames and seconds. The limit is tested here on the final integer count,
// whatever rounding frames_for applied on the way.
Outcome advance(Console& c, uint64_t frames) {
  if (frames > kMaxFrames) return Outcome::error("more than 100000000 frames at once");
  c.advance(frames);
  return Outcome::done();
}

Outcome frames(Console& c, Args a) {
  if (Outcome o = arity(a, 1, "frames N"); !o.is_done()) return o;
  double n = 0;
  if (Outcome o = c.number(a[0], n); !o.is_done()) return o;
  // A fraction differs from its floor and is refused rather than rounded: 2.5 against 2. NaN
  // differs from itself, so it stops here too. 0 passes and asks for an advance of no frames.
  if (n < 0 || n != std::floor(n)) return Outcome::error("frames takes a whole number of 0 or more, not " + a[0].text);
  // Checked as a double: converting one past what a uint64_t holds is undefined.
  if (n > double(kMaxFrames)) return Outcome::error("more than 100000000 frames at once");
  return advance(c, uint64_t(n));
}

Outcome seconds(Console& c, Args a) {
  if (Outcome o = arity(a, 1, "seconds S"); !o.is_done()) return o;
  double s = 0;
  if (Outcome o = c.number(a[0], s); !o.is_done()) return o;
  if (s < 0) return Outcome::error("seconds takes 0 or more, not " + a[0].text);
  // The quotient is tested as a double before frames_for makes a count of it. At a frame time of
  // 0.02 s, 3000000 s would be 150000000 frames and is refused.
  if (s / c.dt() > double(kMaxFrames)) return Outcome::error("more than 100000000 frames at once");
  return advance(c, c.frames_for(s));
}

Outcome load(Console& c, Args a) {
  if (Outcome o = arity(a, 1, "load SCENE"); !o.is_done()) return o;
  // The mark is set before the load, so problems reported while the scene loads fall inside the
  // window that `expect problem` and `expect noproblem` read. Set afterwards, it would hide them.
  // It moves even when the load then fails.
  c.set_problem_mark(c.world().problems().count());
  return Outcome::from(c.world().load_scene_now(c.expand(a[0])));
}

// The axis names a script may use. The error message in axis() spells the same list by hand, so
// the two have to change together.
constexpr std::string_view kAxes[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};
// The same holds here: button() repeats these names in its error text.
constexpr std::string_view kButtons[] = {"Jump", "Sprint", "Fire1"};

// N is deduced from the array, so lists of different lengths share one scan. Names match whole and
// case-sensitively: `jump` is not `Jump`.
template <size_t N>
bool known(const std::string_view (&names)[N], std::string_view name) {
  for (std::string_view n : names) {
    if (n == name) return true;
  }
  return false;
}

Outcome axis(Console& c, Args a) {
  if (Outcome o = arity(a, 2, "axis NAME VALUE"); !o.is_done()) return o;
  if (!known(kAxes, a[0].text)) {
    return Outcome::error("no axis \"" + a[0].text + "\" (Horizontal, Vertical, \"Mouse X\", \"Mouse Y\")");
  }
  double v = 0;
  if (Outcome o = c.number(a[1], v); !o.is_done()) return o;
  // Held to the input's range before it becomes a float (a double past float's range does not fit).
  constexpr double kMax = InputState::kMaxAxis;
  // A value outside the range is pulled to the nearest end, not refused, so the command still
  // succeeds.
  c.world().input().set_axis(a[0].text, float(std::clamp(v, -kMax, kMax)));
  return Outcome::done();
}

Outcome button(Console& c, Args a) {
  if (Outcome o = arity(a, 2, "button NAME down|up"); !o.is_done()) return o;
  if (!known(kButtons, a[0].text)) return Outcome::error("no button \"" + a[0].text + "\" (Jump, Sprint, Fire1)");
  size_t up = 0;
  // The index doubles as the state: down is 0 and up is 1, so `up == 0` below means pressed.
  // Swapping the two words here would invert every press.
  if (Outcome o = pick(a[1], {"down", "up"}, "button NAME down|up", up); !o.is_done()) return o;
  c.world().input().set_button(a[0].text, up == 0);
  return Outcome::done();
}

std::string key_list() {
  std::string list;
  // Built from InputState's own names, so the error text follows the key set without a second list
  // to maintain. The separator is left out while the list is still empty, which keeps a comma off
  // the front.
  for (std::string_view name : InputState::key_names()) list += (list.empty() ? "" : ", ") + std::string(name);
  return list;
}

Outcome key(Console& c, Args a) {
  if (Outcome o = arity(a, 2, "key NAME down|up"); !o.is_done()) return o;
  // Unlike axes and buttons, key names are checked by InputState itself; no table here limits
  // them.
  if (!InputState::is_key_name(a[0].text)) return Outcome::error("no key \"" + a[0].text + "\" (" + key_list() + ")");
  size_t up = 0;
  if (Outcome o = pick(a[1], {"down", "up"}, "key NAME down|up", up); !o.is_done()) return o;
  c.world().input().set_key(a[0].text, up == 0);
  return Outcome::done();
}

// True when the double is a float of the same magnitude's range: past it the conversion is undefined.
bool fits_float(double v) { return std::fabs(v) <= double(std::numeric_limits<float>::max()); }

// An operation's argument, read as the kind the operation takes.
Outcome op_arg(Console& c, const Token& token, ArgKind kind, OpArg& out) {
  std::string text;
  // Only a string operation passes a type to value_json. For the other kinds the type is null, and
  // the JSON that comes back shows its own kind, which the switch then checks.
  if (Outcome o = c.value_json(token, kind == ArgKind::String ? &primitive_value_type(ValueKind::String) : nullptr, text);
      !o.is_done()) {
    return o;
  }
  json v;
  // The result is not tested: text that is no JSON leaves v discarded, and a discarded value fails
  // the number and boolean checks below, so it ends in wrong().
  parse_json(text, v);
  auto wrong = [&] { return Outcome::error(std::string("the operation takes ") + arg_kind_name(kind) + ", not " + token.text); };
  switch (kind) {
    case ArgKind::Int:
      // The kind is tested before the value is read, as the get calls rely on an integer. 2.0 is a
      // floating-point number in JSON and is refused, and so is 3000000000, which fits int64_t but
      // not int.
      if (!v.is_number_integer() || v.get<int64_t>() < std::numeric_limits<int>::min() ||
          v.get<int64_t>() > std::numeric_limits<int>::max()) {
        return wrong();
      }
      out = int(v.get<int64_t>());
      return Outcome::done();
    case ArgKind::Float:
      // Whole numbers are accepted, so `3` serves for a float. The range is checked on the double
      // before the narrowing: 1e39 is refused, as float ends near 3.4e38.
      if (!v.is_number() || !fits_float(v.get<double>())) return wrong();
      out = v.get<float>();
      return Outcome::done();
    case ArgKind::Bool:
      if (!v.is_boolean()) return wrong();
      out = v.get<bool>();
      return Outcome::done();
    case ArgKind::String:
      // Anything that did not parse to a JSON string goes in as the text value_json gave, so this
      // kind refuses nothing at this point.
      out = v.is_string() ? v.get<std::string>() : text;
      return Outcome::done();
    // No value suits an argument of kind None, so it leaves the switch and gets the same answer as
    // a mismatch.
    case ArgKind::None: break;
  }
  return wrong();
}

// Reaches inactive objects and disabled components, as a button binding's call does.
Outcome call(Console& c, Args a) {
  if (a.size() < 2) return Outcome::error("usage: call TARGET Type.Operation [ARG ...]");
  SceneObject* object = nullptr;
  if (Outcome o = c.resolve(a[0], object); !o.is_done()) return o;
  const std::string& type_and_op = a[1].text;
  // Split at the first dot: `Door.Open` gives class `Door` and operation `Open`. A second dot
  // would stay in the operation's name and fail the lookup.
  size_t dot = type_and_op.find('.');
  if (dot == std::string::npos) return Outcome::error("call names Type.Operation, not " + type_and_op);
  std::string type_name = type_and_op.substr(0, dot), op_name = type_and_op.substr(dot + 1);
  const TypeInfo* type = c.world().registry().find(type_name);
  if (!type) return Outcome::error("no component class \"" + type_name + "\"");
  const OpInfo* op = type->find_op(op_name);
  if (!op) return Outcome::error(type_name + " has no operation \"" + op_name + "\"");
  Component* component = nullptr;
  for (const auto& comp : object->components()) {
    // Types are compared by address, which relies on the registry handing out the same TypeInfo
    // object that components report. With several components of the class on one object, the first
    // in the list is called.
    if (&comp->type() == type) {
      component = comp.get();
      break;
    }
  }
  if (!component) return Outcome::error(object->path() + " has no " + type_name + " component");
  // The target and the operation take the first two tokens and the rest are arguments. The size
  // check at the top keeps this unsigned subtraction from wrapping.
  if (a.size() - 2 != op->args.size()) {
    std::string kinds;
    for (ArgKind kind : op->args) kinds += std::string(kinds.empty() ? "" : ", ") + arg_kind_name(kind);
    // The wording follows the count: "no argument", "one argument (...)" or "2 arguments (...)",
    // with the kinds in the order the operation takes them.
    std::string wanted = op->args.empty()       ? std::string("no argument")
                         : op->args.size() == 1 ? "one argument (" + kinds + ")"
                                                : std::to_string(op->args.size()) + " arguments (" + kinds + ")";
    return Outcome::error(type_and_op + " takes " + wanted + ", not " + std::to_string(a.size() - 2));
  }
  // Every argument is converted before the operation runs, so a bad third argument leaves the
  // operation uncalled rather than half done.
  std::vector<OpArg> args(op->args.size());
  for (size_t i = 0; i < args.size(); ++i) {
    if (Outcome o = op_arg(c, a[2 + i], op->args[i], args[i]); !o.is_done()) return o;
  }
  c.world().call_outside([&] { op->call_args(*component, args); });
  return Outcome::done();
}

Outcome set(Console& c, Args a) {
  if (Outcome o = arity(a, 3, "set TARGET Type.field JSON"); !o.is_done()) return o;
  FieldAccess access;
  if (Outcome o = c.field(a[0], a[1], access); !o.is_done()) return o;
  std::string text;
  // The value is read against the field's own type, so the field has to be found first. Until
  // access.set below, the command has only looked things up, and a target, field or value that is
  // refused changes nothing.
  if (Outcome o = c.value_json(a[2], &access.value_type(), text); !o.is_done()) return o;
  return Outcome::from(access.set(text, c.ref_reader()));
}

// A place to move to, checked in double before it becomes floats.
Outcome place(const double (&xyz)[3], Vec3& out) {
  for (double v : xyz) {
    // Written as a negated <= so that NaN is refused as well: each comparison with NaN is false,
    // and `> limit` would let it through. `out` is written only once all three coordinates have
    // passed.
    if (!(std::fabs(v) <= double(kWorldHalfExtent))) {
      return Outcome::error("move takes a place inside the world (each coordinate within 10000 m of the origin)");
    }
  }
  out = {float(xyz[0]), float(xyz[1]), float(xyz[2])};
  return Outcome::done();
}

Outcome vector_arg(Console& c, Args a, Vec3& out) {
  // Three tokens are three numbers, each read through c.number, so a bad one gives that call's own
  // error. One token has to be a JSON array; each way that form can fail ends in the shared usage
  // text below.
  if (a.size() == 3) {
    double xyz[3];
    for (int i = 0; i < 3; ++i) {
      if (Outcome o = c.number(a[i], xyz[i]); !o.is_done()) return o;
    }
    return place(xyz, out);
  }
  std::string text;
  json v;
  // The order of the tests matters: the text must parse, then be an array, then have three
  // elements, before v[0] to v[2] are looked at. [1,2] stops at the size, [1,2,"x"] at the last
  // element.
  if (a.size() == 1 && c.value_json(a[0], nullptr, text).is_done() && parse_json(text, v) && v.is_array() &&
      v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number()) {
    const double xyz[3] = {v[0].get<double>(), v[1].get<double>(), v[2].get<double>()};
    return place(xyz, out);
  }
  return Outcome::error("usage: move TARGET X Y Z, move TARGET [x,y,z] or move TARGET to TARGET2");
}

Outcome move(Console& c, Args a) {
  if (a.empty()) return Outcome::error("usage: move TARGET X Y Z or move TARGET to TARGET2");
  SceneObject* object = nullptr;
  if (Outcome o = c.resolve(a[0], object); !o.is_done()) return o;
  Vec3 to;
  // `move A to B` has three tokens and `move A X Y Z` has four, so the forms cannot be confused. A
  // quoted "to" is not the keyword; it goes on to vector_arg, which refuses two tokens.
  if (a.size() == 3 && a[1].text == "to" && !a[1].quoted) {
    SceneObject* other = nullptr;
    if (Outcome o = c.resolve(a[2], other); !o.is_done()) return o;
    // The other object's position is taken as it stands, without the range check that typed
    // coordinates get in place().
    to = other->position();
  } else if (Outcome o = vector_arg(c, a.subspan(1), to); !o.is_done()) {
    return o;
  }
  // Reached only when every target and number has been read, so a failed move leaves the object
  // where it was.
  object->set_position(to);
  return Outcome::done();
}

// Plain ASCII ranges, so the locale has no say. `door_2` is a name; `2door`, `door-2` and the
// empty string are not.
bool variable_name(std::string_view name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char ch : name) {
    if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_')) return false;
  }
  return true;
}

Outcome let(Console& c, Args a) {
  if (Outcome o = arity(a, 3, "let NAME TARGET Type.field"); !o.is_done()) return o;
  if (!variable_name(a[0].text)) return Outcome::error("a name is letters, digits and _, not " + a[0].text);
  FieldAccess access;
  if (Outcome o = c.field(a[1], a[2], access); !o.is_done()) return o;
  ConsoleVariable v;
  // The value is captured as JSON text now; later changes to the field do not reach the variable.
  v.json = access.get(c.ref_writer());
  // A path is a plain string by type, yet it stands for the object it names, so the target's own
  // id is kept beside it. The resolve result is dereferenced untested, relying on c.field having
  // just accepted the same target.
  if (a[2].text == "Object.path") {
    v.object = c.resolve(a[1]).object->id();
  } else if (access.value_type().kind == ValueKind::Object || access.value_type().kind == ValueKind::Component) {
    // For a field that refers to an object or component, the referenced object is recorded, not
    // the one that owns the field.
    if (Status st = access.referenced_object(v.object); !st) return Outcome::error(st.message());
  }
  // Stored last, so a let that fails leaves an earlier variable of that name as it was; one that
  // succeeds replaces it.
  c.variables()[a[0].text] = std::move(v);
  return Outcome::done();
}

Outcome store(Console& c, Args a) {
  // `wipe` counts only as the sole token, so `store set wipe 1` still writes a key called wipe.
  if (a.size() == 1 && a[0].text == "wipe") return Outcome::from(c.store().wipe());
  if (a.size() != 3 || a[0].text != "set") return Outcome::error("usage: store set KEY N or store wipe");
  double n = 0;
  if (Outcome o = c.number(a[2], n); !o.is_done()) return o;
  // Checked as a double before the cast to int32_t: 3.5 fails the floor test, 2147483648 the upper
  // bound, and NaN the floor test as it never equals itself.
  if (n != std::floor(n) || n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) {
    return Outcome::error("the store holds whole numbers from -2147483648 to 2147483647, not " + a[2].text);
  }
  return Outcome::from(c.store().set(c.expand(a[1]), int32_t(n)));
}

Outcome dev(Console& c, Args a) {
  size_t which = 0;
  if (Outcome o = arity(a, 1, "dev on|off"); !o.is_done()) return o;
  if (Outcome o = pick(a[0], {"on", "off"}, "dev on|off", which); !o.is_done()) return o;
  c.world().app().set_dev_keys(which == 0);
  return Outcome::done();
}

// Reachability is read by the game during frames, so a change now shows from the next frame on.
Outcome net(Console& c, Args a) {
  size_t which = 0;
  if (Outcome o = arity(a, 1, "net online|offline"); !o.is_done()) return o;
  if (Outcome o = pick(a[0], {"online", "offline"}, "net online|offline", which); !o.is_done()) return o;
  c.world().app().set_online(which == 0);
  return Outcome::done();
}

// blur / focus: the window loses / gets back the keyboard focus (another window clicked), which
// leaves the app in the foreground.
Outcome app(Console& c, Args a) {
  size_t which = 0;
  const char* usage = "app background|foreground|blur|focus";
  if (Outcome o = arity(a, 1, usage); !o.is_done()) return o;
  if (Outcome o = pick(a[0], {"background", "foreground", "blur", "focus"}, usage, which); !o.is_done()) return o;
  // The index carries both choices: 0 and 1 (background, foreground) go to the world, 2 and 3
  // (blur, focus) to the application. A word added to the list has to keep this split.
  if (which < 2) c.world().set_foreground(which == 1);
  else c.world().app().set_focused(which == 3);
  return Outcome::done();
}

Outcome clock(Console& c, Args a) {
  if (a.size() != 2 || a[0].text != "advance") return Outcome::error("usage: clock advance HOURS");
  double hours = 0;
  if (Outcome o = c.number(a[1], hours); !o.is_done()) return o;
  // The clock only moves forward; ten thousand years is past every expiry time.
  if (hours < 0 || hours > 24.0 * 365 * 10000) return Outcome::error("clock advance takes 0 or more hours, not " + a[1].text);
  // Rounded to whole seconds: 0.5 hours is 1800 s, while 0.0001 hours is 0.36 s and becomes 0. At
  // the upper bound, 87600000 hours make 315360000000 s, well within what llround returns.
  c.world().app().advance_clock(std::chrono::seconds(std::llround(hours * 3600)));
  return Outcome::done();
}

Outcome log(Console& c, Args a) {
  // The word `clear` is required, so a bare `log` answers with its usage and erases nothing.
  if (a.size() != 1 || a[0].text != "clear") return Outcome::error("usage: log clear");
  c.clear_logs();
  return Outcome::done();
}

Outcome print(Console& c, Args a) {
  std::string text;
  // The text is completed before anything is written, so a failed print puts out no partial line.
  if (Outcome o = c.print(a, text); !o.is_done()) return o;
  c.print_line(text);
  return Outcome::done();
}

// Checks the condition once, at the current moment; until runs the same evaluate again and again.
Outcome expect(Console& c, Args a) { return c.evaluate(a); }

// until CONDITION within S: the condition is checked before each frame, the last time after S seconds.
Outcome until(Console& c, Args a) {
  // Three tokens are the least: one of condition, `within` and the time. The keyword is looked for
  // from the end, so the condition may have any length.
  if (a.size() < 3 || a[a.size() - 2].text != "within") return Outcome::error("usage: until CONDITION within S");
  double s = 0;
  if (Outcome o = c.number(a.back(), s); !o.is_done()) return o;
  if (s < 0) return Outcome::error("until ... within takes 0 or more seconds, not " + a.back().text);
  if (s / c.dt() > double(kMaxFrames)) {
    return Outcome::error("until ... within takes at most 100000000 frames (" + shown(double(kMaxFrames) * c.dt()) +
                          " s at this frame time), not " + a.back().text + " s");
  }
  // A view of the leading tokens: `until Door active within 5` leaves `Door active`, exactly what
  // expect would be given.
  Args condition = a.first(a.size() - 2);
  uint64_t limit = c.frames_for(s);
  // Game time is bounded above; wall time is bounded too, as a frame can take long.
  const auto started = std::chrono::steady_clock::now();
  const auto wall_limit = std::chrono::duration<double>(c.until_wall_seconds());
  // n is the number of frames already run. With a limit of 3 the condition is checked at n = 0, 1,
  // 2 and 3, with three frames between; with a limit of 0 it is checked once and no frame runs.
  for (uint64_t n = 0;; ++n) {
    Outcome o = c.evaluate(condition);
    // A met condition ends the wait, and so does a script error, which waiting would not cure. A
    // failed condition or an unresolved target may change with the next frame, so the loop goes
    // on.
    if (o.kind == Outcome::Kind::Done || o.kind == Outcome::Kind::Error) return o;
    if (n == limit) {
      // Once time is up, a target that still does not resolve counts as a failed expectation, with
      // the resolver's message as the actual value.
      if (o.kind == Outcome::Kind::Unresolved) return Outcome::failed("a target that resolves", o.message);
      o.actual += " (after " + a.back().text + " s)";
      return o;
    }
    // Tested after the condition and the frame limit, so both of those take precedence, and the
    // condition is checked at least once however short the wall limit is.
    if (std::chrono::steady_clock::now() - started > wall_limit) {
      return Outcome::error("until gave up after " + shown(c.until_wall_seconds()) +
                            " s of wall-clock time (the limit of one until), " + std::to_string(n) +
                            " frames in, with the condition still not met");
    }
    c.advance(1);
  }
}

}  // namespace

void add_builtin_commands(Console& c) {
  c.add_command("load", load);
  c.add_command("frames", frames);
  c.add_command("seconds", seconds);
  c.add_command("axis", axis);
  c.add_command("button", button);
  c.add_command("key", key);
  c.add_command("call", call);
  c.add_command("set", set);
  c.add_command("move", move);
  c.add_command("let", let);
  c.add_command("until", until);
  c.add_command("store", store);
  c.add_command("dev", dev);
  c.add_command("net", net);
  c.add_command("app", app);
  c.add_command("clock", clock);
  c.add_command("log", log);
  c.add_command("print", print);
  c.add_command("expect", expect);
}

}  // namespace fd
