#pragma once
// The store module's main header (with store_path.h, where the player's store lives). SQLite stays
// in store.cpp. Modules it may use: engine/modules.txt.
//
// The persistent store of named integers: everything that outlives a scene or a launch of the game.
// Keys are case-sensitive texts, values signed 32-bit integers; a key never written (or wiped) reads 0.
// Every write is on disk before set() returns, so no explicit save exists or is needed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/status.h"

namespace fd {

// One thread uses a store: get() and set() share prepared statements.
class Store {
 public:
  // Receives one line for a person, e.g. that a damaged store was moved aside.
  using Warn = std::function<void(const std::string& line)>;

  // Path that asks for a store held in memory only, for tests and headless runs.
  static constexpr std::string_view in_memory_path = ":memory:";

  // Opens the store at path, creating its folders and file as needed. A file that cannot be used
  // (not a database, damaged, not laid out as a store, read-only, a directory) is renamed aside to
  // "<path>.corrupt-YYYYMMDD-HHMMSS[-N]" with its bytes intact, warn gets one line naming both paths
  // (the app's reports it as a problem; the store sits below the world and has no channel of its
  // own), and a fresh store is made. Returns nullptr and an error status only when
  // no store can be made there, or when another process holds the file locked past the busy timeout
  // (a locked store is someone's live data and is never moved aside).
  static std::unique_ptr<Store> open(const std::string& path, Status* status = nullptr,
                                     const Warn& warn = {});

  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;
  ~Store();

  // The value of key, or 0 when it was never written, was wiped, or cannot be read.
  int32_t get(std::string_view key) const;
  // Replaces the value of key; durable when ok is returned. Keys holding a NUL byte are refused.
  Status set(std::string_view key, int32_t value);
  // Removes every key.
  Status wipe();
  // Whether key holds a value; only the console needs to tell "0" from "never written".
  bool has(std::string_view key) const;
  // Every key and value, sorted by the bytes of the key; for the console.
  std::vector<std::pair<std::string, int32_t>> entries() const;
  const std::string& path() const;

 private:
  struct Impl;
  explicit Store(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace fd
