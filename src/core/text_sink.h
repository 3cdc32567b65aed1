// Where a front end takes the end result straight to its output. A command whose new text is
// the end result, made front to back, may hand it over here piece by piece instead of holding
// it whole in the document, which then keeps its old text; so may a decoding open that no
// command follows. Once a command has written here, even an empty piece, what it wrote is the
// whole result. Only the CLI offers one, for the last step when the result goes to standard
// output.
#pragma once

#include <string_view>

namespace trelvo2 {

class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void write(std::string_view bytes) = 0;
};

}  // namespace trelvo2
