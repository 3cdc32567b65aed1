// Every open mode against its golden cases in tests/open/<mode>/<case>/: input.txt is the file,
// expected.txt the document afterwards, lost.txt (optional) the number of characters that
// became "?". Each case runs through the core and through trelvo2-cli --open alike.
#include "codes/extended_open.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/error.h"
#include "support/run_cli.h"

namespace trelvo2 {
namespace {

namespace fs = std::filesystem;
using testing_support::readBytes;
using testing_support::runCli;
using testing_support::TempDir;
using testing_support::writeBytes;

// The golden cases sit in the "open" directory beside the one TRELVO2_GOLDEN_DIR names.
const fs::path kOpenCases = fs::path(TRELVO2_GOLDEN_DIR).parent_path() / "open";

struct OpenCase {
  const OpenModeDecl* mode;
  fs::path dir;
};

// Gives each parameter a readable "mode/case" name in test failure messages.
void PrintTo(const OpenCase& c, std::ostream* os) {
  *os << c.mode->cliName << "/" << c.dir.filename().string();
}

std::size_t caseLost(const fs::path& dir) {
  // A case without lost.txt expects nothing lost; the file's text is parsed with std::stoul.
  return fs::exists(dir / "lost.txt") ? std::stoul(readBytes(dir / "lost.txt")) : 0;
}

// Modes with no directory are skipped here and caught by EveryModeHasCases; only subdirectories
// count as cases.
std::vector<OpenCase> allCases() {
  std::vector<OpenCase> cases;
  for (const OpenModeDecl& mode : openModes()) {
    const fs::path root = kOpenCases / std::string(mode.cliName);
    if (!fs::is_directory(root)) continue;
    for (const auto& entry : fs::directory_iterator(root)) {
      if (entry.is_directory()) cases.push_back({&mode, entry.path()});
    }
  }
  return cases;
}

TEST(OpenModes, EveryModeHasCases) {
  for (const OpenModeDecl& mode : openModes()) {
    const fs::path root = kOpenCases / std::string(mode.cliName);
    ASSERT_TRUE(fs::is_directory(root)) << mode.cliName << " has no golden cases";
    EXPECT_FALSE(fs::is_empty(root)) << mode.cliName;
  }
}

class OpenGolden : public testing::TestWithParam<OpenCase> {};

TEST_P(OpenGolden, Core) {
  const OpenCase& c = GetParam();
  TextBuffer doc;
  Session session;
  const std::string path = (c.dir / "input.txt").string();
  // After a successful open the document must be marked modified and both dialogs must name the
  // input path.
  const ExtendedOpenResult result = extendedOpen(session, doc, path, c.mode->mode);
  EXPECT_EQ(doc.Text(), readBytes(c.dir / "expected.txt"));
  EXPECT_EQ(result.lost, caseLost(c.dir));
  EXPECT_TRUE(doc.Modified());
  EXPECT_EQ(session.OpenDialog1.FileName, path);
  EXPECT_EQ(session.SaveDialog1.FileName, path);
}

TEST_P(OpenGolden, CommandLineTool) {
  const OpenCase& c = GetParam();
  TempDir tmp;
  const auto result = runCli({"--open=" + std::string(c.mode->cliName), "-o",
                              (tmp / "out.txt").string(), (c.dir / "input.txt").string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(readBytes(tmp / "out.txt"), readBytes(c.dir / "expected.txt"));
  // A warning must appear on the error output exactly when the case loses characters.
  EXPECT_EQ(result.err.empty(), caseLost(c.dir) == 0) << result.err;
  // To standard output, where the decoding opens hand the text over as they decode.
  const auto piped =
      runCli({"--open=" + std::string(c.mode->cliName), (c.dir / "input.txt").string()});
  ASSERT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_EQ(piped.out, readBytes(c.dir / "expected.txt"));
}

INSTANTIATE_TEST_SUITE_P(Modes, OpenGolden, testing::ValuesIn(allCases()), [](const auto& info) {
  std::string name =
      std::string(info.param.mode->cliName) + "_" + info.param.dir.filename().string();
  for (char& ch : name) {
    // Test names allow only letters, digits and '_', so every other byte in the mode or case name
    // becomes '_'; the cast keeps std::isalnum away from negative values.
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
});

// A document and its names before an open that must leave them as they are.
struct Before {
  // Sets the text and both file names that every failed or stopped open must leave as they were.
  Before() {
    doc.SetText("kept\r\n");
    session.OpenDialog1.FileName = "/before";
    session.SaveDialog1.FileName = "/before";
  }
  void expectUnchanged() const {
    EXPECT_EQ(doc.Text(), "kept\r\n");
    EXPECT_EQ(session.OpenDialog1.FileName, "/before");
    EXPECT_EQ(session.SaveDialog1.FileName, "/before");
  }
  TextBuffer doc;
  Session session;
};

TEST(ExtendedOpen, AFileThatCannotBeReadChangesNothing) {
  Before before;
  TempDir tmp;
  // A missing file throws Error before any change to the document or the session.
  EXPECT_THROW(
      extendedOpen(before.session, before.doc, (tmp / "missing.txt").string(), OpenMode::Euc),
      Error);
  before.expectUnchanged();
}

TEST(ExtendedOpen, AMailHeaderDecodingStoppedByItsProgressChangesNothing) {
  Before before;
  TempDir tmp;
  std::string mail;
  while (mail.size() < (3u << 20)) mail += "Subject: =?ISO-2022-JP?B?QQ==?=\r\n";
  writeBytes(tmp / "mail.txt", mail);
  const ExtendedOpenResult result =
      extendedOpen(before.session, before.doc, (tmp / "mail.txt").string(), OpenMode::MailHeader,
                   [](std::size_t, std::size_t) { return false; });
  EXPECT_TRUE(result.stopped);
  before.expectUnchanged();
}

// Collects every piece written into one string for comparison with the whole-file text.
class Joined : public TextSink {
 public:
  void write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

// Read a few bytes at a time, a decoding open gives what it gives on the whole file: groups and
// lines cut by a piece's end, breaks between CR and LF, a NUL, and every golden case.
TEST(ExtendedOpen, DecodingInPiecesGivesTheWholeText) {
  std::vector<std::string> inputs = {"QUJD\r\nREVG\r\n",
                                     "QU\r\nJD\r\nQQ==QQ==\r\n",
                                     "QUJDQ",
                                     "QUJDQUI",
                                     "QU*D\r\r\n\nQUJD",
                                     "QUJD\r\nQU\0JDQUJD",
                                     "#04)#\r\n#04)#\n",
                                     "M" + std::string(60, '!') + "\r\n#04)",
                                     "#04)#\r\n\0#04)#\r\n",
                                     ":!\"#$:",
                                     ""};
  for (const OpenMode mode : {OpenMode::Base64, OpenMode::Uu, OpenMode::BinHex}) {
    for (const OpenModeDecl& decl : openModes()) {
      if (decl.mode != mode) continue;
      for (const auto& entry : fs::directory_iterator(kOpenCases / std::string(decl.cliName))) {
        inputs.push_back(readBytes(entry.path() / "input.txt"));
      }
    }
  }
  TempDir tmp;
  const std::string path = (tmp / "in.txt").string();
  // Each decoding mode runs on the hand-made inputs and on every golden input of those three
  // modes, with the whole-file open as reference.
  for (const OpenMode mode : {OpenMode::Base64, OpenMode::Uu, OpenMode::BinHex}) {
    ASSERT_TRUE(opensInPieces(mode));
    for (const std::string& input : inputs) {
      writeBytes(path, input);
      TextBuffer doc;
      Session session;
      extendedOpen(session, doc, path, mode);
      // Piece sizes from 1 byte up cut encoded groups, line ends and CR LF pairs at every offset.
      for (const std::size_t piece : {1, 2, 3, 4, 5, 7, 64}) {
        Joined joined;
        extendedOpenTo(path, mode, joined, piece);
        EXPECT_EQ(joined.text, doc.Text())
            << static_cast<int>(mode) << " " << input << " / " << piece;
      }
    }
  }
  // EUC is not a mode that decodes in pieces.
  EXPECT_FALSE(opensInPieces(OpenMode::Euc));
}

TEST(ExtendedOpen, LineBreakModesConvertTheFilesOwnBytes) {
  TempDir tmp;
  writeBytes(tmp / "crlf.txt", "a\r\nb\r\n");
  TextBuffer doc;
  Session session;
  // Converted before the split, a CR LF file keeps its CR and gains an empty line per break.
  extendedOpen(session, doc, (tmp / "crlf.txt").string(), OpenMode::Cr);
  EXPECT_EQ(doc.Text(), "a\r\n\r\nb\r\n\r\n");
  // BreaksAuto, by contrast, leaves the CR LF file as it was.
  extendedOpen(session, doc, (tmp / "crlf.txt").string(), OpenMode::BreaksAuto);
  EXPECT_EQ(doc.Text(), "a\r\nb\r\n");
}

TEST(CommandLineTool, WritesUtf8AndCountsBytesWithoutAForm) {
  TempDir tmp;
  writeBytes(tmp / "in.txt", "\x82\xA0\x80\r\n");
  const auto result = runCli({"--to=utf-8", (tmp / "in.txt").string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // The byte with no Unicode form is written as U+FFFD, the bytes EF BF BD, and counted on the
  // error output while the run still succeeds.
  EXPECT_EQ(result.out, "あ\xEF\xBF\xBD\r\n");
  EXPECT_NE(result.err.find("1 bytes with no Unicode form"), std::string::npos) << result.err;
}

TEST(CommandLineTool, OpensEucConvertsWidthAndWritesUtf8InOnePipeline) {
  TempDir tmp;
  writeBytes(tmp / "old.txt", "\xA3\xC1\xA4\xAB\n");  // Ａか in EUC-JP
  // The open mode decodes first, the command runs on the decoded text, and --to encodes the
  // result; the LF break becomes CR LF.
  const auto result =
      runCli({"--open=euc", "-c", "full-to-half", "--to=utf-8", (tmp / "old.txt").string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "Aｶ\r\n");
}

TEST(CommandLineTool, RefusesAnUnknownOpenMode) {
  // An unknown --open mode is a usage error, exit code 2, and the message names the option.
  const auto result = runCli({"--open=ebcdic", "/dev/null"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("--open"), std::string::npos);
}

}  // namespace
}  // namespace trelvo2
