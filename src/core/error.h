// Errors of the core carry the exact message text (UTF-8) that the user is shown.
#pragma once

#include <stdexcept>
#include <string>

namespace trelvo2 {

// The error of a text too long to read or hold.
inline constexpr const char* kTooLargeText = "テキストが 2 GB を超えるため処理できません。";

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace trelvo2
