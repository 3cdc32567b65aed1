// The hex views: where a stop leaves the document, between chunks of whole rows.
#include "commands/conversion/hex_views.h"

#include <gtest/gtest.h>

#include "codes/hex_dump.h"
#include "core/cp932.h"
#include "support/run_cli.h"

namespace trelvo2::commands {
namespace {

using testing_support::TempDir;
using testing_support::writeBytes;

// Says "go on" k times, then "stop".
class StopAfter : public ProgressPort {
 public:
  explicit StopAfter(int k) : k_(k) {}
  void start(std::string_view, std::string_view, std::uint64_t) override {}
  // The test is made before the decrement: StopAfter(0) refuses the first look, and StopAfter(2)
  // allows two.
  bool advance(std::uint64_t) override { return k_-- > 0; }
  void finish() override {}

 private:
  int k_;
};

// The text a stop leaves in the document: a CP932 message and CR LF.
const std::string kStopLine = cp932::fromUtf8("中断しました！") + "\r\n";
// The first look at the port comes before the ruler, the next before each chunk of rows.
constexpr std::size_t kChunkBytes = 16 * 4096;

// The file holds only 'x' bytes, so every row is predictable; k sets how many looks at the port
// pass.
std::string dumpStoppedAfter(int k, std::size_t size) {
  TempDir tmp;
  writeBytes(tmp / "f.bin", std::string(size, 'x'));
  Session session;
  session.OpenDialog1.FileName = (tmp / "f.bin").string();
  TextBuffer doc;
  StopAfter port(k);
  hexDump(doc, session, port);
  return doc.Text();
}

std::string header() {
  std::string out = "\r\n";
  for (const std::string_view ruler : kHexRuler) out.append(ruler).append("\r\n");
  return out;
}

TEST(HexDump, AStopKeepsWholeRowsAndLabelsThePendingRowOfAnUnevenFile) {
  std::string firstChunk;
  // A chunk is 4096 rows of 16 bytes, so its last row is labelled 00001000 and the next row
  // 00001001.
  appendHexRows(firstChunk, 1, std::string(kChunkBytes, 'x'));
  const std::string pending = "00001001 : \r\n";
  EXPECT_EQ(dumpStoppedAfter(0, 20), kStopLine);  // before the ruler
  EXPECT_EQ(dumpStoppedAfter(1, 20), header() + "00000001 : \r\n" + kStopLine);
  // Five bytes past the chunk leave a partial row whose label is written before the stop. With 16
  // extra bytes the chunk ends evenly and no label is written.
  EXPECT_EQ(dumpStoppedAfter(2, kChunkBytes + 5), header() + firstChunk + pending + kStopLine);
  EXPECT_EQ(dumpStoppedAfter(2, kChunkBytes + 16), header() + firstChunk + kStopLine);
}

class Collected : public TextSink {
 public:
  void write(std::string_view bytes) override {
    text.append(bytes);
    ++pieces;
  }
  std::string text;
  int pieces = 0;
};

TEST(HexDump, HandsTheDumpToAnOutputInPiecesAndLeavesTheDocument) {
  TempDir tmp;
  writeBytes(tmp / "f.bin", std::string(3 * kChunkBytes + 5, 'x'));
  Session session;
  session.OpenDialog1.FileName = (tmp / "f.bin").string();
  TextBuffer whole;
  SilentProgress port;
  hexDump(whole, session, port);
  TextBuffer doc;
  doc.SetText("kept");
  Collected output;
  // With an output given, the three and a bit chunks reach it in more than three writes, matching
  // the dump kept in a document. The document's own text is not touched.
  hexDump(doc, session, port, &output);
  EXPECT_EQ(output.text, whole.Text());
  EXPECT_GT(output.pieces, 3);
  EXPECT_EQ(doc.Text(), "kept");
}

TEST(HexUnderLines, AStopKeepsTheLinesDone) {
  TextBuffer doc;
  doc.SetText("AB\r\nC\r\n");
  StopAfter port(0);
  // Stopping at the first look leaves the stop line alone in the document, replacing the original
  // text.
  hexUnderLines(doc, port);
  EXPECT_EQ(doc.Text(), kStopLine);
}

}  // namespace
}  // namespace trelvo2::commands
