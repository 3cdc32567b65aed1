// The line scan that turns HTML into text: a buffer carries text from one source line to the
// next, comments and tags are taken out of it, and output lines are cut from its front at the
// tags that end a block and, inside PRE, at the end of every source line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace trelvo2::commands {

class HtmlScan {
 public:
  // Output lines are appended to out, each followed by CR LF. The buffer never holds more than
  // the source, so room for it is kept from the start and it never moves to grow.
  HtmlScan(std::string& out, std::size_t sourceSize);

  // One source line, without its line break.
  void feed(std::string_view line);
  // The source has ended: what the buffer still holds becomes the last output line.
  void finish();

 private:
  // The buffer is buf_[head_, w_) followed by buf_[r_, end): the first part is text already
  // looked at, which holds neither "<" nor ">", so tags are only searched in the second and
  // removing one never moves the text after it.
  std::size_t findByte(char c, std::size_t& from) const;
  std::size_t findText(std::string_view s, std::size_t& from) const;
  bool closeStraddlesJoin() const;
  void dropFirstComment();
  void emitLine(std::size_t end);
  void dropThrough(std::size_t pos);
  void putInFront(std::string_view prefix);
  void keepAround(std::size_t lt, std::size_t gt);
  void moveLiveTo(std::size_t start);
  void reclaim();
  void reset();

  std::string& out_;
  std::string buf_;
  std::size_t head_;
  std::size_t w_;
  std::size_t r_;
  // Search marks: nothing sought starts in [r_, mark), so no byte is looked at twice.
  std::size_t ltFrom_;
  std::size_t gtFrom_;
  std::size_t openFrom_;
  std::size_t closeFrom_;
  bool pre_ = false;
};

}  // namespace trelvo2::commands
