// The generated document the app benches show.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace trelvo2::bench {

// Japanese prose with blanks, TABs and empty lines, the same bytes on every run.
inline std::string makeDocument(std::size_t bytes) {
  const std::vector<std::string> words = {"\x93\xfa\x96\x7b\x8c\xea",          // 日本語
                                          "\x83\x65\x83\x4c\x83\x58\x83\x67",  // テキスト
                                          "\x95\x5c\x8e\xa6",                  // 表示
                                          "\xb1\xb2\xb3",                      // ｱｲｳ
                                          "Shift_JIS",
                                          " ",
                                          "\x81\x40",
                                          "\t",
                                          "abc",
                                          "0123456789",
                                          "\x81\x42"};
  std::string text;
  text.reserve(bytes + 256);
  std::uint32_t state = 12345;
  while (text.size() < bytes) {
    state = state * 1103515245u + 12345u;
    const std::uint32_t length = (state >> 16) % 24;
    for (std::uint32_t i = 0; i < length; ++i) {
      state = state * 1103515245u + 12345u;
      text += words[(state >> 16) % words.size()];
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace trelvo2::bench
