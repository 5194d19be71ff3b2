// Writes the store fuzz target's seed corpus into a folder: real store files, empty, with values,
// wiped, and with long and odd keys, so that mutations start from files the store itself made.
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/store/store.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc != 2) {
    std::cerr << "usage: make_store_seeds FOLDER\n";
    return 2;
  }
  const fs::path folder = argv[1];
  std::error_code ec;
  fs::create_directories(folder, ec);
  auto make = [&](const std::string& name, auto&& fill) {
    const fs::path work = folder / (name + ".work");
    fs::remove_all(work, ec);
    fs::create_directories(work, ec);
    {
      auto store = fd::Store::open((work / "store.db").string());
      if (!store) return false;
      fill(*store);
    }  // closed: the write-ahead log is folded into the file
    fs::copy_file(work / "store.db", folder / (name + ".db"), fs::copy_options::overwrite_existing, ec);
    fs::remove_all(work, ec);
    return !ec;
  };
  bool ok = make("empty", [](fd::Store&) {});
  ok &= make("values", [](fd::Store& s) {
    for (int i = 0; i < 20; ++i) (void)s.set("Level" + std::to_string(i), i * 3 - 7);
    (void)s.set("Coins", 2147483647);
    (void)s.set("Debt", -2147483647 - 1);
  });
  ok &= make("wiped", [](fd::Store& s) {
    (void)s.set("Level", 4);
    (void)s.wipe();
    (void)s.set("After", 1);
  });
  ok &= make("keys", [](fd::Store& s) {
    (void)s.set(std::string(300, 'k'), 1);
    (void)s.set("with space \xc3\xa9", 2);
    (void)s.set("", 3);
  });
  if (!ok) std::cerr << "make_store_seeds: could not write every seed into " << folder << "\n";
  return ok ? 0 : 1;
}
