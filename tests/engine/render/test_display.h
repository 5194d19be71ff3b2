#pragma once
// Tests that draw need a display: the one in $DISPLAY, or an Xvfb of their own started here (and
// stopped when the test program ends). A machine without Xvfb fails these tests; it never skips them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/render/virtual_display.h"

namespace fd::test {

inline ::testing::AssertionResult have_display() {
  static std::unique_ptr<VirtualDisplay> own;
  const char* d = std::getenv("DISPLAY");
  if ((d && *d) || own) return ::testing::AssertionSuccess();
  Status s = VirtualDisplay::start(own, 97);
  if (!s) return ::testing::AssertionFailure() << s.message();
  return ::testing::AssertionSuccess();
}

}  // namespace fd::test
