// The line counts that Counted steps need before they stream: for each such step, one pass of
// the steps before it over the input, which writes nothing and tells nothing, counts the lines
// the step will get.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "commands/frame/stream_chain.h"
#include "core/open_pieces.h"
#include "core/text_sink.h"

namespace trelvo2::commands {

// Counts the lines of a text written to it piece by piece, as Lines.Count counts them: the CR LF
// breaks, and one more for a last line without one.
class LineCounter : public TextSink {
 public:
  void write(std::string_view bytes) override;
  std::size_t lines() const { return breaks_ + (open_ ? 1 : 0); }

 private:
  std::size_t breaks_ = 0;
  bool afterCr_ = false;  // the last byte written was a CR
  bool open_ = false;     // bytes were written after the last break
};

// Whether some step needs the lines of the text it gets before it streams.
bool needsLineCounts(const std::vector<StreamStep>& steps);

// Whether every step streams with its values once its lines are counted.
bool streamsOnceCounted(const std::vector<StreamStep>& steps);

// Gives every step that needs it the lines of the text it gets. open() gives the input anew from
// its start for each pass. False when the steps before one of them do not stream.
bool countLines(std::vector<StreamStep>& steps, const std::function<OpenPieces()>& open,
                unsigned jobs);

}  // namespace trelvo2::commands
