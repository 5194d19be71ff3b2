/*
 * Loads the files one scene or prefab needs into plan_.files and works out how many objects they
 * will produce. load_scene() reads the scene, include() follows its include lists depth first and
 * fills object_files_, and then walk() goes through the objects of those files, reading prefabs
 * where they are used. load_prefab() starts at use_prefab() directly. A parsed file is known by
 * its index in plan_.files, which by_path_ and prefabs_ remember, so a second use finds the first
 * copy. One instance serves one load, since these containers are not cleared in between.
 */
#include "engine/data/scene_files.h"

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <fstream>

#include "engine/data/json_pointer.h"

namespace fd {

// The ranges are spelt out so that the answer does not depend on the locale. With '.', '/', ':'
// and backslash all refused, a name cannot contain '..' or a folder.
bool is_plain_name(std::string_view name) {
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == ' ';
  });
}

Status check_plain_name(const char* what, std::string_view name) {
  if (is_plain_name(name)) return Status::ok();
  return Status::error(std::string("not a ") + what + " name: '" + std::string(name) +
                       "' (letters, digits, spaces, '_' and '-' only)");
}

bool is_plain_path(std::string_view path) {
  for (;;) {
    size_t slash = path.find('/');
    // Without a slash, substr(0, npos) takes the whole rest. An empty piece is not a plain name,
    // so '/a', 'a//b' and 'a/' are all refused.
    if (!is_plain_name(path.substr(0, slash))) return false;
    if (slash == std::string_view::npos) return true;
    path.remove_prefix(slash + 1);
  }
}

namespace {

// For a stack of Main and a, with Main as the last name, this gives 'Main -> a -> Main'.
std::string chain(const std::vector<std::string>& stack, const std::string& last) {
  std::string s;
  for (const std::string& name : stack) s += name + " -> ";
  return s + last;
}

// "scenes/a/b.json" -> "a/b", for messages about includes.
std::string include_name(const std::string& relative) {
  // Cuts at the first slash only, so inner folders stay in the name. The 5 below is the length of
  // '.json', which the path must end with.
  std::string s = relative.substr(relative.find('/') + 1);
  return s.substr(0, s.size() - 5);
}

}  // namespace

Status SceneFiles::fail(uint32_t file, const std::string& pointer, const std::string& reason) const {
  const std::string& path = plan_.files[file]->path;
  return Status::error(pointer.empty() ? path + ": " + reason : path + ": " + pointer + ": " + reason);
}

Status SceneFiles::read(const std::string& relative, uint32_t& file, bool& missing) {
  missing = false;
  // use_prefab() relies on this when walk() has just read the same prefab: the second read costs a
  // lookup and gives the same index.
  if (auto it = by_path_.find(relative); it != by_path_.end()) {
    file = it->second;
    return Status::ok();
  }
  std::string shown = access_.assets_dir.empty() ? relative : access_.assets_dir + "/" + relative;
  std::string text;
  std::string_view view;
  if (access_.memory) {
    auto it = access_.memory->find(relative);
    missing = it == access_.memory->end();
    if (missing) return Status::error(shown + ": no such file");
    view = it->second;
  } else {
    std::error_code ec;
    auto size = std::filesystem::file_size(shown, ec);
    std::ifstream in(shown, std::ios::binary);
    if (ec || !in) {
      missing = !std::filesystem::exists(shown, ec);
      return Status::error(shown + (missing ? ": no such file" : ": cannot be read"));
    }
    text.resize(size);
    if (!in.read(text.data(), std::streamsize(size))) return Status::error(shown + ": cannot be read");
    view = text;
  }
  // On the heap, so the document keeps its address when later reads grow plan_.files while walk()
  // still holds values from it.
  auto f = std::make_unique<SceneFile>();
  f->path = shown;
  std::string error;
  if (!f->doc.parse(view, error)) return Status::error(shown + ": " + error);
  // Registered only after a good parse: a file that failed has no entry in plan_.files and no
  // index in by_path_.
  file = uint32_t(plan_.files.size());
  plan_.files.push_back(std::move(f));
  by_path_[relative] = file;
  return Status::ok();
}

Status SceneFiles::check_top(uint32_t file, bool is_prefab) {
  JsonValue doc = plan_.files[file]->doc.root();
  if (!doc.is_object()) return fail(file, "", std::string("expected an object at the top, found ") + doc.type_name());
  for (size_t i = 0; i < doc.size(); ++i) {
    std::string key(doc.key(i));
    JsonValue value = doc.value(i);
    // In a prefab, 'include' is not accepted here and ends up in the unknown key error below.
    if (key == "objects" || (key == "include" && !is_prefab)) {
      if (!value.is_array()) return fail(file, "/" + key, std::string("expected an array, found ") + value.type_name());
    } else {
      std::string pointer;
      append_pointer_key(pointer, key);
      return fail(file, pointer,
                  "unknown key '" + key + "' at the top (" +
                      (is_prefab ? "a prefab file takes only objects" : "a scene file takes include and objects") + ")");
    }
  }
  if (is_prefab) {
    JsonValue objects = doc.find("objects");
    if (!objects.exists() || objects.size() != 1 || !objects[0].is_object()) {
      return fail(file, "/objects", "a prefab holds exactly one root object");
    }
  }
  return Status::ok();
}

// `relative` has been read; its includes come first, each once, in the order written.
Status SceneFiles::include(const std::string& relative, std::vector<std::string>& stack) {
  uint32_t self = by_path_.at(relative);
  if (Status st = check_top(self, false); !st) return st;
  stack.push_back(include_name(relative));
  JsonValue list = plan_.files[self]->doc.root().find("include");
  if (list.exists()) {
    for (size_t i = 0; i < list.size(); ++i) {
      std::string pointer = "/include/" + std::to_string(i);
      JsonValue item = list[i];
      if (!item.is_string() || !is_plain_path(item.as_string())) {
        return fail(self, pointer, "expected the name of a file in the scenes folder (plain names joined by '/')");
      }
      std::string name(item.as_string());
      // Must come before the by_path_ test: a file still on the stack is in by_path_ too, and a
      // cycle would be skipped silently instead of reported.
      if (std::find(stack.begin(), stack.end(), name) != stack.end()) {
        return fail(self, pointer, "including '" + name + "' makes a cycle: " + chain(stack, name));
      }
      std::string rel = "scenes/" + name + ".json";
      if (by_path_.count(rel)) continue;  // already included elsewhere: its objects are there once
      uint32_t file = 0;
      bool missing = false;
      if (Status st = read(rel, file, missing); !st) {
        return missing ? fail(self, pointer, "no file '" + name + "' to include (" + st.message() + ")") : st;
      }
      if (Status st = include(rel, stack); !st) return st;
    }
  }
  stack.pop_back();
  // Added once its includes are done. If A includes B and C, and B includes C as well, the order
  // is C, B, A.
  object_files_.push_back(self);
  return Status::ok();
}

Status SceneFiles::walk(uint32_t file, JsonValue objects, std::string& pointer, size_t& count) {
  if (!objects.is_array()) return Status::ok();  // the compiler reports malformed objects with their place
  for (size_t i = 0; i < objects.size(); ++i) {
    size_t mark = pointer.size();
    append_pointer_index(pointer, i);
    JsonValue node = objects[i];
    JsonValue prefab = node.find("prefab");
    if (prefab.exists()) {
      if (!prefab.is_string() || !is_plain_name(prefab.as_string())) {
        return fail(file, pointer + "/prefab", "expected a prefab name (letters, digits, spaces, '_' and '-')");
      }
      std::string name(prefab.as_string());
      if (std::find(prefab_stack_.begin(), prefab_stack_.end(), name) != prefab_stack_.end()) {
        return fail(file, pointer + "/prefab", "prefab '" + name + "' contains itself: " + chain(prefab_stack_, name));
      }
      // A first use is read here so that a missing file is reported at the node that names it;
      // use_prefab() does not know that place.
      if (!prefabs_.count(name)) {
        uint32_t pf = 0;
        bool missing = false;
        if (Status st = read("prefabs/" + name + ".json", pf, missing); !st) {
          return missing ? fail(file, pointer + "/prefab", "no prefab named '" + name + "' (" + st.message() + ")") : st;
        }
      }
      // The instance's node is not counted itself: the prefab's root stands for it and is already
      // part of the prefab's size.
      if (Status st = use_prefab(name, count); !st) return st;
    } else {
      ++count;
      if (JsonValue children = node.find("children"); children.exists()) {
        pointer += "/children";
        if (Status st = walk(file, children, pointer, count); !st) return st;
      }
    }
    // Back to the array's own pointer, so '/objects/0/children' becomes '/objects' again before
    // the next index is added.
    pointer.resize(mark);
  }
  return Status::ok();
}

Status SceneFiles::use_prefab(const std::string& name, size_t& count) {
  // A prefab is walked once and its size reused. One with a root, two plain children and an
  // instance of a 5-object prefab has size 8, and a second use just adds 8 again.
  if (auto it = prefab_sizes_.find(name); it != prefab_sizes_.end()) {
    count += it->second;
    return Status::ok();
  }
  uint32_t file = 0;
  bool missing = false;
  if (Status st = read("prefabs/" + name + ".json", file, missing); !st) return st;
  if (Status st = check_top(file, true); !st) return st;
  prefabs_[name] = file;
  prefab_stack_.push_back(name);
  size_t n = 0;
  std::string pointer = "/objects";
  // Counted into n rather than count, because the prefab's own size has to be stored apart from
  // what the caller has added up so far.
  Status st = walk(file, plan_.files[file]->doc.root().find("objects"), pointer, n);
  // Popped before the result is tested, so the stack is balanced on failure as well.
  prefab_stack_.pop_back();
  if (!st) return st;
  prefab_sizes_[name] = n;
  count += n;
  return Status::ok();
}

Status SceneFiles::load_scene(std::string_view name) {
  // The caller must have checked the name already, for instance with check_plain_name(): an assert
  // is gone in builds with NDEBUG.
  assert(is_plain_name(name));
  std::string relative = "scenes/" + std::string(name) + ".json";
  uint32_t file = 0;
  bool missing = false;
  if (Status st = read(relative, file, missing); !st) return st;
  std::vector<std::string> stack;
  if (Status st = include(relative, stack); !st) return st;
  size_t count = 0;
  // The include pass is finished by now, so object_files_ does not change while walk() reads
  // prefabs; those are added to plan_.files only.
  for (uint32_t f : object_files_) {
    std::string pointer = "/objects";
    if (Status st = walk(f, plan_.files[f]->doc.root().find("objects"), pointer, count); !st) return st;
  }
  object_count_ = count;
  return Status::ok();
}

Status SceneFiles::load_prefab(std::string_view name) {
  assert(is_plain_name(name));
  size_t count = 0;
  if (Status st = use_prefab(std::string(name), count); !st) return st;
  object_count_ = count;
  return Status::ok();
}

uint32_t SceneFiles::prefab_file(const std::string& name) const {
  auto it = prefabs_.find(name);
  assert(it != prefabs_.end() && "prefab used before it was read");
  return it->second;
}

}  // namespace fd
