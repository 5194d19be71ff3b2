/*
 * Checks how default_store_path builds its result from the environment. The tests set or clear
 * XDG_DATA_HOME and HOME through scoped guards, call the function and compare the path; the guards
 * then put the previous values back, so one case cannot influence the next. The environment
 * belongs to the whole process, so no other thread may change it meanwhile.
 */
#include "engine/store/store_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace fd {
namespace {

// Sets or clears one environment variable for a scope and puts the old value back afterwards.
class EnvOverride {
 public:
  EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied into a string because the setenv below may invalidate the pointer getenv returned. An
    // unset variable leaves old_ empty, which the destructor turns back into unset.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~EnvOverride() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  EnvOverride(const EnvOverride&) = delete;
  EnvOverride& operator=(const EnvOverride&) = delete;

 private:
  // Kept as a bare pointer, so the name must outlive the guard; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(StorePath, FollowsXdgDataHomeAndElseFallsBackToHome) {
  struct Case {
    std::optional<std::string> xdg, home;
    std::string expected;
  };
  const Case cases[] = {
      {"/data/xdg", "/home/ann", "/data/xdg/familydays/store.db"},
      {std::nullopt, "/home/ann", "/home/ann/.local/share/familydays/store.db"},
      {"", "/home/ann", "/home/ann/.local/share/familydays/store.db"},
      // A relative XDG_DATA_HOME is invalid and must be ignored.
      {"relative/data", "/home/ann", "/home/ann/.local/share/familydays/store.db"},
  };
  for (const Case& c : cases) {
    EnvOverride xdg("XDG_DATA_HOME", c.xdg);
    EnvOverride home("HOME", c.home);
    EXPECT_EQ(default_store_path(), c.expected) << "XDG_DATA_HOME=" << c.xdg.value_or("(unset)");
  }
}

TEST(StorePath, WithoutHomeItStillNamesAStoreFile) {
  EnvOverride xdg("XDG_DATA_HOME", std::nullopt);
  EnvOverride home("HOME", std::nullopt);
  const std::string path = default_store_path();
  EXPECT_TRUE(path.ends_with("/.local/share/familydays/store.db")) << path;
}

}  // namespace
}  // namespace fd
