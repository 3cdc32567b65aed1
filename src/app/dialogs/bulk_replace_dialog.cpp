// The replace-all dialog `TForm25` "一括置換", and its regular-expression form.
#include "app/dialogs/bulk_replace_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>
#include <string>
#include <vector>

#include "app/dialogs/sjis_fields.h"
#include "core/ini_file.h"
#include "search/histories.h"

namespace trelvo2::app {
namespace {

// Converts a Qt path to the local 8-bit file name form that IniFile::load takes.
std::string localPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

// Reads every list entry as Shift_JIS bytes, in list order, for the history helpers.
std::vector<std::string> itemsOf(const QComboBox* box) {
  std::vector<std::string> items;
  for (int i = 0; i < box->count(); ++i) items.push_back(sjisItem(box, i).toStdString());
  return items;
}

// The field text is saved before clear() and put back after it, so rebuilding the list leaves what
// is typed unchanged.
void setItems(QComboBox* box, const std::vector<std::string>& items) {
  const QByteArray text = sjisEditText(box);
  box->clear();
  for (const std::string& item : items) addSjisItem(box, QByteArray::fromStdString(item));
  setSjisEditText(box, text);
}

// One token button: its caption, its token, and where the caret goes (kAfter: after the token).
constexpr int kAfter = -1;
// caret is an offset in characters into token, or kAfter for its end. For example "[-]" with caret
// 1 leaves the caret after "[", ready for the range to be typed. place picks where InsertToken
// puts the token.
struct Token {
  const char* caption;
  const char* token;
  int caret = kAfter;
  TForm25::TokenPlace place = TForm25::TokenPlace::Selection;
};
// columns is the width of the group's grid. Buttons fill rows left to right, so with five columns
// the tenth token lands at row 1, column 4.
struct TokenGroup {
  const char* title;
  int columns;
  std::vector<Token> tokens;
};

// Built once, as a function-local static, on the first call. The caption "&&" shows a single
// ampersand, because Qt reads a lone & in button text as a mnemonic marker.
const std::vector<TokenGroup>& tokenGroups() {
  using P = TForm25::TokenPlace;
  static const std::vector<TokenGroup> groups{
      {"正規表現",
       5,
       {{"[ - ]", "[-]", 1},
        {"( )", "()", 1},
        {".", "."},
        {"*", "*"},
        {"+", "+"},
        {"?", "?"},
        {"|", "|"},
        {"^　", "^", 0, P::Front},
        {"$", "$", kAfter, P::End},
        {"[^-]", "[^-]", 2}}},
      {"エスケープシークエンス",
       7,
       {{"\\n", "\\n"},
        {"\\r", "\\r"},
        {"\\b", "\\b"},
        {"\\t", "\\t"},
        {"\\x", "\\x"},
        {"\\", "\\"},
        {"&&", "&"}}},
      {"キャラクタセット",
       4,
       {{"[0-9]", "[0-9]"},
        {"[A-Z]", "[A-Z]"},
        {"[a-z]", "[a-z]"},
        {"[a-zA-Z]", "[a-zA-Z]"},
        {"[０-９]", "[０-９]"},
        {"[0-9０-９]", "[0-9０-９]"},
        {"[ａ-ｚ]", "[ａ-ｚ]"},
        {"[Ａ-Ｚ]", "[Ａ-Ｚ]"},
        {"[ａ-ｚＡ-Ｚ]", "[ａ-ｚＡ-Ｚ]"},
        {"[a-zA-Zａ-ｚＡ-Ｚ]", "[a-zA-Zａ-ｚＡ-Ｚ]"},
        {"[亜-龠]", "[亜-龠]"}}},
  };
  return groups;
}

// Both fields get this setup: a Shift_JIS history combo box wide enough for long patterns.
QComboBox* historyBox(QWidget* parent) {
  auto* box = new QComboBox(parent);
  makeSjisHistoryBox(box);
  box->setMinimumWidth(320);
  return box;
}

}  // namespace

TForm25::TForm25(const ReplaceTextsRequest& request, QWidget* parent)
    : QDialog(parent), settingsFile_(request.settingsFile), reportError_(request.reportError) {
  setWindowTitle(request.caption);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  auto* layout = new QVBoxLayout(this);
  CBRegExp = historyBox(this);
  Lgrep1 = new QLabel(QStringLiteral("検索する文字列(&S)"), this);
  Lgrep1->setBuddy(CBRegExp);
  ComboBox1 = historyBox(this);
  Label2 = new QLabel(QStringLiteral("置換する文字列(&T)"), this);
  Label2->setBuddy(ComboBox1);
  layout->addWidget(Lgrep1);
  layout->addWidget(CBRegExp);
  layout->addWidget(Label2);
  layout->addWidget(ComboBox1);
  // The regular-expression form's controls; hidden in the plain form, where they take no room.
  auto* regexRow = new QHBoxLayout;
  Label1 = new QLabel(QStringLiteral("文字列には正規表現が使えます。"), this);
  QPalette blue = Label1->palette();
  blue.setColor(QPalette::WindowText, Qt::blue);
  Label1->setPalette(blue);
  CBusefuzzy = new QCheckBox(QStringLiteral("文字の同一視(&D)"), this);
  // The check box is only read in the regular-expression form; in the plain form it stays hidden,
  // checked by default.
  CBusefuzzy->setChecked(request.fold.value_or(true));
  regexRow->addWidget(Label1);
  regexRow->addStretch();
  regexRow->addWidget(CBusefuzzy);
  layout->addLayout(regexRow);
  Panel2 = makeTokenPanel();
  layout->addWidget(Panel2);
  // A fold value selects the regular-expression form. Only then do the blue label, the check box
  // and the token panel show, and only then does texts() add the check state.
  const bool regex = request.fold.has_value();
  Label1->setVisible(regex);
  CBusefuzzy->setVisible(regex);
  Panel2->setVisible(regex);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  BitBtn1 = new QPushButton(QStringLiteral("置換(&R)"), this);
  BitBtn2 = new QPushButton(QStringLiteral("キャンセル"), this);
  BitBtn1->setDefault(true);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  layout->addLayout(buttons);
  // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it and each
  // form gets its own size.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  setTabOrder(CBRegExp, ComboBox1);
  setTabOrder(ComboBox1, CBusefuzzy);
  setTabOrder(CBusefuzzy, BitBtn1);
  setTabOrder(BitBtn1, BitBtn2);
  // BitBtn1Click runs before accept(), so the lists and the settings file are updated before the
  // caller reads texts().
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    BitBtn1Click();
    accept();
  });
  // Cancel still saves both histories, as they stand in the lists, before rejecting.
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    BitBtn2Click();
    reject();
  });
  FormCreate();
  if (!request.find.isEmpty()) setSjisEditText(CBRegExp, request.find);
}

// Centring uses the primary screen and repeats on every show. Focus then goes to the find field,
// so typing starts there.
void TForm25::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->geometry().center() - rect().center());
  }
  CBRegExp->setFocus();
}

void TForm25::FormCreate() {
  // An exception from IniFile::load is not caught here and leaves the constructor.
  const IniFile ini = IniFile::load(localPath(settingsFile_));
  setItems(CBRegExp, ini.readHistory(kReplaceSearchHistory));
  setItems(ComboBox1, ini.readHistory(kReplaceTextHistory));
  // The first entry of each list becomes its field's text.
  if (CBRegExp->count() > 0) setSjisEditText(CBRegExp, sjisItem(CBRegExp, 0));
  if (ComboBox1->count() > 0) setSjisEditText(ComboBox1, sjisItem(ComboBox1, 0));
}

// The buttons take no focus, so the field being typed in keeps it while one is clicked.
QWidget* TForm25::makeTokenPanel() {
  auto* panel = new QWidget(this);
  auto* groupsLayout = new QVBoxLayout(panel);
  groupsLayout->setContentsMargins(0, 0, 0, 0);
  for (const TokenGroup& group : tokenGroups()) {
    auto* box = new QGroupBox(QString::fromUtf8(group.title), panel);
    auto* grid = new QGridLayout(box);
    grid->setSpacing(2);
    int index = 0;
    for (const Token& token : group.tokens) {
      auto* button = new QToolButton(box);
      button->setText(QString::fromUtf8(token.caption));
      button->setFocusPolicy(Qt::NoFocus);
      button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
      const QString text = QString::fromUtf8(token.token);
      // A kAfter caret becomes the token's length, for example 1 for ".". The text and the caret
      // are captured by value, so the lambda does not refer to the Token.
      const int caret = token.caret == kAfter ? static_cast<int>(text.size()) : token.caret;
      connect(button, &QToolButton::clicked, this,
              [this, text, caret, place = token.place] { InsertToken(text, caret, place); });
      grid->addWidget(button, index / group.columns, index % group.columns);
      ++index;
    }
    groupsLayout->addWidget(box);
  }
  return panel;
}

void TForm25::InsertToken(const QString& token, int caretAt, TokenPlace place) {
  QComboBox* box = nullptr;
  // The search walks up from the focus widget, so focus inside a combo box's line edit still finds
  // its box.
  for (QWidget* w = focusWidget(); w && !box; w = w->parentWidget()) {
    if (w == CBRegExp || w == ComboBox1) box = static_cast<QComboBox*>(w);
  }
  // If neither field has the focus, for example when the check box has it, nothing is inserted.
  if (!box) return;
  QLineEdit* edit = box->lineEdit();
  switch (place) {
    case TokenPlace::Front:
      // The caret lands caretAt characters from the start; for "^" this is 0, before the mark.
      edit->setText(token + edit->text());
      edit->setCursorPosition(caretAt);
      break;
    case TokenPlace::End:
      // End ignores caretAt and leaves the caret at the very end.
      edit->setText(edit->text() + token);
      edit->setCursorPosition(static_cast<int>(edit->text().size()));
      break;
    case TokenPlace::Selection:
      // insert() replaces the selection and leaves the caret after the token; stepping back by the
      // token's length and forward by caretAt puts the caret inside it. For example, inserting
      // "[-]" with caret 1 at the end of "ab" gives "ab[-]", with the caret at 5 - 3 + 1 = 3,
      // after "[".
      edit->insert(token);
      edit->setCursorPosition(edit->cursorPosition() - static_cast<int>(token.size()) + caretAt);
      break;
  }
}

QList<QByteArray> TForm25::texts() const {
  QList<QByteArray> answers{sjisEditText(CBRegExp), sjisEditText(ComboBox1)};
  // isHidden rather than isVisible, so the form is told correctly even before or after the dialog
  // is shown; the third entry appears only in the regular-expression form.
  if (!Panel2->isHidden()) answers << (CBusefuzzy->isChecked() ? "1" : "0");
  return answers;
}

// addReplaceText adds the typed texts to copies of both lists. Both boxes are then rebuilt from
// those copies, keeping what is typed, and the histories are written.
void TForm25::BitBtn1Click() {
  std::vector<std::string> finds = itemsOf(CBRegExp);
  std::vector<std::string> replaces = itemsOf(ComboBox1);
  addReplaceText(finds, sjisEditText(CBRegExp).toStdString());
  addReplaceText(replaces, sjisEditText(ComboBox1).toStdString());
  setItems(CBRegExp, finds);
  setItems(ComboBox1, replaces);
  saveHistories();
}

void TForm25::BitBtn2Click() {
  saveHistories();
}

// A settings file that cannot be written is reported; the dialog's answer still stands.
void TForm25::saveHistories() {
  try {
    // The file is loaded afresh, and only the two history entries are changed before it is saved.
    IniFile ini = IniFile::load(localPath(settingsFile_));
    ini.writeHistory(kReplaceSearchHistory, itemsOf(CBRegExp));
    ini.writeHistory(kReplaceTextHistory, itemsOf(ComboBox1));
    ini.save();
  } catch (const std::exception& e) {
    // With no error reporter set, the failure goes unreported.
    if (reportError_) reportError_(QString::fromUtf8(e.what()));
  }
}

}  // namespace trelvo2::app
