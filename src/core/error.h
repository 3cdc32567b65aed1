// Errors of the core carry the exact message text (UTF-8) that the user is shown.
#pragma once

#include <stdexcept>
#include <string>

namespace trelvo2 {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace trelvo2
