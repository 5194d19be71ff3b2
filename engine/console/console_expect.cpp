// The conditions of `expect` and `until`: of objects and fields, of the store, the scene, the time
// scale, the informational log and the problems.
#include <algorithm>

#include "engine/data/value_json.h"
#include "engine/console/internal/console_builtins.h"
#include "engine/console/console_json.h"
#include "engine/console/field_access.h"
#include "engine/console/value_compare.h"
#include "engine/scene/world.h"
#include "engine/store/store.h"

namespace fd {
namespace {

using nlohmann::json;
using Args = Console::Args;

// `OP VALUE` or `~= VALUE TOLERANCE` against `actual`. A field turns the value into the field's own
// form first (a target into its path, a number into a float).
Outcome compare(Console& c, const json& actual, Args rest, const FieldAccess* field, const std::string& usage) {
  CompareOp op;
  // The emptiness test has to come first, as it guards rest[0]. `op` has no value until
  // parse_compare_op succeeds, so nothing before this point may use it.
  if (rest.empty() || !parse_compare_op(rest[0].text, op)) {
    return Outcome::error("expected an operator (== != < <= > >= ~=) in " + usage);
  }
  // The counts include the operator: `< 5` is two tokens, `~= 5 0.1` is three. A tolerance after
  // any other operator is refused, not ignored.
  if (rest.size() != (op == CompareOp::Near ? 3u : 2u)) {
    return Outcome::error(op == CompareOp::Near ? "~= takes a value and a tolerance" : "usage: " + usage);
  }
  std::string text;
  if (Outcome o = c.value_json(rest[1], field ? &field->value_type() : nullptr, text); !o.is_done()) return o;
  if (field) {
    std::string canonical;
    // The actual value of a field was written through the same ref_writer, so after this step both
    // sides use one spelling and can be compared as JSON.
    if (Status st = field->canonical(text, c.ref_reader(), c.ref_writer(), canonical); !st) return Outcome::error(st.message());
    text = canonical;
  }
  json expected;
  parse_json(text, expected);
  double tolerance = 0;
  if (op == CompareOp::Near) {
    if (Outcome o = c.number(rest[2], tolerance); !o.is_done()) return o;
  }
  bool holds = false;
  // Two different ways to miss: a comparison that cannot be made is a script error, which ends an
  // until at once, while one that merely does not hold is a failure, which until keeps waiting on.
  if (Status st = compare_values(actual, op, expected, tolerance, holds); !st) return Outcome::error(st.message());
  if (holds) return Outcome::done();
  // The report shows the expected value after conversion, while the tolerance appears as typed:
  // `~= 5 within 0.1`.
  std::string want = std::string(compare_op_text(op)) + " " + to_json_line(expected);
  if (op == CompareOp::Near) want += " within " + rest[2].text;
  return Outcome::failed(want, to_json_line(actual));
}

Outcome existence(Console& c, const Token& target, bool want_exists) {
  // Uses the resolve that returns a result rather than an outcome, because here a missing target
  // is an answer, not a fault. Only an invalid target is an error, for `gone` as much as for
  // `exists`.
  TargetResult r = c.resolve(target);
  if (r.kind == TargetResult::Kind::Invalid) return Outcome::error(r.message);
  if (r.found() == want_exists) return Outcome::done();
  return want_exists ? Outcome::failed("exists", "gone (" + r.message + ")")
                     : Outcome::failed("gone", "exists: " + r.object->path());
}

Outcome activity(Console& c, const Token& target, bool want_active) {
  SceneObject* o = nullptr;
  // A target that does not resolve is passed back as it is, so a missing object does not satisfy
  // `inactive`.
  if (Outcome out = c.resolve(target, o); !out.is_done()) return out;
  if (o->active_in_hierarchy() == want_active) return Outcome::done();
  std::string actual = o->active_in_hierarchy() ? "active" : "inactive";
  // An object can be inactive with its own flag on; the note points the reader to its ancestors
  // instead.
  if (!o->active_in_hierarchy() && o->active_self()) actual += " (its own flag is on; an ancestor is inactive)";
  return Outcome::failed(want_active ? "active" : "inactive", actual);
}

Outcome store_condition(Console& c, Args a) {
  if (a.empty()) return Outcome::error("usage: expect store KEY OP N");
  // The key is taken off and the rest goes on as `OP N`. With no field given, the expected value
  // is compared as parsed, without conversion to a field's form.
  return compare(c, json(c.store().get(c.expand(a[0]))), a.subspan(1), nullptr, "expect store KEY OP N");
}

Outcome scene_condition(Console& c, Args a) {
  // Only equality makes sense for a name, and the name is taken as plain text rather than JSON, so
  // `scene == Menu` needs no quotes. That is why compare is not used.
  if (a.size() != 2 || (a[0].text != "==" && a[0].text != "!=")) return Outcome::error("usage: expect scene == NAME (or !=)");
  const std::string& now = c.world().scene_name();
  std::string name = c.expand(a[1]);
  // True when equality and the operator agree. In scene Menu, `!= Menu` gives true == false, so
  // the check fails and reports `!= Menu` against Menu.
  if ((now == name) == (a[0].text == "==")) return Outcome::done();
  return Outcome::failed(a[0].text + " " + name, now);
}

Outcome timescale_condition(Console& c, Args a) {
  // Tidied because the scale is a float: 0.3f widened to double is not the 0.3 a script writes,
  // and == would fail.
  return compare(c, json(tidy_float(c.world().frame_time_scale())), a, nullptr, "expect timescale OP N");
}

// The latest few of these lines (the log's since the start or the last `log clear`, the problems in
// their window), for a report.
std::string recent_lines(const std::vector<std::string>& lines) {
  constexpr size_t kShown = 20;
  // With 25 lines, `from` is 5: the last 20 are shown after "5 earlier lines, then ". With 20 or
  // fewer it is 0 and no prefix appears; the test also keeps the unsigned subtraction from
  // wrapping.
  size_t from = lines.size() > kShown ? lines.size() - kShown : 0;
  json shown(std::vector<std::string>(lines.begin() + long(from), lines.end()));
  return (from ? std::to_string(from) + " earlier lines, then " : std::string()) + to_json_line(shown);
}

Outcome log_condition(Console& c, Args a, bool want) {
  if (a.size() != 1) return Outcome::error(want ? "usage: expect log \"line\"" : "usage: expect nolog \"line\"");
  std::string line = c.expand(a[0]);
  // One test serves both `log` and `nolog` through `want`. It moves no mark, so the same line can
  // satisfy one check after another, unlike a problem.
  if (c.world().log().contains(line) == want) return Outcome::done();
  return Outcome::failed(std::string(want ? "a log line " : "no log line ") + to_json_line(json(line)),
                         recent_lines(c.world().log().lines()));
}

// `expect problem TEXT`: some problem reported in the window contains TEXT. `expect noproblem`: none
// was reported in it. The window (Console::problem_mark) closes when the check holds, so the next
// check looks at what comes after; `until` leaves it open while it waits.
Outcome problem_condition(Console& c, Args a, bool want) {
  // The two forms differ in arity: `problem` needs its text, `noproblem` takes nothing.
  if (want ? a.size() != 1 : !a.empty()) {
    return Outcome::error(want ? "usage: expect problem \"text\"" : "usage: expect noproblem");
  }
  const Problems& problems = c.world().problems();
  std::vector<std::string> seen = problems.since(c.problem_mark());
  std::string text = want ? c.expand(a[0]) : std::string();
  // With an empty window any_of is false, so `problem` fails and `noproblem` holds.
  bool held = want ? std::any_of(seen.begin(), seen.end(),
                                 [&](const std::string& line) { return line.find(text) != std::string::npos; })
                   : seen.empty();
  if (held) {
    // The mark moves past every problem seen so far, not just the matching one: if three were
    // reported and the text matches the first, the next check sees none of them. A failed check
    // returns below without touching the mark.
    c.set_problem_mark(problems.count());
    return Outcome::done();
  }
  std::string expected = want ? "a problem containing " + to_json_line(json(text)) : std::string("no problem");
  return Outcome::failed(expected + " since the last load or problem check", recent_lines(seen));
}

Outcome distance_condition(Console& c, Args a) {
  const std::string usage = "expect distance TARGET TARGET2 OP NUM";
  if (a.size() < 2) return Outcome::error("usage: " + usage);
  SceneObject* from = nullptr;
  SceneObject* to = nullptr;
  if (Outcome o = c.resolve(a[0], from); !o.is_done()) return o;
  if (Outcome o = c.resolve(a[1], to); !o.is_done()) return o;
  // With just the two targets given, the remaining span is empty and compare answers that an
  // operator is missing.
  return compare(c, json(tidy_float(distance(from->position(), to->position()))), a.subspan(2), nullptr, usage);
}

}  // namespace

Outcome evaluate_target(Console& c, Args a) {
  if (a.size() == 2) {
    const std::string& what = a[1].text;
    // These words are recognised only as the second of exactly two tokens. Any other pair falls
    // through to the usage error below.
    if (what == "exists" || what == "gone") return existence(c, a[0], what == "exists");
    if (what == "active" || what == "inactive") return activity(c, a[0], what == "active");
  }
  // Four tokens are target, field, operator and value. The fifth that ~= needs is left for compare
  // to demand.
  if (a.size() < 4) {
    return Outcome::error("usage: expect TARGET active|inactive|exists|gone, or expect TARGET Type.field OP JSON");
  }
  FieldAccess access;
  if (Outcome o = c.field(a[0], a[1], access); !o.is_done()) return o;
  json actual;
  parse_json(access.get(c.ref_writer()), actual);
  // Passing the access along makes compare convert the expected value to the field's form, which
  // the other conditions do without.
  return compare(c, actual, a.subspan(2), &access, "expect TARGET Type.field OP JSON");
}

void add_builtin_conditions(Console& c) {
  c.add_condition("store", store_condition);
  c.add_condition("scene", scene_condition);
  c.add_condition("timescale", timescale_condition);
  // The paired conditions share one function, and the lambda fixes `want`, since a condition is
  // called with just the console and its tokens.
  c.add_condition("log", [](Console& con, Args a) { return log_condition(con, a, true); });
  c.add_condition("nolog", [](Console& con, Args a) { return log_condition(con, a, false); });
  c.add_condition("distance", distance_condition);
  c.add_condition("problem", [](Console& con, Args a) { return problem_condition(con, a, true); });
  c.add_condition("noproblem", [](Console& con, Args a) { return problem_condition(con, a, false); });
}

}  // namespace fd
