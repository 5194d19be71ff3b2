/*
 * Turns a controller's JSON into a ControllerDef, one section at a time: parameters, states,
 * default state, then transitions. The order matters, because later sections name parameters and
 * states and are resolved at once to indices into what is already in the definition. Each reader
 * returns at its first error, with the JSON pointer of the place. The definition is built in a
 * local, which reaches the caller only when everything has been read.
 */
#include "engine/anim/internal/controller_file.h"

#include "engine/anim/internal/anim_file.h"

namespace fd {
namespace {

using json = nlohmann::json;

// Appends names in file order; that position is the index that Condition::parameter holds.
Status read_parameters(const AnimFile& f, const json& j, ControllerDef& def) {
  if (Status st = f.array(j, "/parameters"); !st) return st;
  for (size_t i = 0; i < j.size(); ++i) {
    std::string at = pointer_index("/parameters", i), name;
    if (Status st = f.text(j[i], at, name); !st) return st;
    // Compared with the names read so far, so ["walk", "run", "walk"] fails at index 2, the second
    // "walk".
    if (def.find_parameter(name) >= 0) return f.fail(at, "parameter '" + name + "' is named twice");
    def.parameters.push_back(std::move(name));
  }
  return Status::ok();
}

// Appends one state, leaving its clip pointer null: only the clip's name is known here.
Status read_state(const AnimFile& f, const json& j, const std::string& at, ControllerDef& def) {
  if (Status st = f.object(j, at, {"name", "clip", "speed", "loop"}); !st) return st;
  StateDef s;
  // Required keys are checked before they are read: operator[] on a const json must not be given a
  // missing key.
  if (!j.contains("name")) return f.fail(at, "a state needs a name");
  if (Status st = f.text(j["name"], at + "/name", s.name); !st) return st;
  // Transitions and the default refer to states by name, so a name must lead to one index.
  if (def.find_state(s.name) >= 0) return f.fail(at + "/name", "state '" + s.name + "' is named twice");
  if (!j.contains("clip")) return f.fail(at, "state '" + s.name + "' needs a clip");
  if (Status st = f.text(j["clip"], at + "/clip", s.clip_name); !st) return st;
  if (j.contains("speed")) {
    // No minimum is passed, so zero and negative speeds are accepted.
    if (Status st = f.number(j["speed"], at + "/speed", s.speed); !st) return st;
  }
  if (j.contains("loop")) {
    bool loop = false;
    if (Status st = f.boolean(j["loop"], at + "/loop", loop); !st) return st;
    // Set only when the key is present: "loop": false overrides a looping clip, while no key
    // leaves the choice to the clip.
    s.loop = loop;
  }
  def.states.push_back(std::move(s));
  return Status::ok();
}

// Resolves a state name to its index. On an unknown name `out` is left negative, so callers must
// return the error without using it.
Status state_index(const AnimFile& f, const json& j, const std::string& at, const ControllerDef& def, int& out) {
  std::string name;
  if (Status st = f.text(j, at, name); !st) return st;
  out = def.find_state(name);
  if (out < 0) return f.fail(at, "no state named '" + name + "'");
  return Status::ok();
}

// Accepts "any", one state name or a list of names.
Status read_from(const AnimFile& f, const json& j, const std::string& at, const ControllerDef& def, TransitionDef& t) {
  // Tested before names are looked up, so a lone "any" means every state; inside a list it is
  // looked up like any other state name.
  if (j == "any") {
    t.from_any = true;
    return Status::ok();
  }
  if (!j.is_array()) {
    int s = -1;
    if (Status st = state_index(f, j, at, def, s); !st) return st;
    t.from.push_back(s);
    return Status::ok();
  }
  // An empty list would leave a transition with no source at all, one that could never match.
  if (j.empty()) return f.fail(at, "a transition comes from at least one state");
  for (size_t i = 0; i < j.size(); ++i) {
    int s = -1;
    if (Status st = state_index(f, j[i], pointer_index(at, i), def, s); !st) return st;
    t.from.push_back(s);
  }
  return Status::ok();
}

// Makes one condition of each key. With parameters ["walk", "run"], {"run": true} becomes
// parameter 1, value true. An empty object adds no conditions, so the transition always holds as
// far as parameters go.
Status read_when(const AnimFile& f, const json& j, const std::string& at, const ControllerDef& def, TransitionDef& t) {
  if (!j.is_object()) return f.fail(at, "expected an object of parameter values, found " + found(j));
  for (const auto& [name, value] : j.items()) {
    std::string place = pointer_key(at, name);
    Condition c;
    c.parameter = def.find_parameter(name);
    if (c.parameter < 0) return f.fail(place, "no parameter named '" + name + "'");
    if (Status st = f.boolean(value, place, c.value); !st) return st;
    t.when.push_back(c);
  }
  return Status::ok();
}

// Reads one transition; optional keys that are absent keep the defaults of TransitionDef. All
// states must be in `def` by now, since a transition may lead to any of them.
Status read_transition(const AnimFile& f, const json& j, const std::string& at, ControllerDef& def) {
  if (Status st = f.object(j, at, {"from", "to", "when", "on_end", "fade", "keep_time"}); !st) return st;
  TransitionDef t;
  if (!j.contains("from")) return f.fail(at, "a transition needs \"from\" (a state, a list of states or \"any\")");
  if (Status st = read_from(f, j["from"], at + "/from", def, t); !st) return st;
  if (!j.contains("to")) return f.fail(at, "a transition needs \"to\"");
  if (Status st = state_index(f, j["to"], at + "/to", def, t.to); !st) return st;
  if (j.contains("when")) {
    if (Status st = read_when(f, j["when"], at + "/when", def, t); !st) return st;
  }
  if (j.contains("on_end")) {
    if (Status st = f.boolean(j["on_end"], at + "/on_end", t.on_end); !st) return st;
  }
  if (j.contains("fade")) {
    // The last argument is the minimum: a fade of 0 is an immediate change, a negative one is an
    // error.
    if (Status st = f.number(j["fade"], at + "/fade", t.fade, 0); !st) return st;
  }
  if (j.contains("keep_time")) {
    if (Status st = f.boolean(j["keep_time"], at + "/keep_time", t.keep_time); !st) return st;
  }
  def.transitions.push_back(std::move(t));
  return Status::ok();
}

}  // namespace

Status parse_controller(std::string_view text, const std::string& file, std::string name, ControllerDef& out) {
  AnimFile f(file);
  json doc;
  if (Status st = f.parse(text, doc); !st) return st;
  // The empty pointer stands for the whole document. A misspelt section name is an error here
  // instead of being ignored.
  if (Status st = f.object(doc, "", {"parameters", "states", "default", "transitions"}); !st) return st;
  ControllerDef def;
  def.name = std::move(name);
  if (doc.contains("parameters")) {
    if (Status st = read_parameters(f, doc["parameters"], def); !st) return st;
  }
  if (!doc.contains("states")) return f.fail("", "a controller needs states");
  const json& states = doc["states"];
  if (Status st = f.array(states, "/states"); !st) return st;
  if (states.empty()) return f.fail("/states", "a controller needs at least one state");
  for (size_t i = 0; i < states.size(); ++i) {
    if (Status st = read_state(f, states[i], pointer_index("/states", i), def); !st) return st;
  }
  if (!doc.contains("default")) return f.fail("", "a controller needs a default state");
  if (Status st = state_index(f, doc["default"], "/default", def, def.default_state); !st) return st;
  if (doc.contains("transitions")) {
    const json& list = doc["transitions"];
    if (Status st = f.array(list, "/transitions"); !st) return st;
    for (size_t i = 0; i < list.size(); ++i) {
      if (Status st = read_transition(f, list[i], pointer_index("/transitions", i), def); !st) return st;
    }
  }
  // The only write to `out`, after the last possible failure.
  out = std::move(def);
  return Status::ok();
}

}  // namespace fd
