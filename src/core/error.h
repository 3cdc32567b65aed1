// Errors of the core carry the exact message text (UTF-8) that the user is shown.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace trelvo2 {

// The longest text read or held, in bytes (2 GiB - 1), and the error of a longer one.
inline constexpr std::int64_t kMaxTextBytes = 0x7FFFFFFF;
inline constexpr const char* kTooLargeText = "テキストが 2 GB を超えるため処理できません。";

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An argument the user gave that cannot be used at all (a pattern that does not compile), told
// apart from a failure of the work itself: the CLI ends with the usage error's status.
class InputError : public Error {
 public:
  using Error::Error;
};

}  // namespace trelvo2
