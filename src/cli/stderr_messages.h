// What trelvo2-cli tells on standard error beside the text: the commands' messages and the
// characters a conversion could not keep. Standard output holds the text alone.
#pragma once

#include <cstddef>
#include <string_view>

#include "commands/frame/run_command.h"

namespace trelvo2::cli {

class MessagesToStderr : public commands::NoWindow {
 public:
  void report(const commands::CommandResult& result) override;
};

// What --to=utf-8 tells of the bytes it could not convert.
inline constexpr std::string_view kNoUnicodeForm = "bytes with no Unicode form became U+FFFD";

// "trelvo2-cli: N WHAT", when anything was lost.
void reportLost(std::size_t lost, std::string_view what);

}  // namespace trelvo2::cli
