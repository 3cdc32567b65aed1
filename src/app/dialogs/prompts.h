// Every question the editor puts to the user goes through this interface, so that dialog flows
// can be driven by a script in tests. QtPrompts shows the real dialogs.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>
#include <string>

#include "app/platform/file_properties.h"
#include "print/printer_values.h"

class QPrinter;
class QWidget;

namespace trelvo2::app {
class ReplaceDialog;
}

namespace trelvo2::app {

// One entry of a file dialog's type list.
struct FileType {
  QString label;     // as the list shows it
  QString patterns;  // blank-separated, "*.htm *.html"
};

// What a file dialog shows and where it starts.
struct FileDialogRequest {
  QString title;          // empty: the platform's own
  QString folder;         // where it starts when name holds no folder
  QString name;           // the name it starts with: bare, a full path, or empty
  QList<FileType> types;  // the first is selected at start
  QString defaultSuffix;  // added to a name typed without one
  // Whether a save dialog asks before an existing file is replaced.
  bool confirmOverwrite = true;
  // The window it opens over, so that it shows above it; none: the main window.
  QWidget* over = nullptr;
};

// A small modal dialog of labelled one-line fields with "OK" and "キャンセル".
struct FieldsRequest {
  QString caption;
  QStringList labels;
  QStringList initial;  // one text per field
};

// The column dialog: a first row (a label and, unless hidden, its number field) and an optional
// second row (label and field), with "OK" and "キャンセル".
struct ColumnDialogRequest {
  QString caption;
  QString firstLabel;
  bool firstField = true;  // false: the first row shows its label alone
  bool secondRow = true;   // false: the second row is hidden, label and field
  QString secondLabel;
  int first = 1;  // the fields' values, brought into their range when shown
  int second = 1;
};

// What the list dialog starts with and what it needs of the window.
struct ListDialogRequest {
  QString caption;
  QByteArray edit;       // the phrase being edited at start (Shift_JIS)
  QString settingsFile;  // its history is read from here at start and written on "実行"
  std::function<void(const QString&)> reportError;  // the default error report
};

// What the print-settings dialog reads and sets while it is open.
struct PrintSettingsRequest {
  QString settingsFile;  // margins are read from here at start and written on OK
  // The current printer's values; throws Error when there is no printer.
  std::function<print::PrinterValues()> printerValues;
  std::function<void(const print::PageRect&)> setPageRect;  // the editor's page rectangle
  std::function<void(const QString&)> reportError;          // the default error report
  int screenDpi = 96;
};

// What the font dialog gives: the font, and the text colour when the user chose one there (an
// invalid colour leaves the current one).
struct FontChoice {
  FontChoice(QFont f, QColor c = QColor()) : font(std::move(f)), colour(c) {}
  QFont font;
  QColor colour;
};

// The find dialog TForm32: it reads and writes its history and options in the settings file.
struct FindDialogRequest {
  QString settingsFile;
  QByteArray selected;  // the selected text (Shift_JIS), shown instead of the last; empty: none
  std::function<void(const QString&)> reportError;  // the default error report
};

struct FindDialogAnswer {
  QByteArray text;  // Shift_JIS
  bool wholeWord = false;
  bool matchCase = false;
  bool up = false;     // the direction "上へ"
  bool regex = false;  // "正規表現(&X)": the text is a regular expression
};

// The replace-all dialog TForm25: a find text and a replace text, each with its history.
struct ReplaceTextsRequest {
  QString caption;
  QByteArray find;  // the selected text (Shift_JIS), shown instead of the last; empty: none
  QString settingsFile;
  std::function<void(const QString&)> reportError;
  // Set: the regular-expression form, which shows its label, the token panel and
  // "文字の同一視(&D)", ticked as given.
  std::optional<bool> fold = std::nullopt;
};

// What the modeless replace dialog holds, and its buttons.
struct ReplaceDialogValues {
  QByteArray find;  // Shift_JIS
  QByteArray replace;
  bool wholeWord = false;
  bool matchCase = false;
  bool regex = false;  // "正規表現(&X)"
};
enum class ReplaceButton { FindNext, Replace, ReplaceAll };
struct ReplaceDialogRequest {
  // What a newly made dialog shows; a dialog already open keeps its own texts and options
  // and takes only a find text that came from the selection.
  ReplaceDialogValues values;
  bool findFromSelection = false;
  // Runs for each button with the dialog's values at that moment.
  std::function<void(ReplaceButton, const ReplaceDialogValues&)> pressed;
};

// What the save dialog of Save As gives: the path, and the encoding chosen below the types.
struct SaveAnswer {
  QString path;
  int encoding = 0;  // an index into the encodings offered
};

class Prompts {
 public:
  virtual ~Prompts() = default;
  // The one-line input box: the typed text, or nothing on Cancel. The initial text is kept whole;
  // the limit of 255 characters is for typing.
  virtual std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                          const QString& initial) = 0;
  // The warning box with "はい(&Y)" and "いいえ(&N)": true for yes.
  virtual bool warningYesNo(const QString& text) = 0;
  // The information box titled "情報" with "OK".
  virtual void information(const QString& text) = 0;
  // A plain box titled with the application title, with "OK".
  virtual void message(const QString& text) = 0;
  // The typed texts, one per field, or nothing on Cancel.
  virtual std::optional<QStringList> fields(const FieldsRequest& request) = 0;
  // The texts of the shown number fields as typed, first row first, or nothing on Cancel.
  virtual std::optional<QStringList> columnDialog(const ColumnDialogRequest& request) = 0;
  // The list dialog: its phrases (Shift_JIS) in list order when closed by "実行", or nothing.
  virtual std::optional<QList<QByteArray>> listDialog(const ListDialogRequest& request) = 0;
  // The default error report: titled with the application title, error icon, "OK".
  virtual void errorReport(const QString& text) = 0;
  // The find dialog, modal: its answer on "検索(&F)", nothing on Cancel.
  virtual std::optional<FindDialogAnswer> findDialog(const FindDialogRequest& request) = 0;
  // The replace-all dialog, modal: the find and replace texts (Shift_JIS) on "置換(&R)", in the
  // regular-expression form followed by "1" or "0" for "文字の同一視(&D)"; or nothing.
  virtual std::optional<QList<QByteArray>> replaceTextsDialog(
      const ReplaceTextsRequest& request) = 0;
  // Shows the modeless replace dialog, or brings it to the front with these values.
  virtual void showReplaceDialog(const ReplaceDialogRequest& request) = 0;
  // File dialogs: the chosen full path, or nothing on Cancel. The save dialog asks before
  // overwriting.
  virtual std::optional<QString> openFileName(const FileDialogRequest& request) = 0;
  virtual std::optional<QString> saveFileName(const FileDialogRequest& request) = 0;
  // The save dialog with a list of encodings, encoding selected at start.
  virtual std::optional<SaveAnswer> saveDocumentName(const FileDialogRequest& request,
                                                     const QStringList& encodings,
                                                     int encoding) = 0;
  // The open dialog of Open and its extended forms: the chosen file's path as its bytes, so that
  // a name the locale cannot spell opens the file listed under it.
  virtual std::optional<std::string> openDocumentPath(const FileDialogRequest& request) = 0;
  // The program's own file-properties dialog.
  virtual void showFileProperties(const FileProperties& properties) = 0;
  // The font dialog with a colour choice beside it, starting from font and colour.
  virtual std::optional<FontChoice> chooseFont(const QFont& initial, const QColor& colour) = 0;
  // Hands an address to the web browser; false when no program took it.
  virtual bool openUrl(const QUrl& url) = 0;
  // The printer set-up dialog on the printer: true for OK, whose choices the printer then holds.
  // acceptCaption labels its accept button; empty: the dialog's own ("印刷").
  virtual bool printerSetup(QPrinter& printer, const QString& acceptCaption) = 0;
  // The print-settings dialog TForm6: true when it closed with OK.
  virtual bool printSettings(const PrintSettingsRequest& request) = 0;
};

class QtPrompts : public Prompts {
 public:
  // Dialogs are shown over `parent` once it is set, centred on the screen before.
  void setParent(QWidget* parent) { parent_ = parent; }
  std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                  const QString& initial) override;
  bool warningYesNo(const QString& text) override;
  void information(const QString& text) override;
  void message(const QString& text) override;
  std::optional<QStringList> fields(const FieldsRequest& request) override;
  std::optional<QStringList> columnDialog(const ColumnDialogRequest& request) override;
  std::optional<QList<QByteArray>> listDialog(const ListDialogRequest& request) override;
  void errorReport(const QString& text) override;
  std::optional<FindDialogAnswer> findDialog(const FindDialogRequest& request) override;
  std::optional<QList<QByteArray>> replaceTextsDialog(const ReplaceTextsRequest& request) override;
  void showReplaceDialog(const ReplaceDialogRequest& request) override;
  std::optional<QString> openFileName(const FileDialogRequest& request) override;
  std::optional<QString> saveFileName(const FileDialogRequest& request) override;
  std::optional<SaveAnswer> saveDocumentName(const FileDialogRequest& request,
                                             const QStringList& encodings, int encoding) override;
  std::optional<std::string> openDocumentPath(const FileDialogRequest& request) override;
  void showFileProperties(const FileProperties& properties) override;
  std::optional<FontChoice> chooseFont(const QFont& initial, const QColor& colour) override;
  bool openUrl(const QUrl& url) override;
  bool printerSetup(QPrinter& printer, const QString& acceptCaption) override;
  bool printSettings(const PrintSettingsRequest& request) override;

 private:
  QWidget* parent_ = nullptr;
  QPointer<ReplaceDialog> replaceDialog_;  // lives with the window once shown
};

}  // namespace trelvo2::app
