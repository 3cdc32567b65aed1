#include "app/platform/sjis_qstring.h"

#include <vector>

#include "core/sjis.h"

namespace trelvo2::app {

// Each Shift_JIS character of `given` is one UTF-16 unit of its decoded form, so the units the
// text shares with that form at either end name whole characters of `given`.
std::string keptSjis(const QString& text, std::string_view given) {
  std::vector<std::size_t> starts;  // byte offset of each character, and the end
  for (std::size_t i = 0; i < given.size(); i += sjis::charLength(given, i)) starts.push_back(i);
  starts.push_back(given.size());
  const QString shown = fromSjis(given);
  const qsizetype most = std::min(text.size(), shown.size());
  qsizetype head = 0;
  while (head < most && text[head] == shown[head]) ++head;
  qsizetype tail = 0;
  while (tail < most - head && text[text.size() - 1 - tail] == shown[shown.size() - 1 - tail]) {
    ++tail;
  }
  const auto tailStart = starts[static_cast<std::size_t>(shown.size() - tail)];
  std::string bytes(given.substr(0, starts[static_cast<std::size_t>(head)]));
  bytes += toSjis(text.mid(head, text.size() - head - tail));
  bytes += given.substr(tailStart);
  return bytes;
}

}  // namespace trelvo2::app
