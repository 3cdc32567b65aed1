// Runs a conversion on a heap copy of exactly the input's size, so that AddressSanitizer
// catches any read past its end.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace trelvo2::testing_support {

template <typename F>
auto onExactBlock(const std::string& bytes, F&& f) {
  auto block = std::make_unique<char[]>(bytes.size() + (bytes.empty() ? 1 : 0));
  std::memcpy(block.get(), bytes.data(), bytes.size());
  return f(std::string_view(block.get(), bytes.size()));
}

}  // namespace trelvo2::testing_support
