// The window's settings: position and size, the dialog folders, the editor font and colour,
// word wrap, tab width and the tool bar, read at start and written at close.
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QScreen>
#include <QTime>
#include <QToolBar>

#include "app/platform/fonts.h"
#include "app/platform/sjis_qstring.h"
#include "app/platform/system_colours.h"
#include "app/window/main_window.h"
#include "app/window/recent_files_menu.h"
#include "core/cp932.h"
#include "core/error.h"
#include "core/ini_file.h"
#include "view/editor_view.h"

namespace trelvo2::app {
namespace {

constexpr int kFallbackHeight = 480;  // for a stored height that does not fit the screen
constexpr int kPointsPerInch = 72;

// Bold 1, italic 2, underline 4, strike-out 8.
int styleBits(const QFont& font) {
  return (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) |
         (font.strikeOut() ? 8 : 0);
}
void setStyleBits(QFont& font, int bits) {
  font.setBold(bits & 1);
  font.setItalic(bits & 2);
  font.setUnderline(bits & 4);
  font.setStrikeOut(bits & 8);
}

// The size in points, rounded, also for a font given in pixels.
int pointSizeOf(const QFont& font, int dpi) {
  if (font.pointSize() > 0) return font.pointSize();
  return qRound(font.pixelSize() * double(kPointsPerInch) / dpi);
}

QSize screenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().size() : QSize();
}

}  // namespace

void TForm1::applyFontColour() {
  const QPalette defaults = QApplication::palette(RichEdit1);
  QPalette palette = RichEdit1->palette();
  palette.setColor(QPalette::Text, colourOf(FontColor, defaults, defaults.color(QPalette::Text)));
  RichEdit1->setPalette(palette);
}

// A value the file lacks keeps what the window has. A colour that is no colour is reported and
// the current one kept; the later settings and the file named on the command line still apply.
void TForm1::LoadSettings() {
  const IniFile ini = IniFile::load(QFile::encodeName(SettingsFile).toStdString());
  const auto readText = [&ini](const char* section, const char* key, const QString& def) {
    return fromSjis(ini.readString(section, key, toSjis(def)));
  };
  // The file holds Shift_JIS; the session holds paths as the file system spells them.
  const auto readFolder = [&](const char* key, const std::string& def) {
    return QFile::encodeName(readText("File", key, QFile::decodeName(def.c_str()))).toStdString();
  };
  session_.SaveDialog1.FileName.clear();
  session_.SaveDialog1.InitialDir = readFolder("Dir", session_.SaveDialog1.InitialDir);
  session_.OpenDialog1.FileName.clear();
  session_.OpenDialog1.InitialDir = readFolder("Open_Dir", session_.OpenDialog1.InitialDir);

  const QSize screen = screenSize();
  int left = ini.readInteger("Form", "Left", x());
  if (left > screen.width() || left < 0) left = 0;
  int top = ini.readInteger("Form", "Top", y());
  if (top > screen.height() || top < 0) top = 0;
  int width = ini.readInteger("Form", "Width", this->width());
  if (width > screen.width() || width < 0) width = screen.width();
  int height = ini.readInteger("Form", "Height", this->height());
  if (height > screen.height() || height < 0) height = kFallbackHeight;
  // Values that change nothing leave the window as placed, its frame outside the work area.
  if (QPoint(left, top) != pos()) move(left, top);
  if (QSize(width, height) != size()) resize(width, height);

  QFont font = RichEdit1->font();
  // A font that is not installed here (a file from another desktop) gets its stand-in.
  const QString family = readText("FontR", "Name", font.family());
  if (family != font.family()) font.setFamily(substituteFamily(family));
  setStyleBits(font, ini.readInteger("FontR", "Style", 0));
  try {
    FontColor =
        colourFromText(cp932::toUtf8(ini.readString("FontR", "Color", colourToText(FontColor))));
  } catch (const Error& e) {
    reportError(QString::fromUtf8(e.what()));
  }
  // A font given in pixels stays so unless another size is stored.
  const int points = pointSizeOf(font, logicalDpiY());
  const int size = ini.readInteger("FontR", "Size", points);
  if (size > 0 && size != points) font.setPointSize(size);
  RichEdit1->setFont(font);
  applyFontColour();

  setWordWrap(ini.readBool("RichEdit", "WordWrap", RichEdit1->wordWrap()));
  session_.TabWidth = ini.readInteger("RichEdit", "richtabwidth", Session::kDefaultTabWidth);
  ApplyTabStops(session_.TabWidth);
  auto* toolbar = findChild<QAction*>(QStringLiteral("Mtoolbar"));
  toolbar->setChecked(ini.readBool("Menu", "Mtoolbar", true));
  FontDialog1 = RichEdit1->font();
  ToolBar1->setVisible(toolbar->isChecked());
  loadViewOptions(ini);
  recentFiles_->files().read(ini);
  // Not written back: a user who wants another page puts it there.
  HomePage = readText("Help", "HomePage", HomePage);
}

// Every key reaches the file in one replacement; a file that cannot be saved keeps what it had.
void TForm1::SaveSettings() {
  IniFile ini = IniFile::load(QFile::encodeName(SettingsFile).toStdString());
  const auto writeText = [&ini](const char* section, const char* key, const QString& value) {
    ini.writeString(section, key, toSjis(value));
  };
  const QLocale locale;
  ini.writeString("System", "Program", "Trelvo");
  ini.writeString("System", "Version", TRELVO2_VERSION);
  writeText("System", "Date", locale.toString(QDate::currentDate(), QLocale::ShortFormat));
  writeText("System", "Time", locale.toString(QTime::currentTime(), QLocale::LongFormat));
  const auto writePath = [&](const char* key, const std::string& path) {
    writeText("File", key, QFile::decodeName(path.c_str()));
  };
  writePath("Save", session_.SaveDialog1.FileName);
  writePath("Dir", session_.SaveDialog1.InitialDir);
  writePath("Open", session_.OpenDialog1.FileName);
  writePath("Open_Dir", session_.OpenDialog1.InitialDir);
  ini.writeInteger("Form", "Left", x());
  ini.writeInteger("Form", "Top", y());
  ini.writeInteger("Form", "Width", width());
  ini.writeInteger("Form", "Height", height());
  ini.writeInteger("Form", "Pixelsperinch", logicalDpiY());
  ini.writeInteger("Form", "State", 1);
  const QFont font = RichEdit1->font();
  writeText("FontR", "Name", font.family());
  ini.writeInteger("FontR", "Style", styleBits(font));
  ini.writeString("FontR", "Color", colourToText(FontColor));
  ini.writeInteger("FontR", "Size", pointSizeOf(font, logicalDpiY()));
  ini.writeBool("RichEdit", "WordWrap", RichEdit1->wordWrap());
  ini.writeInteger("RichEdit", "richtabwidth", session_.TabWidth);
  ini.writeBool("Menu", "Mtoolbar", findChild<QAction*>(QStringLiteral("Mtoolbar"))->isChecked());
  saveViewOptions(ini);
  recentFiles_->files().write(ini);
  ini.save();
}

}  // namespace trelvo2::app
