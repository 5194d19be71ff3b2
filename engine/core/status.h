#pragma once
// The result of an operation that can fail for expected reasons (a file that is missing, a store
// that is locked). Programmer errors assert instead; bad authored data is reported with its place.
#include <string>
#include <utility>

namespace fd {

class [[nodiscard]] Status {
 public:
  Status() = default;
  static Status ok() { return {}; }
  static Status error(std::string message) { return Status(std::move(message)); }

  bool is_ok() const { return !failed_; }
  explicit operator bool() const { return !failed_; }
  // Readable text for a person: what failed and why. Empty when ok.
  const std::string& message() const { return message_; }

 private:
  explicit Status(std::string message) : failed_(true), message_(std::move(message)) {}
  bool failed_ = false;
  std::string message_;
};

}  // namespace fd
