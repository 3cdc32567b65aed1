// A piece written again and again: large inputs and results for the decoders' tests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace trelvo2::testing_support {

inline std::string repeated(std::string_view piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t k = 0; k < times; ++k) out.append(piece);
  return out;
}

}  // namespace trelvo2::testing_support
