#pragma once
// A virtual X display (Xvfb) started as a child process, for tests, benchmarks and tools that need
// real GL without a screen (Mesa's llvmpipe draws into it). Linux desktops only.
#include <memory>
#include <string>

#include "engine/core/status.h"

namespace fd {

class VirtualDisplay {
 public:
  // Starts Xvfb on the first free display number from `first_number` on, waits until it accepts
  // clients and points $DISPLAY at it. Fails with a clear message when Xvfb is not installed.
  static Status start(std::unique_ptr<VirtualDisplay>& out, int first_number = 90);
  // Stops the server and puts $DISPLAY back as it was.
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  const std::string& name() const { return name_; }  // ":97"

 private:
  VirtualDisplay() = default;
  int pid_ = -1;
  std::string name_;
  std::string old_display_;
  bool had_display_ = false;
};

}  // namespace fd
