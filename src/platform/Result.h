#pragma once
// A value or the text of what went wrong: platform calls report failures this way and
// never let an exception reach game code.
#include <optional>
#include <string>
#include <utility>

namespace sky {

template <typename T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit so `return value;` reads naturally
  static Result Failure(std::string error) {
    Result r;
    r.error_ = std::move(error);
    return r;
  }

  bool IsOk() const { return value_.has_value(); }
  explicit operator bool() const { return IsOk(); }
  const T& Value() const& { return *value_; }
  T& Value() & { return *value_; }
  T&& Value() && { return std::move(*value_); }
  const std::string& Error() const { return error_; }

 private:
  Result() = default;
  std::optional<T> value_;
  std::string error_;
};

// Success, or the text of a failure, for operations that produce nothing.
class Status {
 public:
  static Status Ok() { return Status{}; }
  static Status Failure(std::string error) {
    Status s;
    s.failed_ = true;
    s.error_ = std::move(error);
    return s;
  }
  bool IsOk() const { return !failed_; }
  explicit operator bool() const { return IsOk(); }
  const std::string& Error() const { return error_; }

 private:
  bool failed_ = false;
  std::string error_;
};

}  // namespace sky
