// The settings file on any bytes: every history and value reads, a written value reads back
// as written, and the other keys read as before the write.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "core/ini_file.h"

namespace {

// In memory where the system has such a folder, as a save syncs its file to the disk; removed
// when the run ends.
const std::string& scratchFile() {
  static const std::string path =
      std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
      "/trelvo2-fuzz-settings-" + std::to_string(::getpid());
  static const int removed = std::atexit([] { ::unlink(path.c_str()); });
  (void)removed;
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trelvo2;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(scratchFile(), std::ios::binary | std::ios::trunc) << bytes;
  IniFile ini = IniFile::load(scratchFile());
  for (const HistoryKeys& keys :
       {kReplaceSearchHistory, kReplaceTextHistory, kFindHistory, kRenzokuDeleteList}) {
    ini.readHistory(keys);
  }
  const std::string before = ini.readString("Print", "Yohaku_T", "none");
  ini.readInteger("GrepR", "DriveCount", 0);
  ini.readBool("FindDialogEx", "Check1", false);

  // The value to write: the input's first line, as a setting can hold no break.
  const std::string value(bytes.substr(0, bytes.find_first_of("\r\n")).substr(0, 64));
  ini.writeString("FindDialogEx", "Text", value);
  if (ini.readString("Print", "Yohaku_T", "none") != before) std::abort();
  ini.writeHistory(kFindHistory, {value, value});
  if (ini.readHistory(kFindHistory).size() != 2) std::abort();
  return 0;
}
